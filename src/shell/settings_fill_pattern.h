// The text form of a 16 x 16 fill pattern in the settings: 16 words, each 4 upper-case
// hexadecimal digits, row 0 first.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tessera {

using TFillPatternWords = std::array<uint16_t, 16>;
constexpr size_t FillPatternTextLength = 64;

std::string FillPatternText(const TFillPatternWords& pattern);
// False (pattern untouched) unless the text is exactly 64 hexadecimal digits.
bool ParseFillPatternText(const std::string& text, TFillPatternWords& pattern);

} // namespace tessera
