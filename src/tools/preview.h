// Tool previews on the display image: the inverting dotted marker pen, 1 pixel wide.
#pragma once
#include "common/colour_image.h"
#include "tools/pixel_path.h"

namespace tessera {

// Two pixels drawn, two left, along the path.
void DrawDottedPath(TColourImage& image, const TPixelPath& path);
// A small solid plus sign centred on p, its centre inverted once.
void DrawPlusMark(TColourImage& image, TPoint p);

} // namespace tessera
