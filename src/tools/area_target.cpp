#include "tools/area_target.h"

#include <algorithm>

namespace tessera {

namespace {

TRect ClampTo(const TRect& r, int width, int height) {
    return {std::clamp(r.left, 0, width), std::clamp(r.top, 0, height),
            std::clamp(r.right, 0, width), std::clamp(r.bottom, 0, height)};
}

} // namespace

TPixelTarget PixelTarget(TEdit& edit) {
    const TDocument& document = edit.Document();
    TMonoBitmap& pixels = edit.Pixels();
    switch (document.SelectionMode()) {
    case TSelectionMode::None:
        return {&pixels, {0, 0, pixels.Width(), pixels.Height()}};
    case TSelectionMode::Selection:
        return {&pixels, ClampTo(document.Selection(), pixels.Width(), pixels.Height())};
    default: {
        TMonoBitmap& own = edit.Overlay().pixels;
        return {&own, {0, 0, own.Width(), own.Height()}};
    }
    }
}

TAttributeTarget AttributeTarget(TEdit& edit) {
    const TDocument& document = edit.Document();
    TSpectrumPicture& picture = edit.Picture();
    TAttributeTarget target{&picture.Attributes, picture.Columns()};
    target.cellLines = picture.CellHeight();
    TRect r{0, 0, picture.Width(), picture.Height()};
    // Cells beyond the string's own grid are never reached, whatever the picture's size.
    int columns = picture.Columns(), rows = picture.Rows(), lines = picture.CellHeight();
    if (document.SelectionMode() == TSelectionMode::ColourOverlay) {
        const TRect& frame = document.Selection();
        lines = CellLines(edit.Overlay().cellHeight);
        target = {&edit.Overlay().attributes, frame.Width() / 8};
        target.cellLines = lines;
        r = {0, 0, frame.Width(), frame.Height()};
        columns = std::min(columns, target.rowLength);
        rows = std::min(rows, frame.Height() / lines);
    } else if (document.SelectionMode() != TSelectionMode::None) {
        r = document.Selection();
    }
    // An area wholly beside the grid covers no cell rather than the nearest edge cell.
    if (r.right <= 0 || r.bottom <= 0 || r.Width() <= 0 || r.Height() <= 0)
        return target;
    target.cx0 = std::max(0, r.left / 8);
    target.cy0 = std::max(0, r.top / lines);
    target.cx1 = std::min(columns - 1, (r.right - 1) / 8);
    target.cy1 = std::min(rows - 1, (r.bottom - 1) / lines);
    return target;
}

} // namespace tessera
