#include "model/ulaplus_palette.h"

namespace tessera {

namespace {

// Colour bits are G R B in the Spectrum's order (bit 0 blue, 1 red, 2 green).
uint8_t StandardEntry(int colour, bool bright) {
    const int level = bright ? 7 : 5;
    const int blue = bright ? 3 : 2;
    const int g = (colour & 4) ? level : 0, r = (colour & 2) ? level : 0;
    const int b = (colour & 1) ? blue : 0;
    return static_cast<uint8_t>((g << 5) | (r << 2) | b);
}

} // namespace

TUlaPlusPalette DefaultUlaPlusPalette() {
    TUlaPlusPalette palette{};
    for (int table = 0; table < 4; ++table)
        for (int i = 0; i < 16; ++i)
            palette[table * 16 + i] = StandardEntry(i & 7, (table & 1) != 0);
    return palette;
}

} // namespace tessera
