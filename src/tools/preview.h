// Tool previews on the display image: the inverting dotted marker pen, 1 pixel wide.
#pragma once
#include "model/display_region.h"
#include "tools/pixel_path.h"

namespace tessera {

// Two pixels drawn, two left, along the path.
void DrawDottedPath(TDisplayRegion& display, const TPixelPath& path);
// A small solid plus sign centred on p, its centre inverted once.
void DrawPlusMark(TDisplayRegion& display, TPoint p);

} // namespace tessera
