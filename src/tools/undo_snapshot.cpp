#include "tools/undo_snapshot.h"

namespace tessera {

void TUndoSnapshot::Take(const TSpectrumPicture& picture, const TRect& currentSelection,
                         TSelectionMode currentMode, const TPictureOverlay& currentOverlay) {
    pixels = picture.Pixels;
    attributes = picture.Attributes;
    selection = currentSelection;
    mode = currentMode;
    // Only a floating overlay is worth keeping.
    overlay = IsOverlayMode(currentMode) ? currentOverlay : TPictureOverlay{};
}

void TUndoSnapshot::RestorePicture(TSpectrumPicture& picture) const {
    picture.Pixels = pixels;
    picture.Attributes = attributes;
}

} // namespace tessera
