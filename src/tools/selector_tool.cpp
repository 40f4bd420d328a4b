#include "tools/selector_tool.h"

#include "tools/document.h"
#include "tools/preview.h"

namespace tessera {

namespace {
TPoint CellCorner(TPoint p, int offset) {
    return {p.x / 8 * 8 + offset, p.y / 8 * 8 + offset};
}
} // namespace

void TSelectorTool::Press(TDocument& document, TPoint p) {
    document.toolPoints.Add(cells_ ? CellCorner(p, 0) : p);
    document.toolPoints.Add(cells_ ? CellCorner(p, 8) : p);
}

void TSelectorTool::Move(TDocument& document, TPoint p) {
    document.toolPoints.ReplaceLast(cells_ ? CellCorner(p, 8) : p);
}

void TSelectorTool::Release(TDocument& document, TPoint /*p*/) {
    if (const auto two = document.toolPoints.LastTwo()) {
        const TRect r = OrderedRect(two->first, two->second);
        if (r.Width() != 0 && r.Height() != 0) {
            document.SetMode(TSelectionMode::None);
            document.SetRectangle(r);
            document.SetMode(TSelectionMode::Selection);
        }
    }
    document.toolPoints.Clear();
}

void TSelectorTool::DrawPreview(const TDocument& document, TDisplayRegion& display) const {
    if (const auto two = document.toolPoints.LastTwo())
        DrawDottedPath(display, RoundRectPath(OrderedRect(two->first, two->second), 0, 0));
}

} // namespace tessera
