// The selection and overlay frames of the display: dotted in black on the selection rectangle,
// red on a colour overlay's pixel area; an overlay's frames turn solid in the flash phase so
// that they seem to crawl.
#pragma once
#include "model/display_region.h"
#include "model/display_state.h"
#include "tools/picture_overlay.h"
#include "tools/selection_mode.h"

namespace tessera {

void DrawSelectionFrames(TSelectionMode mode, const TRect& selection,
                         const TPictureOverlay& overlay, const TDisplayState& display,
                         TDisplayRegion& shown);

} // namespace tessera
