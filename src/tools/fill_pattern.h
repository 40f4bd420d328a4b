// A 16 x 16 fill pattern: 16 words, row 0 first, bit 15 the leftmost pixel, a set bit an ink
// pixel. Patterns line up with the picture's origin and repeat every 16 pixels.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

using TFillPattern = std::array<uint16_t, 16>;

constexpr TFillPattern SolidInkPattern{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                       0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                       0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
constexpr TFillPattern EmptyPattern{};

// The 16 words as 4 upper-case hexadecimal digits each, row 0 first: 64 characters.
std::string PatternToText(const TFillPattern& pattern);
// Only exactly 64 hexadecimal digits give a pattern.
std::optional<TFillPattern> PatternFromText(std::string_view text);

constexpr bool PatternInk(const TFillPattern& pattern, int x, int y) {
    return (pattern[y & 15] >> (15 - (x & 15))) & 1;
}

// The pixel-layer byte (0 = ink) the pattern gives for byte column c of row y.
constexpr uint8_t PatternLayerByte(const TFillPattern& pattern, int c, int y) {
    const uint16_t word = pattern[y & 15];
    return static_cast<uint8_t>(~((c & 1) ? word : (word >> 8)));
}

} // namespace tessera
