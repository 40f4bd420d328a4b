// The pixel operation with which text images (raster glyphs and installed-font text) are put
// onto a target: ink where the glyph has ink, paper elsewhere only when filling, everything
// swapped in inverse. In a colour image ink is black and paper white.
#pragma once
#include "common/mono_bitmap.h"
#include "model/display_region.h"

namespace tessera {

// inverse off, fill off: AND          (glyph ink sets ink, the rest unchanged)
// inverse off, fill on : copy         (the whole box: glyph ink as ink, the rest paper)
// inverse on,  fill off: NOT glyph OR (glyph ink becomes paper, the rest unchanged)
// inverse on,  fill on : NOT copy     (the whole box inverted)
// Pixels outside the target are clipped.
void BlitTextImage(TMonoBitmap& target, const TMonoBitmap& image, int left, int top, bool inverse,
                   bool fill);
void BlitTextImage(TDisplayRegion& target, const TMonoBitmap& image, int left, int top,
                   bool inverse, bool fill);

// Marks the image's whole rectangle as ink (the stroke mask of a text stamp).
void FillTextRect(TMonoBitmap& target, const TMonoBitmap& image, int left, int top);

} // namespace tessera
