/*
 * Turns a list of Spectrum tape blocks into TZX bytes appended to one output vector. WriteTzx
 * calls WriteBlocks, which walks the file's blocks in order. A run the file reports as a group
 * goes to DataGroup (split data pieces), TurboPair (a data block followed by its timing block) or
 * GroupByKind (rows of one kind). Any other row goes to SingleRow. Each writer returns Written,
 * NoForm (the block has no TZX form and is left out) or Failed (writing stops and the partial
 * block is cut off). Leaving a block out shifts the relative offsets of jumps, calls and
 * selections, so when that happens WriteTzx runs a second pass using the positions TBlockPositions
 * recorded in the first.
 */
#include "common/korvane.h"
#include "spectrum/tap_format.h"
#include "spectrum/tape_block.h"
#include "spectrum/tzx_format.h"
#include "spectrum/tzx_tables.h"

#include <algorithm>
#include <functional>

namespace tessera {

namespace {

// Pairs a field with the value written when the row does not give it. Tables of these are walked
// in order, so their order is the byte order of the block.
template <typename TField> struct TWordDefault {
    TField field;
    int value; // when the row lacks the field
};

// The timing words of a turbo block in the order it stores them, and its last bits.
constexpr TWordDefault<TTurboTimingField> TurboWords[] = {
    {TTurboTimingField::PilotPulse, 2168}, {TTurboTimingField::Sync1, 667},
    {TTurboTimingField::Sync2, 735},       {TTurboTimingField::ZeroPulse, 855},
    {TTurboTimingField::OnePulse, 1710},   {TTurboTimingField::PilotTone, 3220},
};
// Replaces the 3220 PilotTone default of TurboWords when the data block is a header kind. A timing
// row that gives PilotTone still overrides it.
constexpr int TurboHeaderPilotTone = 8064;
constexpr int TurboLastBits = 8;
// The words of a C64 ROM block before and after its checksum byte.
constexpr TWordDefault<TC64RomField> C64RomWordsBefore[] = {
    {TC64RomField::PilotPulse, 616}, {TC64RomField::PilotWaves, 0}, {TC64RomField::Sync1, 1176},
    {TC64RomField::Sync2, 896},      {TC64RomField::Zero1, 616},    {TC64RomField::Zero2, 896},
    {TC64RomField::One1, 896},       {TC64RomField::One2, 616},
};
constexpr TWordDefault<TC64RomField> C64RomWordsAfter[] = {
    {TC64RomField::Finish1, 1176},      {TC64RomField::Finish2, 896},
    {TC64RomField::FinishData1, 1176},  {TC64RomField::FinishData2, 616},
    {TC64RomField::TrailingPulse, 616}, {TC64RomField::TrailingWaves, 0},
};
constexpr int C64RomLastBits = 8;
// Used for the pause word of standard, turbo and pure data blocks when the row's pause is
// negative. C64 and direct recording blocks write 0 instead.
constexpr int DefaultPause = 1000;

// Written means one TZX block was appended. NoForm returns before appending anything. Failed may
// leave partial bytes, which WriteBlocks truncates.
enum class TWrite { Written, NoForm, Failed };

// Where each block number lands among the written TZX blocks. A block with no TZX form
// moves every later block back by one, so that the relative offsets of jumps, calls and
// selections that cross it are taken from these positions, not from the numbers.
class TBlockPositions {
public:
    // Numbers run 1, 2, 3 ... along the list; the index of number n is n - 1.
    void Record(int number, bool written) {
        // Numbers of zero or below are ignored, and Of maps them to number - 1.
        if (number <= 0)
            return;
        if (static_cast<size_t>(number) > positions_.size())
            positions_.resize(static_cast<size_t>(number), -1);
        // The position is the count of written blocks before this one, so an unwritten block
        // shares the position of the next written one. Example: numbers 1, 2, 3 with 2 not written
        // give positions 0, 1, 1.
        positions_[static_cast<size_t>(number) - 1] = next_;
        if (written)
            ++next_;
    }
    // A target that was not written stands for the block written after it.
    int Of(int number) const {
        // Numbers outside the recorded range fall back to the plain index, as if nothing had been
        // left out.
        if (number <= 0 || static_cast<size_t>(number) > positions_.size())
            return number - 1;
        return positions_[static_cast<size_t>(number) - 1];
    }

private:
    std::vector<int> positions_;
    // Position the next written block will take.
    int next_ = 0;
};

// One block as the file gives it. A pause of -1 means none was given. Parsed is the result of
// GetBlockFull. Positions is null on the first pass and holds the first pass's record on the
// second.
struct TRow {
    int kind = 0;
    int pause = -1;
    int number = 0;
    std::span<const uint8_t> data;
    TBlockValues values;
    bool parsed = false;
    const TBlockPositions* positions = nullptr;
};

// The bytes come from BlockBytes, not from the vector GetBlockFull reports. The values text is
// wrapped in TBlockValues for field lookup.
TRow RowAt(const TSpectrumFile& file, int index, const TBlockPositions* positions) {
    TRow row;
    row.positions = positions;
    int length;
    const std::vector<uint8_t>* data;
    std::string values;
    row.parsed = file.GetBlockFull(index, row.kind, row.pause, length, data, values);
    row.values = TBlockValues(std::move(values));
    row.data = BlockBytes(file, index);
    row.number = file.GetBlockNumber(index);
    return row;
}

// A missing field yields def. The int is cast to unsigned, and the Put helpers truncate it to the
// width they write.
template <BlockField TField> unsigned Word(const TRow& row, TField field, int def) {
    return static_cast<unsigned>(row.values.Number(field, def));
}

template <BlockField TField> std::string Text(const TRow& row, TField field) {
    return row.values.Text(field);
}

// The relative offset of the target block in a jump, call or selection, as a TZX word.
template <BlockField TField> unsigned TargetOffset(const TRow& row, TField field) {
    // Example: block 5 targets block 8 and block 6 was left out. Positions are 4 for block 5 and 6
    // for block 8, so the offset is 2 rather than 3.
    const int target = row.values.Number(field, 0);
    const int offset = row.positions ? row.positions->Of(target) - row.positions->Of(row.number)
                                     : target - row.number;
    // A backward target gives a negative offset, which becomes its 16-bit two's complement; -1
    // becomes 0xFFFF.
    return static_cast<unsigned>(offset) & 0xFFFF;
}

// Writes a length byte, then the text. A text of 256 or more bytes writes nothing and returns
// false.
bool PutTzxText(std::vector<uint8_t>& out, const std::string& text) {
    if (text.size() >= 256)
        return false;
    PutU8(out, static_cast<unsigned>(text.size()));
    PutText(out, text);
    return true;
}

// Writes a three-byte length, then the bytes. Callers check Fits24 first so the length is not
// truncated.
void PutData24(std::vector<uint8_t>& out, std::span<const uint8_t> data) {
    PutU24(out, static_cast<uint32_t>(data.size()));
    PutBytes(out, data);
}

bool Fits24(std::span<const uint8_t> data) {
    return data.size() <= 0xFFFFFF;
}

// A length field written before its content is known, patched afterwards.
class TPatch {
public:
    // Zero bytes hold the field's place. The offset is stored rather than a pointer, so the vector
    // may grow before Close.
    TPatch(std::vector<uint8_t>& out, int bytes) : out_(out), at_(out.size()), bytes_(bytes) {
        out.insert(out.end(), bytes, 0);
    }
    // False when the content is longer than the field can say.
    bool Close() {
        // Counts everything appended after the field up to the moment of Close, then stores it low
        // byte first. Only two-byte fields are checked against their limit.
        const uint64_t length = out_.size() - at_ - bytes_;
        if (bytes_ == 2 && length > 0xFFFF)
            return false;
        for (int i = 0; i < bytes_; ++i)
            out_[at_ + i] = static_cast<uint8_t>(length >> (8 * i));
        return true;
    }

private:
    std::vector<uint8_t>& out_;
    size_t at_;
    int bytes_;
};

// Writes a 0x35 custom block: the identification padded with spaces to 16 bytes, a four-byte
// length patched after content runs, then the content. An identification over 16 bytes fails
// before anything is written. A failing content leaves partial bytes for the caller to cut.
bool Custom(std::vector<uint8_t>& out, const std::string& identification,
            const std::function<bool(std::vector<uint8_t>&)>& content) {
    if (identification.size() > 16)
        return false;
    PutU8(out, 0x35);
    std::string padded = identification;
    padded.resize(16, ' ');
    PutText(out, padded);
    TPatch length(out, 4);
    return content(out) && length.Close();
}

TWrite Result(bool ok) {
    return ok ? TWrite::Written : TWrite::Failed;
}

// ---- groups ----

TWrite PulseSequence(std::vector<uint8_t>& out, const std::vector<TRow>& rows) {
    // The count is one byte, so 256 or more rows fail. A row of another kind fails mid-block.
    if (rows.size() >= 256)
        return TWrite::Failed;
    PutU8(out, 0x13);
    PutU8(out, static_cast<unsigned>(rows.size()));
    for (const TRow& row : rows) {
        if (row.kind != KindPulses)
            return TWrite::Failed;
        PutU16(out, Word(row, TPulsesField::PulseLength, 0));
    }
    return TWrite::Written;
}

// The count is a word, so up to 65535 calls fit. Each entry is its target offset.
TWrite CallSequence(std::vector<uint8_t>& out, const std::vector<TRow>& rows) {
    if (rows.size() > 0xFFFF)
        return TWrite::Failed;
    PutU8(out, 0x26);
    PutU16(out, static_cast<unsigned>(rows.size()));
    for (const TRow& row : rows) {
        if (row.kind != KindCall)
            return TWrite::Failed;
        PutU16(out, TargetOffset(row, TTargetField::Target));
    }
    return TWrite::Written;
}

// The patched length covers the count byte and every entry. Each entry is a target offset followed
// by a length-prefixed title.
TWrite SelectBlock(std::vector<uint8_t>& out, const std::vector<TRow>& rows) {
    if (rows.size() >= 256)
        return TWrite::Failed;
    PutU8(out, 0x28);
    TPatch length(out, 2);
    PutU8(out, static_cast<unsigned>(rows.size()));
    for (const TRow& row : rows) {
        if (row.kind != KindSelect)
            return TWrite::Failed;
        PutU16(out, TargetOffset(row, TSelectField::Target));
        if (!PutTzxText(out, Text(row, TSelectField::Title)))
            return TWrite::Failed;
    }
    return Result(length.Close());
}

// Each row's name becomes an ID byte through ArchiveIdFromName, which accepts a table name or a
// "(xx)" hex name. An unknown name fails the block.
TWrite ArchiveInfo(std::vector<uint8_t>& out, const std::vector<TRow>& rows) {
    if (rows.size() >= 256)
        return TWrite::Failed;
    PutU8(out, 0x32);
    TPatch length(out, 2);
    PutU8(out, static_cast<unsigned>(rows.size()));
    for (const TRow& row : rows) {
        int id;
        if (row.kind != KindArchiveInfo ||
            !ArchiveIdFromName(Text(row, TArchiveInfoField::Name), id))
            return TWrite::Failed;
        PutU8(out, static_cast<unsigned>(id));
        if (!PutTzxText(out, Text(row, TArchiveInfoField::Text)))
            return TWrite::Failed;
    }
    return Result(length.Close());
}

// The type and ID must both be known names, or the block fails. The use text maps to 0 when it is
// not in the list, so it never fails.
TWrite HardwareInfo(std::vector<uint8_t>& out, const std::vector<TRow>& rows) {
    if (rows.size() >= 256)
        return TWrite::Failed;
    PutU8(out, 0x33);
    PutU8(out, static_cast<unsigned>(rows.size()));
    for (const TRow& row : rows) {
        int type, id;
        if (row.kind != KindHardwareInfo ||
            !HardwareTypeFromName(Text(row, THardwareInfoField::Type), type) ||
            !HardwareIdFromName(type, Text(row, THardwareInfoField::Id), id))
            return TWrite::Failed;
        PutU8(out, static_cast<unsigned>(type));
        PutU8(out, static_cast<unsigned>(id));
        PutU8(out, static_cast<unsigned>(HardwareUseFromText(Text(row, THardwareInfoField::Use))));
    }
    return TWrite::Written;
}

// Every row folds into one fixed-size 0x34 block. A row names a flag, the screen refresh delay or
// the interrupt frequency; any other name fails.
TWrite EmulationInfo(std::vector<uint8_t>& out, const std::vector<TRow>& rows) {
    unsigned flags = 0, delay = 0, frequency = 0;
    for (const TRow& row : rows) {
        if (row.kind != KindEmulationInfo)
            return TWrite::Failed;
        const std::string name = Text(row, TEmulationInfoField::Name);
        const std::string value = Text(row, TEmulationInfoField::Value);
        bool known = false;
        // Rows naming the same flag twice have their bits OR'ed together.
        for (const TEmulationFlag& flag : EmulationFlags())
            if (IndexInArray({flag.name}, name) == 0) {
                // The value's index among the flag's words is masked into place. A value not among
                // them sets all mask bits. Example: a flag with bit 4 and mask 3 and an unmatched
                // value adds 3 << 4 = 48.
                const int index = IndexInArray(EmulationFlagWords(flag), value);
                flags |=
                    static_cast<unsigned>((index < 0 ? flag.mask : index & flag.mask) << flag.bit);
                known = true;
            }
        if (IndexInArray({"Screen refresh delay"}, name) == 0) {
            // A delay value that is not a number writes 1, and a frequency value that is not a
            // number writes 50. A later row of the same name replaces an earlier one.
            delay = static_cast<unsigned>(TrimStrToIntDef(value, 1));
            known = true;
        } else if (IndexInArray({"Interrupt frequency"}, name) == 0) {
            frequency = static_cast<unsigned>(TrimStrToIntDef(value, 50));
            known = true;
        }
        if (!known)
            return TWrite::Failed;
    }
    PutU8(out, 0x34);
    PutU16(out, flags);
    PutU8(out, delay);
    PutU16(out, frequency);
    // Three zero bytes follow the frequency word.
    PutU24(out, 0);
    return TWrite::Written;
}

// "?" marks the byte unknown by setting unknownFlag and writes 0. Any other text is read as a
// number, with 0 when it is not one.
unsigned PokeByte(const std::string& text, unsigned unknownFlag, unsigned& flags) {
    if (text == "?") {
        flags |= unknownFlag;
        return 0;
    }
    return static_cast<unsigned>(TrimStrToIntDef(text, 0));
}

// The first row is the poke list and gives the description. Every later row must be a trainer or a
// poke following a trainer. A poke before any trainer, another kind, or a 255th poke in one
// trainer fails.
bool PokeContent(std::vector<uint8_t>& out, const std::vector<TRow>& rows) {
    if (!PutTzxText(out, Text(rows[0], TPokeListField::Description)))
        return false;
    struct TTrainer {
        std::string name;
        std::vector<const TRow*> pokes;
    };
    std::vector<TTrainer> trainers;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].kind == KindTrainer)
            trainers.push_back({Text(rows[i], TTrainerField::Name), {}});
        else if (rows[i].kind == KindPoke && !trainers.empty() &&
                 trainers.back().pokes.size() < 254)
            trainers.back().pokes.push_back(&rows[i]);
        else
            return false;
    }
    if (trainers.size() >= 256)
        return false;
    PutU8(out, static_cast<unsigned>(trainers.size()));
    for (const TTrainer& trainer : trainers) {
        if (!PutTzxText(out, trainer.name))
            return false;
        PutU8(out, static_cast<unsigned>(trainer.pokes.size()));
        for (const TRow* poke : trainer.pokes) {
            unsigned flags = 0;
            const std::string page = Text(*poke, TPokeField::Page);
            // The low three bits hold the page, and 8 replaces them when the page is "?". Example:
            // page "?", value "12" and old "?" give 8 | 32 = 40.
            flags = page == "?" ? 8 : static_cast<unsigned>(TrimStrToIntDef(page, 0)) & 7;
            const unsigned value = PokeByte(Text(*poke, TPokeField::Value), 16, flags);
            const unsigned old = PokeByte(Text(*poke, TPokeField::Old), 32, flags);
            PutU8(out, flags);
            // Each poke is a flags byte, an address word, then the new and old values.
            PutU16(out, Word(*poke, TPokeField::Address, 0));
            PutU8(out, value);
            PutU8(out, old);
        }
    }
    return true;
}

// The poke list is written as a custom block identified as "POKEs".
TWrite Pokes(std::vector<uint8_t>& out, const std::vector<TRow>& rows) {
    return Result(
        Custom(out, "POKEs", [&](std::vector<uint8_t>& o) { return PokeContent(o, rows); }));
}

// A glue block is a TZX header whose first byte is the block ID: the one read is written back
// as it was, a new one carries this writer's version.
TWrite Glue(std::vector<uint8_t>& out, const TRow& row) {
    constexpr size_t GlueLength = 10;
    constexpr uint8_t GlueId = 0x5A;
    // Only a row of exactly ten bytes that starts with the glue ID is copied back. Any other row
    // gets a freshly written header.
    if (row.data.size() == GlueLength && row.data[0] == GlueId) {
        PutBytes(out, row.data);
        return TWrite::Written;
    }
    const size_t start = out.size();
    WriteTzxHeader(out);
    // The header's first byte is overwritten, so the rest of the header follows the ID.
    out[start] = GlueId;
    return TWrite::Written;
}

// Groups of rows named by their first row's kind; NoForm for any other.
TWrite GroupByKind(std::vector<uint8_t>& out, const std::vector<TRow>& rows) {
    // Rows must not be empty: the kind is taken from the first row.
    switch (rows[0].kind) {
    case KindPulses:
        return PulseSequence(out, rows);
    case KindCall:
        return CallSequence(out, rows);
    case KindSelect:
        return SelectBlock(out, rows);
    case KindArchiveInfo:
        return ArchiveInfo(out, rows);
    case KindHardwareInfo:
        return HardwareInfo(out, rows);
    case KindEmulationInfo:
        return EmulationInfo(out, rows);
    case KindPokeList:
        return Pokes(out, rows);
    default:
        return TWrite::NoForm;
    }
}

// The data row must be a tap block kind; the timing row is the block after it and supplies the six
// timing words and last bits. Values the timing row lacks take the defaults from TurboWords.
TWrite TurboPair(std::vector<uint8_t>& out, const TRow& data, const TRow& timing) {
    if (!IsTapBlockKind(data.kind))
        return TWrite::NoForm;
    // A tap data row that GetBlockFull could not parse fails rather than being left out.
    if (!data.parsed)
        return TWrite::Failed;
    const bool header = IsTapHeaderKind(data.kind);
    PutU8(out, 0x11);
    for (const auto& [field, value] : TurboWords) {
        const bool headerTone = header && field == TTurboTimingField::PilotTone;
        PutU16(out, Word(timing, field, headerTone ? TurboHeaderPilotTone : value));
    }
    PutU8(out, Word(timing, TTurboTimingField::LastBits, TurboLastBits));
    PutU16(out, static_cast<unsigned>(data.pause < 0 ? DefaultPause : data.pause));
    // The tap block is written with the long size class, which the 0x11 block needs; single tap
    // rows use the short class.
    return Result(
        WriteTapBlockOfKind(out, data.kind, data.data, data.values, TTapeSizeClass::Long));
}

// The pieces of a split data block as the one standard block they came from.
TWrite DataGroup(std::vector<uint8_t>& out, std::span<const std::span<const uint8_t>> pieces,
                 int pause) {
    // The pieces are written as one 0x10 standard block with the data flag and a checksum over all
    // of them.
    PutU8(out, 0x10);
    PutU16(out, static_cast<unsigned>(pause < 0 ? DefaultPause : pause));
    return Result(WriteTapeBlockWithChecksum(out, DataFlag, TTapeSizeClass::Short, pieces));
}

// ---- single rows ----

TWrite C64Rom(std::vector<uint8_t>& out, const TRow& row) {
    if (!Fits24(row.data))
        return TWrite::Failed;
    PutU8(out, 0x16);
    // The length counts the 36 fixed bytes after it: 14 words (28), the checksum, last-bits and
    // endianness bytes (3), the pause word (2) and the three-byte data length (3), plus the data.
    PutU32(out, static_cast<uint32_t>(row.data.size() + 36));
    for (const auto& [field, value] : C64RomWordsBefore)
        PutU16(out, Word(row, field, value));
    const std::string checksum = Text(row, TC64RomField::XorChecksum);
    // "0" and "1" write themselves, and any other text writes 255.
    PutU8(out, checksum == "0" ? 0 : checksum == "1" ? 1 : 255);
    for (const auto& [field, value] : C64RomWordsAfter)
        PutU16(out, Word(row, field, value));
    PutU8(out, Word(row, TC64RomField::LastBits, C64RomLastBits));
    PutU8(out, Text(row, TC64RomField::Endianness) == "MS bit first" ? 1 : 0);
    // A negative pause writes 0 rather than DefaultPause.
    PutU16(out, static_cast<unsigned>(std::max(row.pause, 0)));
    PutData24(out, row.data);
    return TWrite::Written;
}

TWrite C64Turbo(std::vector<uint8_t>& out, const TRow& row) {
    if (!Fits24(row.data))
        return TWrite::Failed;
    PutU8(out, 0x17);
    // The 18 fixed bytes after the length are six words (12), four single bytes (4) and the
    // three-byte data length (3) less one: 4 + 1 + 2 + 1 + 1 + 1 + 2 + 1 + 2 + 3 = 18.
    PutU32(out, static_cast<uint32_t>(row.data.size() + 18));
    PutU16(out, Word(row, TC64TurboField::ZeroPulse, 0));
    PutU16(out, Word(row, TC64TurboField::OnePulse, 0));
    // The low two bits hold the count of additional bits. Bit 2 is set when they come after the
    // byte, and bit 3 holds their value. Example: two bits after the byte with value 1 give 2 + 4
    // + 8 = 14.
    PutU8(out, (Word(row, TC64TurboField::AdditionalBits, 0) & 3) +
                   4 * (Text(row, TC64TurboField::BitsPlace) == "after the byte") +
                   8 * (Word(row, TC64TurboField::BitsValue, 0) & 1));
    PutU16(out, Word(row, TC64TurboField::LeadInCount, 0));
    PutU8(out, Word(row, TC64TurboField::LeadInByte, 0));
    PutU8(out, Word(row, TC64TurboField::LastBits, 8));
    PutU8(out, Text(row, TC64TurboField::Endianness) == "MS bit first" ? 1 : 0);
    PutU16(out, Word(row, TC64TurboField::TrailingCount, 0));
    PutU8(out, Word(row, TC64TurboField::TrailingByte, 0));
    PutU16(out, static_cast<unsigned>(std::max(row.pause, 0)));
    PutData24(out, row.data);
    return TWrite::Written;
}

// A text too long leaves the ID byte behind; WriteBlocks removes it on Failed.
TWrite TextBlock(std::vector<uint8_t>& out, uint8_t id, const std::string& text) {
    PutU8(out, id);
    return Result(PutTzxText(out, text));
}

// SingleRow sends only the five custom kinds here, so the default branch handles the screen. The
// names "Instructions", "Inlay Card" and "Loading Screen" are written as empty descriptions.
TWrite CustomRow(std::vector<uint8_t>& out, const TRow& row) {
    auto withData = [&](std::vector<uint8_t>& o) {
        PutBytes(o, row.data);
        return true;
    };
    switch (row.kind) {
    case KindCustomInfo:
        return Result(Custom(out, Text(row, TCustomInfoField::Identification), withData));
    case KindInstructions:
        return Result(Custom(out, "Instructions", withData));
    case KindInkwellText:
        return Result(Custom(out, "Inkwell document", [&](std::vector<uint8_t>& o) {
            const std::string name = Text(row, TInkwellTextField::Name);
            return PutTzxText(o, name == "Instructions" ? "" : name) && withData(o);
        }));
    case KindPicture: {
        const std::string type = Text(row, TPictureField::Type);
        // Only GIF (written as 0) and JPG (written as 1) are accepted; any other type fails before
        // anything is written.
        if (type != "GIF" && type != "JPG")
            return TWrite::Failed;
        return Result(Custom(out, "Picture", [&](std::vector<uint8_t>& o) {
            PutU8(o, type == "GIF" ? 0 : 1);
            const std::string description = Text(row, TPictureField::Description);
            return PutTzxText(o, description == "Inlay Card" ? "" : description) && withData(o);
        }));
    }
    default: // KindScreen
        return Result(Custom(out, "Spectrum Screen", [&](std::vector<uint8_t>& o) {
            const std::string description = Text(row, TScreenField::Description);
            if (!PutTzxText(o, description == "Loading Screen" ? "" : description))
                return false;
            // The border byte defaults to 7 when the row does not give it.
            PutU8(o, Word(row, TScreenField::Border, 7));
            return withData(o);
        }));
    }
}

TWrite SingleRow(std::vector<uint8_t>& out, const TRow& row) {
    const int kind = row.kind;
    // Tap kinds become 0x10 standard blocks in the short size class, using DefaultPause when the
    // pause is negative.
    if (IsTapBlockKind(kind)) {
        PutU8(out, 0x10);
        PutU16(out, static_cast<unsigned>(row.pause < 0 ? DefaultPause : row.pause));
        return Result(WriteTapBlockOfKind(out, kind, row.data, row.values, TTapeSizeClass::Short));
    }
    switch (kind) {
    case KindPureData:
        if (!Fits24(row.data))
            return TWrite::Failed;
        PutU8(out, 0x14);
        // Pure data timings default to 855 and 1710 with 8 last bits when the row lacks them.
        PutU16(out, Word(row, TPureDataField::ZeroPulse, 855));
        PutU16(out, Word(row, TPureDataField::OnePulse, 1710));
        PutU8(out, Word(row, TPureDataField::LastBits, 8));
        PutU16(out, static_cast<unsigned>(row.pause < 0 ? DefaultPause : row.pause));
        PutData24(out, row.data);
        return TWrite::Written;
    case KindPause:
    case KindStop:
        PutU8(out, 0x20);
        // A stop row is written as a pause of 0, whatever its fields hold.
        PutU16(out, kind == KindPause ? Word(row, TPauseField::Delay, 0) : 0);
        return TWrite::Written;
    case KindPureTone:
        PutU8(out, 0x12);
        PutU16(out, Word(row, TPureToneField::PulseLength, 0));
        PutU16(out, Word(row, TPureToneField::Pulses, 0));
        return TWrite::Written;
    case KindDirectRecording:
        if (!Fits24(row.data))
            return TWrite::Failed;
        PutU8(out, 0x15);
        PutU16(out, Word(row, TDirectRecordingField::SampleLength, 0));
        PutU16(out, static_cast<unsigned>(std::max(row.pause, 0)));
        PutU8(out, Word(row, TDirectRecordingField::LastBits, 8));
        PutData24(out, row.data);
        return TWrite::Written;
    case KindC64Rom:
        return C64Rom(out, row);
    case KindC64Turbo:
        return C64Turbo(out, row);
    case KindGroupStart:
        return TextBlock(out, 0x21, Text(row, TGroupStartField::Name));
    case KindGroupEnd:
        PutU8(out, 0x22);
        return TWrite::Written;
    case KindGlue:
        return Glue(out, row);
    case KindNone:
        // A block of an ID the reader did not know, kept whole as it was read.
        if (row.data.empty())
            return TWrite::NoForm;
        PutBytes(out, row.data);
        return TWrite::Written;
    case KindLoopEnd:
        PutU8(out, 0x25);
        return TWrite::Written;
    case KindReturn:
        PutU8(out, 0x27);
        return TWrite::Written;
    case KindJump:
        PutU8(out, 0x23);
        PutU16(out, TargetOffset(row, TTargetField::Target));
        return TWrite::Written;
    case KindLoopStart:
        PutU8(out, 0x24);
        PutU16(out, Word(row, TLoopStartField::Repetitions, 0));
        return TWrite::Written;
    case KindStop48k:
        PutU8(out, 0x2A);
        // The block's four-byte length is 0, as it has no body.
        PutU32(out, 0);
        return TWrite::Written;
    case KindText:
        return TextBlock(out, 0x30, Text(row, TTextField::Text));
    case KindMessage:
        PutU8(out, 0x31);
        PutU8(out, Word(row, TMessageField::Seconds, 0));
        return Result(PutTzxText(out, Text(row, TMessageField::Text)));
    case KindSnapshot: {
        const std::string type = Text(row, TSnapshotField::Type);
        if ((type != "Z80" && type != "SNA") || !Fits24(row.data))
            return TWrite::Failed;
        PutU8(out, 0x40);
        PutU8(out, type == "Z80" ? 0 : 1);
        PutData24(out, row.data);
        return TWrite::Written;
    }
    case KindCustomInfo:
    case KindInstructions:
    case KindInkwellText:
    case KindPicture:
    case KindScreen:
        return CustomRow(out, row);
    case KindPulses:
    case KindCall:
    case KindSelect:
    case KindArchiveInfo:
    case KindHardwareInfo:
    case KindEmulationInfo:
    case KindPokeList:
        // A lone row of a group kind is written as a group of one.
        return GroupByKind(out, {row});
    default:
        return TWrite::NoForm;
    }
}

} // namespace

namespace {

// One pass over the list; positions (may be null) give the written places of the blocks, and
// written receives them for this pass. False when a block could not be written.
bool WriteBlocks(const TSpectrumFile& file, std::vector<uint8_t>& out, TProgress* progress,
                 bool& notAllSaved, const TBlockPositions* positions, TBlockPositions& written) {
    // Each pass starts with the TZX header, so the second pass must start from an output cut back
    // to its start.
    WriteTzxHeader(out);
    notAllSaved = false;
    if (progress)
        progress->SetMaximum(file.BlockCount() - 1);
    for (int i = 0; i < file.BlockCount();) {
        const size_t blockStart = out.size();
        int first, last;
        TWrite result;
        // A group spans first..last and is written as one TZX block.
        if (file.GetGroupRange(i, first, last)) {
            int pause, pair = i;
            std::vector<std::span<const uint8_t>> pieces;
            // Data pieces are checked first, then turbo pairs, then same-kind groups.
            if (file.DataGroupPieces(i, pause, pieces)) {
                result = DataGroup(out, pieces, pause);
            } else if (file.IsTurboPair(pair)) {
                result = TurboPair(out, RowAt(file, i, positions), RowAt(file, i + 1, positions));
            } else {
                std::vector<TRow> rows;
                for (int k = i; k <= last; ++k)
                    rows.push_back(RowAt(file, k, positions));
                const bool parsed =
                    std::all_of(rows.begin(), rows.end(), [](const TRow& r) { return r.parsed; });
                // One unparsed row fails the whole group.
                result = parsed ? GroupByKind(out, rows) : TWrite::Failed;
            }
            i = last + 1;
        } else {
            const TRow row = RowAt(file, i, positions);
            result = row.parsed ? SingleRow(out, row) : TWrite::Failed;
            ++i;
        }
        // Only the current block's bytes are cut, so earlier blocks and the header remain in out.
        if (result == TWrite::Failed) {
            // The blocks before the failing one stay; nothing of it does.
            out.resize(blockStart);
            return false;
        }
        // A block left out appends nothing but is still recorded as unwritten, which moves every
        // later block back by one.
        if (result == TWrite::NoForm)
            notAllSaved = true;
        // A group is recorded under its first block's number, as a single position.
        written.Record(file.GetBlockNumber(first), result == TWrite::Written);
        if (progress)
            progress->SetPosition(i);
    }
    return true;
}

} // namespace

// Appends to whatever out already holds. The first pass has no positions, so target offsets are
// plain number differences.
bool WriteTzx(const TSpectrumFile& file, std::vector<uint8_t>& out, TProgress* progress,
              bool& notAllSaved) {
    const size_t start = out.size();
    out.reserve(start + TapeSizeHint(file));
    TBlockPositions written;
    const bool ok = WriteBlocks(file, out, progress, notAllSaved, nullptr, written);
    // A failure or a pass that left nothing out needs no second pass: its offsets already match
    // the written blocks.
    if (!ok || !notAllSaved)
        return ok;
    // Blocks were left out: write again with offsets taken from where the blocks landed.
    out.resize(start);
    TBlockPositions again;
    // The second pass leaves out the same blocks, so its positions match the first's and the
    // record in again is not used.
    return WriteBlocks(file, out, progress, notAllSaved, &written, again);
}

} // namespace tessera
