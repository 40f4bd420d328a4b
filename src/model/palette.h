// The 16 display colours, index = bright x 8 + colour: the display palette in use.
#pragma once
#include "model/display_palette.h"

#include <cstdint>

namespace tessera {

// The default colours, for what must not follow the user's choice.
inline constexpr const TDisplayColours& SpectrumPalette = DefaultDisplayColours;

inline uint32_t PaletteColour(int bright, int colour) {
    return ActiveDisplayColour((bright & 1) * 8 + (colour & 7));
}

} // namespace tessera
