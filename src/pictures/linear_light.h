// Colours in linear light: the display mixes neighbouring pixels by their light, not by their
// 8-bit codes, so dithering and colour errors are worked out here.
#pragma once
#include "common/colour_image.h"

#include <array>

namespace tessera {

// Red, green, blue in linear light, 0..1.
using TLinearColour = std::array<float, 3>;

// The 8-bit sRGB code's light, 0..1.
float LinearOfCode(int code);
TLinearColour LinearOf(uint32_t colour);
// The nearest 8-bit code for light 0..1 (clamped).
int CodeOfLinear(float light);

} // namespace tessera
