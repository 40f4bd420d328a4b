#include "spectrum/compact_tape.h"

#include "spectrum/tape_block_record.h"

#include <unordered_set>

namespace tessera {

namespace {

constexpr uint16_t PackedTape = 0xFFFF;
constexpr uint16_t PackedSample = 0xFFFE;
constexpr int SamplingRates[] = {15000, 22050, 30303, 44100};

// The packed data: flag bits read from the front, most significant bit first; bytes read
// from behind the flag area.
class TPackedReader {
public:
    TPackedReader(std::span<const uint8_t> packed, size_t flagAreaEnd)
        : packed_(packed), byte_(flagAreaEnd + 1) {}

    // False when the flag bits run past the end of the packed data: they are broken.
    bool Bit(int& bit) {
        if (bitIndex_ >= packed_.size() * 8)
            return false;
        bit = (packed_[bitIndex_ / 8] >> (7 - bitIndex_ % 8)) & 1;
        ++bitIndex_;
        return true;
    }
    bool Bits(int count, int& value) {
        value = 0;
        for (int k = 0, bit; k < count; ++k) {
            if (!Bit(bit))
                return false;
            value = value * 2 + bit;
        }
        return true;
    }
    // False when the byte area is used up: decoding ends there.
    bool Byte(int& value) {
        if (byte_ >= packed_.size())
            return false;
        value = packed_[byte_++];
        return true;
    }

private:
    std::span<const uint8_t> packed_;
    size_t byte_;
    size_t bitIndex_ = 0;
};

enum class TStep { Go, Done, Broken };

// The match length from the flag bits after the first 1; oneByteOffset for length 2.
TStep MatchLength(TPackedReader& in, int& length, bool& oneByteOffset) {
    int a, b, c;
    oneByteOffset = false;
    if (!in.Bits(1, a) || !in.Bits(1, b))
        return TStep::Broken;
    if (a == 0 && b == 0) {
        length = 3;
        return TStep::Go;
    }
    if (!in.Bits(1, c))
        return TStep::Broken;
    if (a == 0) { // 0 1 c
        if (c == 0) {
            length = 2;
            oneByteOffset = true;
            return TStep::Go;
        }
        int extra;
        if (!in.Byte(extra))
            return TStep::Done;
        length = extra + 10;
        return TStep::Go;
    }
    if (b == 0) { // 1 0 c
        length = 4 + c;
        return TStep::Go;
    }
    int d;
    if (!in.Bits(1, d)) // 1 1 c d
        return TStep::Broken;
    length = 6 + 2 * c + d;
    return TStep::Go;
}

// The offset's high byte from the flag bits.
bool OffsetHigh(TPackedReader& in, int& high) {
    int bit;
    if (!in.Bit(bit))
        return false;
    if (bit == 1) {
        high = 0;
        return true;
    }
    if (!in.Bit(bit))
        return false;
    if (bit == 1) { // 0 1 a b c d
        int value;
        if (!in.Bits(4, value))
            return false;
        high = 7 + value;
        return true;
    }
    if (!in.Bit(bit))
        return false;
    int value;
    if (bit == 1) { // 0 0 1 x y
        if (!in.Bits(2, value))
            return false;
        high = 3 + value;
        return true;
    }
    if (!in.Bit(bit)) // 0 0 0 x
        return false;
    high = 1 + bit;
    return true;
}

struct TCompactBlock {
    uint32_t next = 0;
    uint16_t length = 0;
    uint8_t flag = 0;
};

bool ReadPacked(TByteReader& stream, std::vector<uint8_t>& data) {
    uint16_t unpacked, packedLength, flagAreaEnd;
    std::span<const uint8_t> packed;
    if (!stream.U16(unpacked) || !stream.U16(packedLength) || !stream.U16(flagAreaEnd) ||
        !stream.Bytes(packedLength, packed))
        return false;
    auto result = WarajevoUnpack(packed, flagAreaEnd, unpacked);
    if (!result)
        return false;
    data = std::move(*result);
    return true;
}

bool ReadBlock(TSpectrumFile& file, TByteReader& stream, const TCompactBlock& block) {
    std::vector<uint8_t> data;
    if (block.length == PackedSample || block.length == PackedTape) {
        if (!ReadPacked(stream, data))
            return false;
    } else if (!stream.Copy(block.length, data)) {
        return false;
    }
    if (block.length == PackedSample) {
        const int length = static_cast<int>(data.size());
        file.AddBlockFormatted(32, {SamplingRates[(block.flag >> 3) & 3], (block.flag & 7) + 1}, -1,
                               length, std::move(data));
        return true;
    }
    // The format keeps no checksum: the block is described as one whose parity is right.
    TTapeBlock tape;
    tape.flag = block.flag;
    tape.checksum = TapeChecksum(block.flag, data);
    tape.data = std::move(data);
    AddTapeBlockRecord(file, std::move(tape), -1);
    return true;
}

} // namespace

std::optional<std::vector<uint8_t>> WarajevoUnpack(std::span<const uint8_t> packed,
                                                   size_t flagAreaEnd, size_t unpackedLength) {
    if (flagAreaEnd >= packed.size())
        return std::nullopt;
    std::vector<uint8_t> out(unpackedLength, 0);
    size_t written = 0;
    TPackedReader in(packed, flagAreaEnd);
    while (written < unpackedLength) {
        int bit, low;
        if (!in.Bit(bit))
            return std::nullopt;
        if (bit == 0) {
            if (!in.Byte(low))
                break;
            out[written++] = static_cast<uint8_t>(low);
            continue;
        }
        int length, high = 0;
        bool oneByteOffset;
        const TStep step = MatchLength(in, length, oneByteOffset);
        if (step == TStep::Broken)
            return std::nullopt;
        if (step == TStep::Done || !in.Byte(low))
            break;
        if (!oneByteOffset && !OffsetHigh(in, high))
            return std::nullopt;
        const size_t offset = static_cast<size_t>(high * 256 + low);
        // Offset 0 would reach past the byte about to be written.
        for (int k = 0; k < length && written < unpackedLength; ++k) {
            if (offset == 0 || offset > written + 1)
                return std::nullopt;
            out[written] = out[written + 1 - offset];
            ++written;
        }
    }
    return out;
}

bool ReadCompactTape(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
                     TProgress* progress, int64_t fileSize) {
    file.AddInfo("FILE TYPE", "Compact tape file");
    file.AddInfo("FORMAT", "Warajevo");
    file.AddInfo("FILE CRC", crcText);
    file.AddInfo("FILE SIZE", std::to_string(fileSize));
    uint32_t first, last, marker;
    if (!stream.U32(first) || !stream.U32(last) || !stream.U32(marker) || marker != 0xFFFFFFFFu)
        return false;
    if (progress)
        progress->SetMaximum(static_cast<int64_t>(stream.Size()));
    std::unordered_set<uint32_t> visited;
    for (uint32_t offset = first;;) {
        TCompactBlock block;
        if (!file.RoomForRows(1) || static_cast<int32_t>(offset) < 0 ||
            !visited.insert(offset).second || !stream.Seek(offset) || !stream.Skip(4) ||
            !stream.U32(block.next) || !stream.U16(block.length) || !stream.U8(block.flag) ||
            !ReadBlock(file, stream, block))
            return false;
        if (progress)
            progress->SetPosition(offset);
        if (offset == last)
            return true;
        offset = block.next;
    }
}

} // namespace tessera
