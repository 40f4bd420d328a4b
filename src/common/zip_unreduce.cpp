// Methods 2 to 5, reducing with compression factors 1 to 4: bytes drawn from per-byte
// follower sets, then expanded by a run-length stage where byte 144 starts a back reference.
#include "common/zip_methods.h"
#include "common/zip_reader.h"

#include <array>

namespace tessera::zip {

namespace {

constexpr uint8_t Escape = 144;

struct TFollowerSets {
    std::array<std::array<uint8_t, 64>, 256> followers{};
    std::array<uint8_t, 256> counts{};
};

// Bits needed for an index into a follower set of n entries.
int IndexBits(int n) {
    int bits = 1;
    while ((1 << bits) < n)
        ++bits;
    return bits;
}

bool ReadFollowerSets(TBitInput& input, TFollowerSets& sets) {
    for (int last = 255; last >= 0; --last) {
        uint32_t count = 0;
        if (!input.Bits(6, count))
            return false;
        sets.counts[last] = static_cast<uint8_t>(count);
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t byte = 0;
            if (!input.Bits(8, byte))
                return false;
            sets.followers[last][i] = static_cast<uint8_t>(byte);
        }
    }
    return true;
}

bool NextByte(TBitInput& input, const TFollowerSets& sets, uint8_t last, uint8_t& byte) {
    uint32_t value = 0;
    int count = sets.counts[last];
    if (count > 0) {
        uint32_t literal = 0;
        if (!input.Bit(literal))
            return false;
        if (literal == 0) {
            if (!input.Bits(IndexBits(count), value))
                return false;
            if (value >= static_cast<uint32_t>(count))
                return false;
            byte = sets.followers[last][value];
            return true;
        }
    }
    if (!input.Bits(8, value))
        return false;
    byte = static_cast<uint8_t>(value);
    return true;
}

} // namespace

int Unreduce(TBitInput& input, TOutput& output, int factor, int64_t uncompressedSize) {
    if (uncompressedSize < 0)
        return ZipStructureError; // the stage has no end mark: the size must be known
    auto sets = std::make_unique<TFollowerSets>();
    if (!ReadFollowerSets(input, *sets))
        return input.Overrun() ? ZipReadError : ZipStructureError;
    const uint32_t lengthMask = 0xFFu >> factor;
    THistory history(output);
    enum { Plain, AfterEscape, ExtraLength, Distance } state = Plain;
    uint8_t last = 0;
    uint32_t value = 0;
    uint32_t length = 0;
    while (history.Total() < uint64_t(uncompressedSize)) {
        uint8_t byte = 0;
        if (!NextByte(input, *sets, last, byte))
            return input.Overrun() ? ZipReadError : ZipStructureError;
        last = byte;
        bool room = true;
        switch (state) {
        case Plain:
            if (byte == Escape)
                state = AfterEscape;
            else
                room = history.Emit(byte);
            break;
        case AfterEscape:
            if (byte == 0) {
                room = history.Emit(Escape);
                state = Plain;
            } else {
                value = byte;
                length = byte & lengthMask;
                state = length == lengthMask ? ExtraLength : Distance;
            }
            break;
        case ExtraLength:
            length += byte;
            state = Distance;
            break;
        case Distance: {
            uint32_t distance = ((value >> (8 - factor)) << 8) + byte + 1;
            uint64_t left = uint64_t(uncompressedSize) - history.Total();
            room =
                history.Copy(distance, static_cast<uint32_t>(std::min<uint64_t>(length + 3, left)));
            state = Plain;
            break;
        }
        }
        if (!room)
            return ZipOk;
    }
    history.Flush();
    return ZipOk;
}

} // namespace tessera::zip
