#include "spectrum/spectrum_file.h"

#include "common/korvane.h"
#include "spectrum/parse_by_format.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>
#include <zlib.h>

namespace tessera {

namespace {

// Where field n (1-based) of a record starts, and its length. Fields are short, so a plain scan
// beats a library search per field.
bool LocateField(std::string_view record, int n, size_t& start, size_t& length) {
    size_t pos = 0;
    for (int i = 1; i < n; ++i) {
        while (pos < record.size() && record[pos] != '\0')
            ++pos;
        if (pos >= record.size())
            return false;
        ++pos;
    }
    size_t end = pos;
    while (end < record.size() && record[end] != '\0')
        ++end;
    start = pos;
    length = end - pos;
    return true;
}

std::string NumberOrEmpty(int64_t value) {
    return value < 0 ? "" : std::to_string(value);
}

// The CRC as eight upper-case hex digits.
std::string CrcText(const TBlockData& data) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    const uint32_t crc = Crc32Update(0xFFFFFFFFu, *data) ^ 0xFFFFFFFFu;
    std::string text(8, '0');
    for (int i = 0; i < 8; ++i)
        text[i] = Digits[(crc >> (28 - 4 * i)) & 15];
    return text;
}

// Holds the place of a CRC not yet worked out: as long as the CRC's text.
constexpr std::string_view CrcDueMark = "........";

// Blocks without data, or of no length, show no CRC.
bool ShowsCrc(const TBlockData& data, int length) {
    return data && length > 0 && !data->empty();
}

void AppendNumberOrEmpty(std::string& out, int64_t value) {
    if (value >= 0)
        out += std::to_string(value);
}

} // namespace

TBlockEntry MakeBlockEntry(int kind, int number, const TFormatArgs& args, int length,
                           TBlockData data, std::string_view pauseText,
                           std::string_view addressText) {
    // The template's own NUL between its two parts becomes the separator of fields 3 and 4.
    TBlockEntry entry;
    std::string& record = entry.record;
    record.reserve(64);
    record += std::to_string(kind);
    record += '\0';
    record += std::to_string(number);
    record += '\0';
    const size_t textStart = record.size();
    AppendFormatted(record, BlockTemplate(kind), args);
    if (record.find('\0', textStart) == std::string::npos)
        record += '\0';
    record += '\0';
    AppendNumberOrEmpty(record, length);
    record += '\0';
    record += addressText;
    record.append(3, '\0'); // skip and expand are empty
    // A CRC due takes its place at once, so that filling it in moves no other field.
    entry.crcDue = ShowsCrc(data, length);
    if (entry.crcDue)
        record += CrcDueMark;
    record += '\0';
    record += pauseText;
    record += '\0';
    entry.data = std::move(data);
    // The numbers just written; the address alone comes as text.
    entry.kind = kind;
    entry.number = number;
    entry.length = std::max(length, 0);
    entry.address = TrimStrToIntDef(addressText, -1);
    return entry;
}

namespace {

bool HasNul(const TFormatArg& arg) {
    const std::string* s = std::get_if<std::string>(&arg);
    return s && s->find('\0') != std::string::npos;
}

TFormatArgs WithoutNuls(const TFormatArgs& args) {
    TFormatArgs clean = args;
    for (TFormatArg& arg : clean)
        if (std::string* s = std::get_if<std::string>(&arg))
            *s = RemoveNuls(*s);
    return clean;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string_view RecordFieldView(const std::string& record, int n) {
    size_t start, length;
    return LocateField(record, n, start, length) ? std::string_view(record).substr(start, length)
                                                 : std::string_view();
}

std::string RecordField(const std::string& record, int n) {
    return std::string(RecordFieldView(record, n));
}

void SetRecordField(std::string& record, int n, std::string_view text) {
    size_t start, length;
    if (LocateField(record, n, start, length))
        record.replace(start, length, text);
}

namespace {

void ReadRecordNumbers(TBlockEntry& entry) {
    entry.kind = TrimStrToIntDef(RecordFieldView(entry.record, RecordKind), -1);
    entry.number = TrimStrToIntDef(RecordFieldView(entry.record, RecordNumber), -1);
    entry.length = TrimStrToIntDef(RecordFieldView(entry.record, RecordLength), 0);
    entry.address = TrimStrToIntDef(RecordFieldView(entry.record, RecordAddress), -1);
}

} // namespace

void TSpectrumBlockList::SettleCrc(int index) const {
    TBlockEntry& entry = blocks_[index];
    if (!entry.crcDue)
        return;
    SetRecordField(entry.record, RecordCrc, CrcText(entry.data));
    entry.crcDue = false;
}

const std::string& TSpectrumBlockList::Record(int index) const {
    SettleCrc(index);
    return blocks_[index].record;
}

std::string_view TSpectrumBlockList::Field(int index, int n) const {
    // Fields but the CRC read the same whether or not it is filled in yet; filling it in
    // overwrites its mark in place, so views of the other fields stay valid.
    if (n == RecordCrc)
        SettleCrc(index);
    return RecordFieldView(blocks_[index].record, n);
}

void TSpectrumBlockList::SetRecord(int index, std::string record) {
    TBlockEntry& entry = blocks_[index];
    entry.record = std::move(record);
    entry.crcDue = false;
    ReadRecordNumbers(entry);
}

void TSpectrumBlockList::SetField(int index, int n, std::string_view text) {
    TBlockEntry& entry = blocks_[index];
    // A due CRC depends only on the data, so the other fields may change before it is filled in.
    if (n == RecordCrc)
        entry.crcDue = false;
    SetRecordField(entry.record, n, text);
    ReadRecordNumbers(entry);
}

void TSpectrumBlockList::SetData(int index, TBlockData data) {
    // The CRC shown is that of the data the record was made with.
    SettleCrc(index);
    blocks_[index].data = std::move(data);
}

TBlockData TSpectrumBlockList::TakeData(int index) {
    TBlockEntry& entry = blocks_[index];
    if (entry.crcDue)
        SetRecordField(entry.record, RecordCrc, "");
    entry.crcDue = false;
    return std::exchange(entry.data, std::nullopt);
}

void TSpectrumBlockList::Set(int index, TBlockEntry entry) {
    blocks_[index] = std::move(entry);
}

void TSpectrumBlockList::Insert(int index, TBlockEntry entry) {
    blocks_.insert(blocks_.begin() + index, std::move(entry));
}

void TSpectrumBlockList::Append(TBlockEntry entry) {
    blocks_.push_back(std::move(entry));
}

void TSpectrumBlockList::AppendTaken(TSpectrumBlockList& source, int index) {
    blocks_.push_back(std::move(source.blocks_[index]));
}

void TSpectrumBlockList::Replace(int index, TBlockPieces pieces) {
    blocks_.erase(blocks_.begin() + index);
    blocks_.insert(blocks_.begin() + index, std::make_move_iterator(pieces.begin()),
                   std::make_move_iterator(pieces.end()));
}

void TSpectrumBlockList::Reserve(size_t count) {
    blocks_.reserve(count);
}

void TSpectrumBlockList::Delete(int index) {
    blocks_.erase(blocks_.begin() + index);
}

void TSpectrumBlockList::Clear() {
    blocks_.clear();
}

uint32_t Crc32Update(uint32_t crc, std::span<const uint8_t> data) {
    // zlib keeps the register complemented between calls; this keeps it raw.
    uLong c = crc ^ 0xFFFFFFFFu;
    size_t done = 0;
    while (done < data.size()) {
        const uInt chunk = static_cast<uInt>(std::min<size_t>(data.size() - done, 1u << 30));
        c = crc32(c, data.data() + done, chunk);
        done += chunk;
    }
    return static_cast<uint32_t>(c) ^ 0xFFFFFFFFu;
}

std::string ReplaceControlChars(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32)
            c = '?';
    return text;
}

std::string RemoveNuls(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    return text;
}

bool IndexInList(const std::string& list, const std::string& item, int& index) {
    const int count = FieldCount(list, '|');
    for (int i = 1; i <= count; ++i)
        if (EqualNoCase(GetField(list, i, '|'), item)) {
            index = i;
            return true;
        }
    return false;
}

int IndexInArray(const std::vector<std::string>& array, const std::string& item) {
    for (int i = static_cast<int>(array.size()) - 1; i >= 0; --i)
        if (EqualNoCase(array[i], item))
            return i;
    return -1;
}

// ---- construction and binding ----

TSpectrumFile::TSpectrumFile() {
    SetModified(false);
}

void TSpectrumFile::SetModified(bool value) {
    modified_ = value;
    if (updateCount_ == 0 && OnChange)
        OnChange(*this);
}

void TSpectrumFile::ClearAll() {
    {
        TUpdateBracket bracket(*this);
        info_.clear();
        blocks_.Clear();
    }
    rowLimitReached_ = false;
    SetModified(true);
}

bool TSpectrumFile::RoomForRows(size_t more) {
    const size_t rows = static_cast<size_t>(BlockCount()) + info_.size();
    rowLimitReached_ = rowLimitReached_ || rows > MaxFileRows || more > MaxFileRows - rows;
    return !rowLimitReached_;
}

void TSpectrumFile::TakeContentsOf(TSpectrumFile& source) {
    {
        TUpdateBracket bracket(*this);
        info_ = std::exchange(source.info_, {});
        blocks_ = std::exchange(source.blocks_, {});
    }
    SetModified(true);
}

void TSpectrumFile::BeginUpdate() {
    if (listView_ && updateCount_ == 0)
        listView_->SuspendUpdates();
    if (listView_)
        listView_->SetItemCount(BlockCount());
    ++updateCount_;
}

void TSpectrumFile::EndUpdate() {
    if (updateCount_ > 0)
        --updateCount_;
    if (!listView_)
        return;
    listView_->SetItemCount(BlockCount());
    if (updateCount_ == 0)
        listView_->ResumeUpdates();
}

// ---- information ----

std::string TSpectrumFile::InfoName(int index) const {
    return index >= 0 && index < InfoCount() ? GetField(info_[index], 2, '\0') : "";
}

std::string TSpectrumFile::InfoValue(int index) const {
    return index >= 0 && index < InfoCount() ? GetField(info_[index], 3, '\0') : "";
}

void TSpectrumFile::AddInfo(const std::string& name, const std::string& value) {
    std::string entry = std::to_string(InfoFree);
    entry += '\0';
    entry += RemoveNuls(name);
    entry += '\0';
    entry += RemoveNuls(value);
    info_.push_back(std::move(entry));
}

void TSpectrumFile::AddInfoFormatted(TInfoCode stored, const TFormatArgs& args) {
    const int code = stored % 128;
    const std::string text = FormatTemplate(InfoTemplate(code), WithoutNuls(args));
    const size_t nul = text.find('\0');
    std::string entry = std::to_string(code);
    entry += '\0';
    entry += text.substr(0, nul);
    entry += '\0';
    if (nul != std::string::npos)
        entry += text.substr(nul + 1);
    info_.push_back(std::move(entry));
}

void TSpectrumFile::AddRegisterInfo(int a, int f, int bc, int de, int hl, int a2, int f2, int bc2,
                                    int de2, int hl2, int i, int r, int ix, int iy, int sp, int pc,
                                    int im, int iff1, int iff2) {
    auto n = [](int v) { return TFormatArg(int64_t(v)); };
    AddInfoFormatted(InfoMainRegisters, {n(a), n(f), n(bc), n(de), n(hl)});
    AddInfoFormatted(InfoAlternateRegisters, {n(a2), n(f2), n(bc2), n(de2), n(hl2)});
    AddInfoFormatted(InfoIndexRegisters, {n(i), n(r), n(ix), n(iy), n(sp)});
    AddInfoFormatted(InfoProgramCounter, {n(pc)});
    if (im >= 0)
        AddInfoFormatted(InfoInterruptMode, {n(im)});
    if (iff1 >= 0)
        AddInfoFormatted(InfoInterruptFlipFlop1, {n(iff1)});
    if (iff2 >= 0)
        AddInfoFormatted(InfoInterruptFlipFlop2, {n(iff2)});
}

// ---- creating blocks ----

int TSpectrumFile::InsertBlock(int position, int kind, const TFormatArgs& args, int pause,
                               TBlockData data, int length) {
    int number;
    const bool inside = position >= 0 && position < BlockCount();
    if (inside) {
        number = GetBlockNumber(position);
        int first, last;
        GetGroupRange(position, first, last);
        if (first == position)
            ShiftBlockNumbers(position, 1);
    } else {
        number = NextBlockNumber();
    }
    const bool clean = std::none_of(args.begin(), args.end(), HasNul);
    TBlockEntry entry = MakeBlockEntry(kind, number, clean ? args : WithoutNuls(args), length,
                                       std::move(data), NumberOrEmpty(pause), "");
    if (inside)
        blocks_.Insert(position, std::move(entry));
    else
        blocks_.Append(std::move(entry));
    SetModified(true);
    return number;
}

int TSpectrumFile::AddBlock(int kind, TBlockData data, int length, int pause) {
    return InsertBlock(-1, kind, {}, pause, std::move(data), length);
}

int TSpectrumFile::AddBlockFormatted(int kind, const TFormatArgs& args, int pause, int length,
                                     TBlockData data) {
    return InsertBlock(-1, kind, args, pause, std::move(data), length);
}

int TSpectrumFile::AddInfoBlock(int kind, const TFormatArgs& args) {
    return InsertBlock(-1, kind, args, -1, std::nullopt, -1);
}

int TSpectrumFile::AddMarkerBlock(int kind) {
    return AddInfoBlock(kind, {});
}

int TSpectrumFile::InsertBlockAt(int position, int kind, int pause, int length, TBlockData data) {
    return InsertBlock(position, kind, {}, pause, std::move(data), length);
}

// ---- reading blocks ----

std::string TSpectrumFile::BlockField(int index, int field) const {
    return std::string(BlockFieldView(index, field));
}

std::string_view TSpectrumFile::BlockFieldView(int index, int field) const {
    return InRange(index) ? blocks_.Field(index, field) : std::string_view();
}

int TSpectrumFile::GetBlockKind(int index) const {
    int kind = 0;
    GetBlockKindChecked(index, kind);
    return kind;
}

bool TSpectrumFile::GetBlockKindChecked(int index, int& kind) const {
    kind = 0;
    if (!InRange(index))
        return false;
    kind = blocks_.Kind(index);
    if (kind < 0 || kind >= BlockKindCount) {
        kind = 0;
        return false;
    }
    return true;
}

int TSpectrumFile::GetBlockNumber(int index) const {
    return InRange(index) ? blocks_.Number(index) : -1;
}

std::string TSpectrumFile::GetBlockNumberText(int index) const {
    if (!InRange(index))
        return "";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%4.4d", GetBlockNumber(index));
    return buffer;
}

int TSpectrumFile::GetBlockLength(int index) const {
    return InRange(index) ? blocks_.Length(index) : 0;
}

int TSpectrumFile::GetBlockAddress(int index) const {
    return InRange(index) ? blocks_.Address(index) : -1;
}

const std::vector<uint8_t>* TSpectrumFile::GetBlockData(int index) const {
    if (!InRange(index) || !blocks_.Data(index))
        return nullptr;
    return &*blocks_.Data(index);
}

std::string TSpectrumFile::GetBlockPauseText(int index) const {
    return BlockField(index, RecordPause);
}

bool TSpectrumFile::GetBlockValues(int index, int& kind, std::string& values) const {
    values.clear();
    if (!GetBlockKindChecked(index, kind))
        return false;
    // Fields 3 and 4 lie side by side in the record, joined by a NUL as in the template; an
    // empty field 4 leaves the NUL out.
    const std::string_view typeName = blocks_.Field(index, RecordTypeName);
    const std::string_view info = blocks_.Field(index, RecordInfo);
    const char* end = info.empty() ? typeName.data() + typeName.size() : info.data() + info.size();
    return ParseByFormat(BlockTemplate(kind),
                         std::string_view(typeName.data(), end - typeName.data()), values);
}

bool TSpectrumFile::GetBlockValuesOnly(int index, std::string& values) const {
    int kind;
    return GetBlockValues(index, kind, values);
}

bool TSpectrumFile::GetBlockFull(int index, int& kind, int& pause, int& length,
                                 const std::vector<uint8_t>*& data, std::string& values) const {
    const bool ok = GetBlockValues(index, kind, values);
    pause = ParsePause(GetBlockPauseText(index));
    length = GetBlockLength(index);
    data = GetBlockData(index);
    return ok;
}

// ---- changing blocks ----

void TSpectrumFile::SetField(int index, int field, std::string_view text) {
    blocks_.SetField(index, field, text);
}

void TSpectrumFile::SetBlockKind(int index, int kind) {
    if (!InRange(index))
        return;
    SetField(index, RecordKind, std::to_string(kind));
    SetModified(true);
}

void TSpectrumFile::SetBlockNumber(int index, int number) {
    if (!InRange(index))
        return;
    SetField(index, RecordNumber, std::to_string(number));
    SetModified(true);
}

void TSpectrumFile::SetBlockInfo(int index, const std::string& text) {
    if (!InRange(index))
        return;
    SetField(index, RecordInfo, RemoveNuls(text));
    SetModified(true);
}

void TSpectrumFile::SetBlockPauseText(int index, const std::string& text) {
    if (!InRange(index))
        return;
    SetField(index, RecordPause, RemoveNuls(text));
    SetModified(true);
}

void TSpectrumFile::SetBlockAddress(int index, int address) {
    if (InRange(index))
        SetField(index, RecordAddress, NumberOrEmpty(address));
}

void TSpectrumFile::SetBlockAddressByNumber(int number, int address) {
    SetBlockAddress(FindBlockByNumber(number), address);
}

void TSpectrumFile::SetBlockData(int index, TBlockData data) {
    if (InRange(index)) {
        blocks_.SetData(index, std::move(data));
        SetModified(true);
    }
}

void TSpectrumFile::ReplaceBlockData(int index, std::vector<uint8_t> data) {
    if (!InRange(index))
        return;
    const int length = static_cast<int>(data.size());
    blocks_.SetData(index, std::move(data));
    SetField(index, RecordLength, std::to_string(length));
    UpdateBlockCrc(index);
    SetModified(true);
}

void TSpectrumFile::UpdateBlockCrc(int index) {
    if (!InRange(index))
        return;
    const TBlockData& data = blocks_.Data(index);
    SetField(index, RecordCrc, ShowsCrc(data, GetBlockLength(index)) ? CrcText(data) : "");
    SetModified(true);
}

void TSpectrumFile::DeleteBlock(int index) {
    if (!InRange(index))
        return;
    {
        TUpdateBracket bracket(*this);
        int first, last;
        if (!GetGroupRange(index, first, last))
            ShiftBlockNumbers(index, -1);
        blocks_.Delete(index);
    }
    SetModified(true);
}

void TSpectrumFile::ShiftBlockNumbers(int fromIndex, int delta) {
    for (int i = std::max(fromIndex, 0); i < BlockCount(); ++i)
        SetField(i, RecordNumber, std::to_string(GetBlockNumber(i) + delta));
    if (fromIndex < BlockCount())
        SetModified(true);
}

void TSpectrumFile::ShiftLastBlockNumber(int delta) {
    if (BlockCount() >= 2)
        ShiftBlockNumbers(BlockCount() - 1, delta);
}

int TSpectrumFile::MaxBlockNumber() const {
    // Numbers never decrease along the list, so the last block holds the largest; this keeps
    // appending during a load linear.
    return BlockCount() == 0 ? 0 : std::max(GetBlockNumber(BlockCount() - 1), 0);
}

int TSpectrumFile::FindBlockByNumber(int number) const {
    for (int i = 0; i < BlockCount(); ++i)
        if (GetBlockNumber(i) == number)
            return i;
    return -1;
}

// ---- groups ----

bool TSpectrumFile::GetGroupRange(int index, int& first, int& last) const {
    first = last = index;
    const int number = GetBlockNumber(index);
    if (number < 0)
        return false;
    while (first > 0 && GetBlockNumber(first - 1) == number)
        --first;
    while (last + 1 < BlockCount() && GetBlockNumber(last + 1) == number)
        ++last;
    return first != last;
}

bool TSpectrumFile::GetDataGroupRange(int index, int& first, int& last) const {
    first = last = index;
    const int number = GetBlockNumber(index);
    if (number < 0 || !IsDataSubBlockKind(GetBlockKind(index)))
        return false;
    auto member = [&](int i) {
        return GetBlockNumber(i) == number && IsDataSubBlockKind(GetBlockKind(i));
    };
    while (first > 0 && member(first - 1))
        --first;
    while (last + 1 < BlockCount() && member(last + 1))
        ++last;
    return first != last;
}

bool TSpectrumFile::IsSplitDataBlock(int index) const {
    int first, last;
    return GetDataGroupRange(index, first, last);
}

bool TSpectrumFile::IsTurboPair(int& index) const {
    int first, last;
    GetGroupRange(index, first, last);
    if (last - first + 1 != 2)
        return false;
    index = first;
    return GetBlockKind(last) == KindTurboTiming;
}

bool TSpectrumFile::DataGroupPieces(int index, int& pause,
                                    std::vector<std::span<const uint8_t>>& pieces) const {
    int first, last;
    if (!GetDataGroupRange(index, first, last))
        return false;
    pieces.clear();
    for (int i = first; i <= last; ++i)
        if (const std::vector<uint8_t>* d = GetBlockData(i))
            pieces.emplace_back(*d);
    pause = ParsePause(GetBlockPauseText(last));
    return true;
}

bool TSpectrumFile::CollectDataGroup(int index, int& pause, std::vector<uint8_t>& data) const {
    std::vector<std::span<const uint8_t>> pieces;
    if (!DataGroupPieces(index, pause, pieces))
        return false;
    data.clear();
    size_t total = 0;
    for (std::span<const uint8_t> piece : pieces)
        total += piece.size();
    data.reserve(total);
    for (std::span<const uint8_t> piece : pieces)
        data.insert(data.end(), piece.begin(), piece.end());
    return true;
}

bool TSpectrumFile::JoinDataGroup(int index, bool replace, int& pause, std::vector<uint8_t>& data) {
    if (!CollectDataGroup(index, pause, data))
        return false;
    if (!replace)
        return true;
    int first, last;
    GetDataGroupRange(index, first, last);
    {
        TUpdateBracket bracket(*this);
        blocks_.Set(first,
                    MakeBlockEntry(KindStandardData, GetBlockNumber(first), {},
                                   static_cast<int>(data.size()), data, GetBlockPauseText(last),
                                   NumberOrEmpty(GetBlockAddress(first))));
        for (int i = last; i > first; --i)
            blocks_.Delete(i);
    }
    SelectOnly(first);
    SetModified(true);
    return true;
}

} // namespace tessera
