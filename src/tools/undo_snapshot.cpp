#include "tools/undo_snapshot.h"

namespace tessera {

void TUndoSnapshot::Take(const TSpectrumPicture& picture, const TRect& currentSelection) {
    pixels = picture.Pixels;
    attributes = picture.Attributes;
    selection = currentSelection;
}

void TUndoSnapshot::Restore(TSpectrumPicture& picture, TRect& currentSelection) const {
    picture.Pixels = pixels;
    picture.Attributes = attributes;
    currentSelection = selection;
}

} // namespace tessera
