// The ULAplus palette: 64 entries of GGGRRRBB, four tables of 16 (8 inks, then 8 papers), the
// table chosen by an attribute's flash x 2 + bright. Layout from the public ULAplus description.
#pragma once
#include "common/colour_image.h"

#include <array>
#include <cstdint>

namespace tessera {

constexpr size_t UlaPlusEntries = 64;
using TUlaPlusPalette = std::array<uint8_t, UlaPlusEntries>;

// A 3-bit level widened to 8 bits by repeating its bits: 000 -> 00, 001 -> 24 ... 111 -> FF.
constexpr int WidenLevel(int level3) {
    level3 &= 7;
    return (level3 << 5) | (level3 << 2) | (level3 >> 1);
}

// Blue has two bits; its missing low bit is the OR of the two.
constexpr uint32_t UlaPlusRgb(uint8_t entry) {
    const int g = entry >> 5, r = (entry >> 2) & 7, b2 = entry & 3;
    const int b = (b2 << 1) | ((b2 >> 1) | (b2 & 1));
    return Rgb(WidenLevel(r), WidenLevel(g), WidenLevel(b));
}

constexpr int UlaPlusTable(uint8_t attribute) {
    return ((attribute >> 7) & 1) * 2 + ((attribute >> 6) & 1);
}
constexpr int UlaPlusInkIndex(uint8_t attribute) {
    return UlaPlusTable(attribute) * 16 + (attribute & 7);
}
constexpr int UlaPlusPaperIndex(uint8_t attribute) {
    return UlaPlusTable(attribute) * 16 + 8 + ((attribute >> 3) & 7);
}

// The table a new ULAplus picture starts with: the standard colours in every table (bright in
// tables 1 and 3), so switching a picture to ULAplus leaves it looking as it did.
TUlaPlusPalette DefaultUlaPlusPalette();

} // namespace tessera
