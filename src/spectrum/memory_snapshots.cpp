// Snapshots laid out as a register record and one memory image: ACH, SIT, SNP, SEM, SP, ZX,
// PRG and RAW. Each checks the sizes it needs before it reads.
#include "common/korvane.h"
#include "spectrum/snapshot_common.h"
#include "spectrum/snapshot_formats.h"

namespace tessera {

namespace {

constexpr size_t Memory48 = 49152;
constexpr size_t Memory64 = 65536;
const char* const SnapshotType = "Spectrum Snapshot file";

bool Record(TByteReader& stream, size_t length, TRecord& record) {
    std::span<const uint8_t> bytes;
    if (!stream.Bytes(length, bytes))
        return false;
    record = TRecord(bytes);
    return true;
}

} // namespace

bool ReadAch(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
             int64_t fileSize) {
    AddFileInfo(file, SnapshotType, "Archimedes", crcText, fileSize);
    TRecord h({});
    std::vector<uint8_t> memory;
    if (!Record(stream, 256, h) || !stream.Copy(Memory64, memory))
        return false;
    file.AddRegisterInfo(h.Byte(0), h.Byte(4), h.Pair(8, 12), h.Pair(16, 20), h.Pair(24, 28),
                         h.Byte(236), h.Byte(237), h.Pair(240, 241), h.Pair(244, 245),
                         h.Pair(246, 247), h.Byte(190), h.Byte(148), h.Word(248), h.Word(252),
                         h.Word(40), h.Word(32), static_cast<int>(h.Dword(164)), -1, h.Byte(191));
    file.AddInfoFormatted(InfoBorderColour, {h.Dword(156)});
    AddMemoryBlock(file, std::move(memory), 0);
    return true;
}

bool ReadSit(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
             int64_t fileSize) {
    AddFileInfo(file, SnapshotType, "Sinclair", crcText, fileSize);
    TRecord h({});
    std::vector<uint8_t> memory;
    if (!Record(stream, 28, h) || !stream.Copy(Memory64, memory))
        return false;
    file.AddRegisterInfo(h.Byte(7), h.Byte(6), h.Word(0), h.Word(2), h.Word(4), h.Byte(25),
                         h.Byte(24), h.Word(18), h.Word(20), h.Word(22), h.Byte(17), h.Byte(16),
                         h.Word(8), h.Word(10), h.Word(12), h.Word(14), h.Byte(26), -1, -1);
    file.AddInfoFormatted(InfoBorderColour, {h.Byte(27)});
    AddMemoryBlock(file, std::move(memory), 0);
    return true;
}

bool ReadSnp(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
             int64_t fileSize) {
    AddFileInfo(file, SnapshotType, "SNP", crcText, fileSize);
    TRecord r({});
    std::vector<uint8_t> memory;
    if (!stream.Copy(Memory48, memory) || !Record(stream, 31, r))
        return false;
    file.AddRegisterInfo(r.Byte(1), r.Byte(0), r.Word(4), r.Word(6), r.Word(8), r.Byte(24),
                         r.Byte(23), r.Word(25), r.Word(27), r.Word(29), r.Byte(22), r.Byte(21),
                         r.Word(14), r.Word(16), r.Word(12), r.Word(10), r.Byte(20), r.Byte(19),
                         r.Byte(18));
    AddMemoryBlock(file, std::move(memory), 16384);
    return true;
}

bool ReadSem(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
             int64_t fileSize) {
    AddFileInfo(file, SnapshotType, "SpecEmu", crcText, fileSize);
    std::string signature;
    TRecord r({});
    std::vector<uint8_t> memory;
    if (!stream.Text(6, signature) || signature != std::string("\x05SPEC1") ||
        !stream.Copy(Memory48, memory) || !Record(stream, 34, r))
        return false;
    file.AddRegisterInfo(r.Byte(1), r.Byte(0), r.Word(2), r.Word(4), r.Word(6), r.Byte(9),
                         r.Byte(8), r.Word(10), r.Word(12), r.Word(14), r.Byte(24), r.Byte(26),
                         r.Word(20), r.Word(22), r.Word(18), r.Word(16), r.Byte(32), r.Byte(28),
                         r.Byte(30));
    uint16_t poke, value, speed;
    if (stream.Has(4) && stream.U16(poke) && stream.U16(value))
        file.AddInfoFormatted(InfoPoke, {poke, value});
    if (stream.Has(2) && stream.U16(speed))
        file.AddInfoFormatted(InfoSpeedFactor, {std::string("Speed factor"), speed});
    AddMemoryBlock(file, std::move(memory), 16384);
    return true;
}

bool ReadSp(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
            int64_t fileSize) {
    AddFileInfo(file, SnapshotType, "Spanish Spectrum", crcText, fileSize);
    TRecord h({});
    std::vector<uint8_t> memory;
    if (!Record(stream, 38, h) || h.Text(0, 2) != "SP")
        return false;
    const size_t length = static_cast<size_t>(h.Word(2));
    if ((length != 16384 && length != Memory48) || !stream.Copy(length, memory))
        return false;
    const int status = h.Word(36);
    const int im = (status & 8) ? 0 : (status & 2) ? 2 : 1;
    file.AddRegisterInfo(h.Byte(13), h.Byte(12), h.Word(6), h.Word(8), h.Word(10), h.Byte(25),
                         h.Byte(24), h.Word(18), h.Word(20), h.Word(22), h.Byte(27), h.Byte(26),
                         h.Word(14), h.Word(16), h.Word(28), h.Word(30), im, status & 1,
                         (status >> 2) & 1);
    file.AddInfoFormatted(InfoHardwareType, {std::to_string(length / 1024) + "k"});
    file.AddInfoFormatted(InfoBorderColour, {h.Byte(34)});
    file.AddInfoFormatted(InfoFlashing, {std::string("FLASHING?"), YesNo(status & 32)});
    AddMemoryBlock(file, std::move(memory), h.Word(4));
    return true;
}

bool ReadZx(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
            int64_t fileSize) {
    constexpr size_t MemoryLength = 49284;
    file.AddInfo("File type", SnapshotType);
    std::vector<uint8_t> memory;
    if (!stream.Copy(MemoryLength, memory))
        return false;
    const size_t trailer = stream.Remaining();
    if (trailer != 194 && trailer != 202)
        return false;
    file.AddInfo("Format", trailer == 194 ? "WinSpecEm" : "KGB");
    file.AddInfo("File CRC", crcText);
    file.AddInfo("File size", std::to_string(fileSize));
    TRecord t({});
    Record(stream, trailer, t);
    const int imWord = t.WordBigEndian(190);
    const int im = imWord == 0 ? 1 : imWord == 1 ? 2 : 0;
    file.AddRegisterInfo(t.Byte(173), t.Byte(177), t.WordBigEndian(150), t.WordBigEndian(154),
                         t.WordBigEndian(158), t.Byte(171), t.Byte(175), t.WordBigEndian(152),
                         t.WordBigEndian(156), t.WordBigEndian(160), t.Byte(166), t.Byte(167),
                         t.WordBigEndian(162), t.WordBigEndian(164), t.WordBigEndian(184),
                         t.WordBigEndian(180), im, t.Byte(142), -1);
    file.AddInfoFormatted(InfoZxSetting, {std::string("Colour mode?"), YesNo(t.Byte(145) != 0)});
    file.AddInfoFormatted(InfoZxSetting,
                          {std::string("Sound mode"),
                           GetField("Simple|Pitch|ROM only", t.WordBigEndian(186) + 1, '|')});
    file.AddInfoFormatted(InfoZxSetting,
                          {std::string("Halted?"), YesNo(t.WordBigEndian(188) != 0)});
    AddMemoryBlock(file, std::move(memory), 16252);
    return true;
}

bool ReadPrg(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
             int64_t fileSize) {
    AddFileInfo(file, SnapshotType, "SpecEm", crcText, fileSize);
    TRecord h({});
    std::vector<uint8_t> memory;
    if (!Record(stream, 256, h) || !stream.Copy(Memory48, memory))
        return false;
    const int sp = h.Word(240);
    if (sp < 16384 || sp > 65528)
        return false;
    // R, F, A and PC were pushed: one unused byte, then R, F, A and PC from address SP.
    const TRecord stack(std::span<const uint8_t>(memory).subspan(static_cast<size_t>(sp - 16384)));
    file.AddRegisterInfo(stack.Byte(3), stack.Byte(2), h.Word(234), h.Word(232), h.Word(236),
                         h.Byte(231), h.Byte(230), h.Word(226), h.Word(224), h.Word(228),
                         h.Byte(239), stack.Byte(1), h.Word(222), h.Word(220), sp + 6,
                         stack.Word(4), -1, -1, h.Byte(238) & 0x7F);
    AddMemoryBlock(file, std::move(memory), 16384);
    return true;
}

bool ReadRaw(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
             int64_t fileSize) {
    AddFileInfo(file, SnapshotType, "Raw data format", crcText, fileSize);
    TRecord h({});
    if (!Record(stream, 9, h))
        return false;
    file.AddInfoFormatted(InfoSaveType, {std::string("Save type"), std::to_string(h.Byte(0))});
    const int length = h.Word(1), start = h.Word(3);
    std::vector<uint8_t> memory;
    if (start + length > 65536 || !stream.Copy(static_cast<size_t>(length), memory))
        return false;
    AddMemoryBlock(file, std::move(memory), start);
    // The file holds no registers: these are the ones the ROM leaves when it saves.
    file.AddRegisterInfo(0x5F, 0x99, 0x1FF0, 0x5D0C, 0x5D0E, 0x00, 0x44, 0x1820, 0x0007, 0x5CF1,
                         0x3F, 0x00, 0x03D4, 0x5C3A, 0x5CB2, 0x1BF4, 1, 1, 1);
    return true;
}

bool ReadScr(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
             int64_t fileSize) {
    AddFileInfo(file, "Spectrum screen file", "", crcText, fileSize);
    std::vector<uint8_t> screen;
    if (stream.Remaining() != 6912 || !stream.Copy(6912, screen))
        return false;
    file.AddBlock(KindScreenData, std::move(screen), 6912, -1);
    return true;
}

} // namespace tessera
