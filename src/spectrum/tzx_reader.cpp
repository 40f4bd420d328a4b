#include "spectrum/tape_block_record.h"
#include "spectrum/tzx_format.h"
#include "spectrum/tzx_tables.h"

#include "common/korvane.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace tessera {

namespace {

using TArgs = TFormatArgs;

TFormatArg Num(int64_t value) {
    return value;
}

bool ReadText(TByteReader& in, std::string& text) {
    uint8_t length;
    return in.U8(length) && in.Text(length, text);
}

bool ReadS16(TByteReader& in, int& value) {
    uint16_t v;
    if (!in.U16(v))
        return false;
    value = static_cast<int16_t>(v);
    return true;
}

// The rows of one TZX block share its number: every row after the first joins the group.
class TRows {
public:
    explicit TRows(TSpectrumFile& file) : file_(file) {}
    void Add(int kind, const TArgs& args, int pause = -1, TBlockData data = std::nullopt) {
        const int length = data ? static_cast<int>(data->size()) : -1;
        file_.AddBlockFormatted(kind, args, pause, length, std::move(data));
        Join();
    }
    void AddTape(TTapeBlock block, int pause) {
        AddTapeBlockRecord(file_, std::move(block), pause);
        Join();
    }

private:
    void Join() {
        if (count_++ > 0)
            file_.ShiftLastBlockNumber(-1);
    }
    TSpectrumFile& file_;
    int count_ = 0;
};

bool StandardBlock(TByteReader& in, TRows& rows) {
    uint16_t pause;
    TTapeBlock block;
    if (!in.U16(pause) || !ReadTapeBlock(in, TTapeSizeClass::Short, block))
        return false;
    rows.AddTape(std::move(block), pause);
    return true;
}

bool TurboBlock(TByteReader& in, TRows& rows) {
    uint16_t words[6], pause;
    uint8_t lastBits;
    for (uint16_t& w : words)
        if (!in.U16(w))
            return false;
    TTapeBlock block;
    if (!in.U8(lastBits) || !in.U16(pause) || !ReadTapeBlock(in, TTapeSizeClass::Long, block))
        return false;
    rows.AddTape(std::move(block), pause);
    rows.Add(KindTurboTiming, {Num(words[0]), Num(words[1]), Num(words[2]), Num(words[3]),
                               Num(words[4]), Num(words[5]), Num(lastBits)});
    return true;
}

bool Data24(TByteReader& in, TBlockData& data) {
    uint32_t length;
    std::vector<uint8_t> bytes;
    if (!in.U24(length) || !in.Copy(length, bytes))
        return false;
    data = std::move(bytes);
    return true;
}

bool PureData(TByteReader& in, TRows& rows) {
    uint16_t zero, one, pause;
    uint8_t lastBits;
    TBlockData data;
    if (!in.U16(zero) || !in.U16(one) || !in.U8(lastBits) || !in.U16(pause) || !Data24(in, data))
        return false;
    rows.Add(KindPureData, {Num(zero), Num(one), Num(lastBits)}, pause, std::move(data));
    return true;
}

bool DirectRecording(TByteReader& in, TRows& rows) {
    uint16_t tStates, pause;
    uint8_t lastBits;
    TBlockData data;
    if (!in.U16(tStates) || !in.U16(pause) || !in.U8(lastBits) || !Data24(in, data))
        return false;
    rows.Add(KindDirectRecording, {Num(tStates), Num(lastBits)}, pause, std::move(data));
    return true;
}

std::string Endianness(uint8_t generalPurpose) {
    return (generalPurpose & 1) ? "MS bit first" : "LS bit first";
}

bool C64Rom(TByteReader& in, TRows& rows) {
    uint32_t blockLength;
    uint16_t first[8], second[6], pause;
    uint8_t checksumBit, lastBits, generalPurpose;
    if (!in.U32(blockLength))
        return false;
    for (uint16_t& w : first)
        if (!in.U16(w))
            return false;
    if (!in.U8(checksumBit))
        return false;
    for (uint16_t& w : second)
        if (!in.U16(w))
            return false;
    TBlockData data;
    if (!in.U8(lastBits) || !in.U8(generalPurpose) || !in.U16(pause) || !Data24(in, data))
        return false;
    TArgs args;
    for (uint16_t w : first)
        args.push_back(Num(w));
    args.push_back(checksumBit > 1 ? std::string("none") : std::to_string(checksumBit));
    for (uint16_t w : second)
        args.push_back(Num(w));
    args.push_back(Num(lastBits));
    args.push_back(Endianness(generalPurpose));
    rows.Add(KindC64Rom, args, pause, std::move(data));
    return true;
}

bool C64Turbo(TByteReader& in, TRows& rows) {
    uint32_t blockLength;
    uint16_t zero, one, leadCount, trailCount, pause;
    uint8_t bits, leadByte, lastBits, generalPurpose, trailByte;
    TBlockData data;
    if (!in.U32(blockLength) || !in.U16(zero) || !in.U16(one) || !in.U8(bits) ||
        !in.U16(leadCount) || !in.U8(leadByte) || !in.U8(lastBits) || !in.U8(generalPurpose) ||
        !in.U16(trailCount) || !in.U8(trailByte) || !in.U16(pause) || !Data24(in, data))
        return false;
    rows.Add(KindC64Turbo,
             {Num(zero), Num(one), Num(bits & 3),
              std::string((bits & 4) ? "after the byte" : "before the byte"), Num((bits >> 3) & 1),
              Num(leadCount), Num(leadByte), Num(lastBits), Endianness(generalPurpose),
              Num(trailCount), Num(trailByte)},
             pause, std::move(data));
    return true;
}

bool PulseSequence(TByteReader& in, TRows& rows) {
    uint8_t count;
    if (!in.U8(count))
        return false;
    // Entries that do not fit give no rows; reading goes on after the count.
    if (!in.Has(2u * count))
        return true;
    for (int k = 0; k < count; ++k) {
        uint16_t length = 0;
        in.U16(length);
        rows.Add(KindPulses, {Num(length)});
    }
    return true;
}

bool CallSequence(TByteReader& in, TRows& rows, int base) {
    uint16_t count;
    if (!in.U16(count))
        return false;
    if (!in.Has(2u * count))
        return true;
    for (int k = 0; k < count; ++k) {
        int offset = 0;
        ReadS16(in, offset);
        rows.Add(KindCall, {Num(base + offset)});
    }
    return true;
}

bool SelectBlock(TByteReader& in, TRows& rows, int base) {
    uint16_t length;
    uint8_t count;
    if (!in.U16(length) || !in.U8(count))
        return false;
    for (int k = 0; k < count; ++k) {
        int offset;
        std::string title;
        if (!ReadS16(in, offset) || !ReadText(in, title))
            return false;
        rows.Add(KindSelect, {Num(base + offset), title});
    }
    return true;
}

bool ArchiveInfo(TByteReader& in, TRows& rows) {
    uint16_t length;
    uint8_t count;
    if (!in.U16(length) || !in.U8(count))
        return false;
    for (int k = 0; k < count; ++k) {
        uint8_t id;
        std::string text;
        if (!in.U8(id) || !ReadText(in, text))
            return false;
        rows.Add(KindArchiveInfo, {ArchiveIdName(id), text});
    }
    return true;
}

bool HardwareInfo(TByteReader& in, TRows& rows) {
    uint8_t count;
    if (!in.U8(count) || !in.Has(3u * count))
        return false;
    for (int k = 0; k < count; ++k) {
        uint8_t type = 0, id = 0, use = 0;
        in.U8(type);
        in.U8(id);
        in.U8(use);
        rows.Add(KindHardwareInfo,
                 {HardwareTypeName(type), HardwareIdName(type, id), HardwareUseText(use)});
    }
    return true;
}

bool EmulationInfo(TByteReader& in, TRows& rows, TSpectrumFile& file) {
    uint16_t flags, frequency;
    uint8_t delay;
    if (!in.U16(flags) || !in.U8(delay) || !in.U16(frequency) || !in.Skip(3))
        return false;
    file.AddInfoFormatted(InfoRRegisterEmulation, {WordAt(YesNoWords, flags & 1)});
    file.AddInfoFormatted(InfoLdirEmulation, {WordAt(YesNoWords, (flags >> 1) & 1)});
    file.AddInfoFormatted(InfoVideoSync, {WordAt(VideoSyncWords, (flags >> 3) & 3)});
    for (const TEmulationFlag& flag : EmulationFlags())
        rows.Add(KindEmulationInfo,
                 {std::string(flag.name),
                  WordAt(EmulationFlagWords(flag), (flags >> flag.bit) & flag.mask)});
    rows.Add(KindEmulationInfo, {std::string("Screen refresh delay"), std::to_string(delay)});
    rows.Add(KindEmulationInfo, {std::string("Interrupt frequency"), std::to_string(frequency)});
    return true;
}

std::string PokeValue(bool unknown, int value) {
    return unknown ? "?" : std::to_string(value);
}

bool Pokes(TByteReader& in, TRows& rows) {
    std::string description;
    uint8_t trainers;
    if (!ReadText(in, description) || !in.U8(trainers))
        return false;
    rows.Add(KindPokeList, {description});
    for (int t = 1; t <= trainers; ++t) {
        std::string name;
        uint8_t count;
        if (!ReadText(in, name) || !in.U8(count) || !in.Has(5u * count))
            return false;
        rows.Add(KindTrainer, {Num(t), name});
        for (int p = 0; p < count; ++p) {
            uint8_t flags = 0, value = 0, old = 0;
            uint16_t address = 0;
            in.U8(flags);
            in.U16(address);
            in.U8(value);
            in.U8(old);
            rows.Add(KindPoke, {Num(address), PokeValue(flags & 16, value),
                                PokeValue(flags & 8, flags & 7), PokeValue(flags & 32, old)});
        }
    }
    return true;
}

void RestOf(TByteReader& in, TBlockData& data) {
    std::vector<uint8_t> bytes;
    in.Copy(in.Remaining(), bytes);
    data = std::move(bytes);
}

bool CustomInfo(TByteReader& in, TRows& rows) {
    std::string identification;
    uint32_t length;
    std::span<const uint8_t> content;
    if (!in.Text(16, identification) || !in.U32(length) || !in.Bytes(length, content))
        return false;
    identification = Trim(identification);
    std::string key = identification;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    TByteReader body(content);
    TBlockData data;
    if (key == "POKES")
        return Pokes(body, rows) && body.AtEnd();
    if (key == "INSTRUCTIONS") {
        RestOf(body, data);
        rows.Add(KindInstructions, {}, -1, std::move(data));
        return true;
    }
    if (key == "SPECTRUM SCREEN") {
        std::string description;
        uint8_t border;
        std::vector<uint8_t> screen;
        if (!ReadText(body, description) || !body.U8(border) || !body.Copy(6912, screen) ||
            !body.AtEnd())
            return false;
        rows.Add(KindScreen, {description.empty() ? "Loading Screen" : description, Num(border)},
                 -1, std::move(screen));
        return true;
    }
    if (key == "INKWELL DOCUMENT") {
        std::string name;
        if (!ReadText(body, name))
            return false;
        RestOf(body, data);
        rows.Add(KindInkwellText, {name.empty() ? "Instructions" : name}, -1, std::move(data));
        return true;
    }
    if (key == "PICTURE") {
        uint8_t type;
        std::string description;
        if (!body.U8(type) || type > 2 || !ReadText(body, description))
            return false;
        RestOf(body, data);
        static const char* const types[] = {"GIF", "JPG", "BMP"};
        rows.Add(KindPicture,
                 {description.empty() ? "Inlay Card" : description, std::string(types[type])}, -1,
                 std::move(data));
        return true;
    }
    RestOf(body, data);
    rows.Add(KindCustomInfo, {identification}, -1, std::move(data));
    return true;
}

bool Snapshot(TByteReader& in, TRows& rows) {
    uint8_t type;
    TBlockData data;
    if (!in.U8(type) || !Data24(in, data))
        return false;
    rows.Add(KindSnapshot,
             {std::string(type == 0   ? "Z80"
                          : type == 1 ? "SNA"
                                      : "unknown")},
             -1, std::move(data));
    return true;
}

// The bytes of a block from its ID (one byte before the reader's position) to the position.
std::vector<uint8_t> RawBlock(TByteReader& in, size_t idPosition) {
    const size_t end = in.Position();
    std::span<const uint8_t> bytes;
    in.Seek(idPosition);
    in.Bytes(end - idPosition, bytes);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Blocks of IDs this reader does not know carry their length in the dword after the ID. A
// placeholder row keeps the numbers of later blocks equal to their position, which jump
// targets rely on; it keeps the whole block, ID included, so that saving writes it back as it
// was.
bool SkipUnknown(TByteReader& in, uint8_t id, TSpectrumFile& file) {
    const size_t idPosition = in.Position() - 1;
    uint32_t length;
    if (!in.U32(length) || !in.Skip(length))
        return false;
    std::vector<uint8_t> raw = RawBlock(in, idPosition);
    const int rawLength = static_cast<int>(raw.size());
    file.AddBlock(KindNone, std::move(raw), rawLength, -1);
    char text[64];
    std::snprintf(text, sizeof text, "ID %2.2Xh, %u bytes skipped", id, length);
    file.AddInfo("Unknown block", text);
    return true;
}

bool ReadBlock(uint8_t id, TByteReader& in, TSpectrumFile& file) {
    TRows rows(file);
    // Targets of jumps, calls and selections count from the block's own number.
    const int base = file.MaxBlockNumber() + 1;
    uint16_t word;
    uint32_t dword;
    uint8_t byte;
    std::string text;
    switch (id) {
    case 0x10:
        return StandardBlock(in, rows);
    case 0x11:
        return TurboBlock(in, rows);
    case 0x12: {
        uint16_t length, count;
        if (!in.U16(length) || !in.U16(count))
            return false;
        rows.Add(KindPureTone, {Num(count), Num(length)});
        return true;
    }
    case 0x13:
        return PulseSequence(in, rows);
    case 0x14:
        return PureData(in, rows);
    case 0x15:
        return DirectRecording(in, rows);
    case 0x16:
        return C64Rom(in, rows);
    case 0x17:
        return C64Turbo(in, rows);
    case 0x20:
        if (!in.U16(word))
            return false;
        rows.Add(word == 0 ? KindStop : KindPause, {Num(word)});
        return true;
    case 0x21:
        if (!ReadText(in, text))
            return false;
        rows.Add(KindGroupStart, {text});
        return true;
    case 0x22:
        rows.Add(KindGroupEnd, {});
        return true;
    case 0x23: {
        int offset;
        if (!ReadS16(in, offset))
            return false;
        rows.Add(KindJump, {Num(base + offset)});
        return true;
    }
    case 0x24:
        if (!in.U16(word))
            return false;
        rows.Add(KindLoopStart, {Num(word)});
        return true;
    case 0x25:
        rows.Add(KindLoopEnd, {});
        return true;
    case 0x26:
        return CallSequence(in, rows, base);
    case 0x27:
        rows.Add(KindReturn, {});
        return true;
    case 0x28:
        return SelectBlock(in, rows, base);
    case 0x2A:
        if (!in.U32(dword))
            return false;
        rows.Add(KindStop48k, {});
        return true;
    case 0x30:
        if (!ReadText(in, text))
            return false;
        rows.Add(KindText, {text});
        return true;
    case 0x31:
        if (!in.U8(byte) || !ReadText(in, text))
            return false;
        rows.Add(KindMessage, {text, Num(byte)});
        return true;
    case 0x32:
        return ArchiveInfo(in, rows);
    case 0x33:
        return HardwareInfo(in, rows);
    case 0x34:
        return EmulationInfo(in, rows, file);
    case 0x35:
        return CustomInfo(in, rows);
    case 0x40:
        return Snapshot(in, rows);
    case 0x5A: {
        // Kept as read (a version of its own), so that writing gives the same bytes.
        const size_t idPosition = in.Position() - 1;
        if (!in.Skip(9))
            return false;
        rows.Add(KindGlue, {}, -1, RawBlock(in, idPosition));
        return true;
    }
    default:
        return SkipUnknown(in, id, file);
    }
}

} // namespace

bool ReadTzx(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize) {
    file.AddInfo("File type", "Complex tape file");
    file.AddInfo("File CRC", crcText);
    file.AddInfo("File size", std::to_string(fileSize));
    std::string signature;
    uint8_t eof, major, minor;
    if (!stream.Text(7, signature) || signature != "ZXTape!" || !stream.U8(eof) || eof != 26 ||
        !stream.U8(major) || !stream.U8(minor))
        return false;
    file.AddInfoFormatted(InfoVersion, {Num(major), Num(minor)});
    if (progress)
        progress->SetMaximum(static_cast<int64_t>(stream.Size()));
    while (!stream.AtEnd()) {
        uint8_t id;
        stream.U8(id);
        if (!ReadBlock(id, stream, file) || !file.RoomForRows(0))
            return false;
        if (progress && !progress->Advance(static_cast<int64_t>(stream.Position())))
            return false;
    }
    return true;
}

} // namespace tessera
