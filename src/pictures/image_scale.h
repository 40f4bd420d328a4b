// Plain stretching of colour images: every target pixel takes the source pixel its position
// maps to, without smoothing, as imports and exports need it.
#pragma once
#include "common/colour_image.h"

namespace tessera {

// out becomes width x height; an empty source or size gives an empty image.
void StretchPlain(const TColourImage& source, int width, int height, TColourImage& out);

} // namespace tessera
