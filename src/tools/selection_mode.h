// What the selection rectangle stands for: nothing active, a selected area of the picture, or
// the frame of a floating overlay (with its colours, or pixels only).
#pragma once

namespace tessera {

enum class TSelectionMode { None = 0, Selection = 1, ColourOverlay = 2, TransparentOverlay = 3 };

inline bool IsOverlayMode(TSelectionMode mode) {
    return mode == TSelectionMode::ColourOverlay || mode == TSelectionMode::TransparentOverlay;
}

} // namespace tessera
