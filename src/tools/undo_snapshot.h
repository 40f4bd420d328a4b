// The one level of undo: a copy of the picture, the selection rectangle and mode, and the
// floating overlay, taken just before an edit changes anything.
#pragma once
#include "model/display_state.h"
#include "model/picture.h"
#include "tools/picture_overlay.h"
#include "tools/selection_mode.h"

namespace tessera {

struct TUndoSnapshot {
    TMonoBitmap pixels;
    std::vector<uint8_t> attributes;
    TRect selection;
    TSelectionMode mode = TSelectionMode::None;
    TPictureOverlay overlay;

    void Take(const TSpectrumPicture& picture, const TRect& currentSelection,
              TSelectionMode currentMode, const TPictureOverlay& currentOverlay);
    // Puts the picture back; the document restores the selection and overlay from the fields.
    // The snapshot stays, so restoring twice gives the same state.
    void RestorePicture(TSpectrumPicture& picture) const;
};

} // namespace tessera
