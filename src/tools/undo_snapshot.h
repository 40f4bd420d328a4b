// The one level of undo: a copy of the picture and the selection rectangle, taken just
// before an edit changes anything.
#pragma once
#include "model/display_state.h"
#include "model/picture.h"

namespace tessera {

struct TUndoSnapshot {
    TMonoBitmap pixels;
    std::vector<uint8_t> attributes;
    TRect selection;

    void Take(const TSpectrumPicture& picture, const TRect& currentSelection);
    // Puts the copy back; the snapshot stays, so restoring twice gives the same state.
    void Restore(TSpectrumPicture& picture, TRect& currentSelection) const;
};

} // namespace tessera
