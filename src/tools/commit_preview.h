// Shows what a text commit will give before it is made: the commit runs on a copy of the cells
// in view, and every cell it changed is drawn over the display with its new pixels and colours.
// The preview and the commit share their drawing, so they cannot differ.
#pragma once
#include "model/display_region.h"
#include "model/display_state.h"
#include "model/picture.h"
#include "tools/drawing_colours.h"

#include <functional>

namespace tessera {

// Draws a commit into pixels and marks the cells to colour in strokeMask (filled unmarked
// beforehand), both a part of the picture whose top-left lies at -shift.
using TCommitDrawing =
    std::function<void(TMonoBitmap& pixels, TMonoBitmap& strokeMask, TPoint shift)>;

void DrawCommitPreview(const TSpectrumPicture& picture, const TDisplayState& display,
                       const TDrawingColours& colours, const TCommitDrawing& commit,
                       TDisplayRegion& shown);

} // namespace tessera
