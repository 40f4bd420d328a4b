#include "common/bit_range.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tessera {

namespace {

constexpr std::array<uint8_t, 256> ReversedBytes() {
    std::array<uint8_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        for (int bit = 0; bit < 8; ++bit)
            if (byte & (1 << bit))
                table[byte] |= static_cast<uint8_t>(0x80 >> bit);
    return table;
}

// The bits of byte `index` of a row that lie within left..right-1.
uint8_t MaskOf(int index, int left, int right) {
    const int from = std::max(left - index * 8, 0);
    const int to = std::min(right - index * 8, 8);
    if (from >= to)
        return 0;
    return static_cast<uint8_t>((0xFF >> from) & (0xFF << (8 - to)));
}

// Calls change(byte, mask) for every byte the range touches.
template <typename Change> void ForEachByte(uint8_t* row, int left, int right, Change change) {
    if (left >= right)
        return;
    for (int index = left >> 3; index <= (right - 1) >> 3; ++index)
        change(row[index], MaskOf(index, left, right));
}

// Eight bits of a bit string from bit position `from` on; the string is stored after one zero
// byte and followed by another, so from may lie up to eight bits outside it.
uint8_t EightBitsAt(const std::vector<uint8_t>& padded, int from) {
    const int position = from + 8;
    const int index = position >> 3, shift = position & 7;
    const unsigned window = (unsigned{padded[index]} << 8) | padded[index + 1];
    return static_cast<uint8_t>(window >> (8 - shift));
}

} // namespace

void ReverseBitRange(uint8_t* row, int left, int right) {
    if (right - left < 2)
        return;
    static constexpr std::array<uint8_t, 256> Reversed = ReversedBytes();
    const int first = left >> 3, count = ((right - 1) >> 3) - first + 1;
    // The touched bytes in reverse, each bit-reversed: bit q (from the first byte's start)
    // lands at 8 count - 1 - q, where the mirror wants it at left + right - 1 - q.
    std::vector<uint8_t> padded(static_cast<size_t>(count) + 2, 0);
    for (int i = 0; i < count; ++i)
        padded[static_cast<size_t>(count - i)] = Reversed[row[first + i]];
    const int lead = 8 * count - (left + right - 16 * first);
    for (int i = 0; i < count; ++i) {
        const uint8_t mask = MaskOf(first + i, left, right);
        uint8_t& byte = row[first + i];
        byte = static_cast<uint8_t>((byte & ~mask) | (EightBitsAt(padded, 8 * i + lead) & mask));
    }
}

void SwapBitRange(uint8_t* first, uint8_t* second, int left, int right) {
    ForEachByte(first, left, right, [&](uint8_t& a, uint8_t mask) {
        uint8_t& b = second[&a - first];
        const uint8_t differ = static_cast<uint8_t>((a ^ b) & mask);
        a ^= differ;
        b ^= differ;
    });
}

void InvertBitRange(uint8_t* row, int left, int right) {
    ForEachByte(row, left, right, [](uint8_t& byte, uint8_t mask) { byte ^= mask; });
}

void SetBitRange(uint8_t* row, int left, int right, bool value) {
    ForEachByte(row, left, right, [value](uint8_t& byte, uint8_t mask) {
        byte = value ? (byte | mask) : static_cast<uint8_t>(byte & ~mask);
    });
}

} // namespace tessera
