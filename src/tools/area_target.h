// What an area operation works on, decided by the selection mode: the picture's pixels in the
// selection (or the whole picture), or a floating overlay's own pixels; the picture's
// attributes in a cell range, or a colour overlay's own attribute string.
#pragma once
#include "tools/document_edit.h"

namespace tessera {

struct TPixelTarget {
    TMonoBitmap* pixels = nullptr;
    TRect rect; // within pixels
};

struct TAttributeTarget {
    std::vector<uint8_t>* attributes = nullptr;
    int rowLength = 0;
    // Inclusive cell bounds; empty when the area covers no cell.
    int cx0 = 0, cx1 = -1, cy0 = 0, cy1 = -1;
    int cellLines = 8; // pixel rows per cell of this grid
    bool Empty() const { return cx1 < cx0 || cy1 < cy0; }
    uint8_t& At(int cx, int cy) const {
        return (*attributes)[static_cast<size_t>(cy) * rowLength + cx];
    }
};

TPixelTarget PixelTarget(TEdit& edit);
TAttributeTarget AttributeTarget(TEdit& edit);

} // namespace tessera
