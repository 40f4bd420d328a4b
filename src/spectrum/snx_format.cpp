// SNX snapshots: a 43-byte register record and the 48K of RAM packed in runs.
#include "spectrum/snapshot_common.h"
#include "spectrum/snapshot_formats.h"

namespace tessera {

namespace {
constexpr size_t MemoryLength = 49152;
}

bool SnxUnpack(std::span<const uint8_t> packed, size_t& length, std::span<uint8_t> target) {
    TByteReader in(packed);
    length = 0;
    while (!in.AtEnd()) {
        uint8_t control = 0, low = 0, decider = 0, fill = 0;
        size_t count;
        bool isFill;
        in.U8(control);
        if (control >= 0xE0) {
            count = (control & 0x0F) + 1u;
            isFill = control >= 0xF0;
        } else {
            if (!in.U8(low) || !in.U8(decider))
                return false;
            count = control * 256u + low;
            isFill = decider == 0xFF;
        }
        if (length + count > MemoryLength)
            return false;
        std::span<const uint8_t> bytes;
        if (isFill ? !in.U8(fill) : !in.Bytes(count, bytes))
            return false;
        for (size_t k = 0; k < count && length + k < target.size(); ++k)
            target[length + k] = isFill ? fill : bytes[k];
        length += count;
    }
    return true;
}

bool ReadSnx(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
             int64_t fileSize) {
    AddFileInfo(file, "Spectrum Snapshot file", "Specci", crcText, fileSize);
    std::span<const uint8_t> header;
    if (!stream.Bytes(43, header))
        return false;
    const TRecord h(header);
    if (h.Text(0, 4) != "XSNA")
        return false;
    const std::span<const uint8_t> packed = stream.Rest();
    size_t length;
    if (packed.empty() || !SnxUnpack(packed, length, {}) || length != MemoryLength)
        return false;
    std::vector<uint8_t> memory(MemoryLength);
    SnxUnpack(packed, length, memory);
    const int sp = h.Word(29);
    if (sp < 16384 || sp > 65532)
        return false;
    const int pc =
        TRecord(std::span<const uint8_t>(memory).subspan(static_cast<size_t>(sp - 16384))).Word(0);
    file.AddRegisterInfo(h.Byte(28), h.Byte(27), h.Word(19), h.Word(17), h.Word(15), h.Byte(14),
                         h.Byte(13), h.Word(11), h.Word(9), h.Word(7), h.Byte(6), h.Byte(26),
                         h.Word(23), h.Word(21), sp + 2, pc, h.Byte(31), h.Byte(25) & 1,
                         (h.Byte(25) >> 2) & 1);
    file.AddInfoFormatted(InfoBorderColour, {h.Byte(32)});
    AddMemoryBlock(file, std::move(memory), 16384);
    return true;
}

} // namespace tessera
