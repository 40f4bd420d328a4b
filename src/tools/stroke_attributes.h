// Colouring the cells a stroke touched.
#pragma once
#include "common/mono_bitmap.h"
#include "model/picture.h"
#include "tools/drawing_colours.h"

namespace tessera {

// Every cell with at least one marked (0) pixel in the mask gets the drawing colours; the
// transparent parts of its attribute stay.
void ApplyStrokeAttributes(TSpectrumPicture& picture, const TMonoBitmap& mask,
                           const TDrawingColours& colours);

} // namespace tessera
