// Four-connected flood fill on a 1-bit layer.
#pragma once
#include "common/mono_bitmap.h"
#include "tools/bitmap_paint.h"

namespace tessera {

// The four-connected area of pixels with the value of the pixel at seed, as a layer of the
// same size in which 0 marks the area (the stroke mask's encoding). All unmarked when the
// seed lies outside.
TMonoBitmap FloodRegion(const TMonoBitmap& layer, TPoint seed);
// Paints the marked pixels of region with the brush, aligned to the layer's origin.
void PaintRegion(TMonoBitmap& layer, const TMonoBitmap& region, const TBrush& brush);

} // namespace tessera
