#include "tools/shape_tool.h"

#include "tools/document_edit.h"
#include "tools/preview.h"
#include "tools/shape_geometry.h"

namespace tessera {

bool TShapeTool::IsTwoPointShape() const {
    switch (code_) {
    case PolygonTool:
    case SymmetricalTriangleTool:
    case TriangleTool:
    case ParallelogramTool:
    case CurveTool:
        return false;
    default:
        return true;
    }
}

void TShapeTool::Press(TDocument& document, TPoint p) {
    auto& points = document.toolPoints;
    if (IsTwoPointShape())
        points.Clear();
    if (points.Empty())
        points.Add(p);
    points.Add(p);
}

void TShapeTool::Move(TDocument& document, TPoint p) {
    document.toolPoints.ReplaceLast(p);
}

bool TShapeTool::ReadyToCommit(const TDocument& document) const {
    const auto& points = document.toolPoints;
    switch (code_) {
    case PolygonTool:
        return points.Size() > 2 && points.LastTwoEqual();
    case SymmetricalTriangleTool:
    case TriangleTool:
    case ParallelogramTool:
        return points.Size() == 3;
    case CurveTool:
        return points.Size() == 4;
    default:
        return points.Size() >= 2;
    }
}

void TShapeTool::Release(TDocument& document, TPoint /*p*/) {
    if (ReadyToCommit(document))
        Commit(document);
}

void TShapeTool::Commit(TDocument& document) const {
    const TShape shape = CommittedShape(code_, document.toolPoints.Points());
    TEdit edit = document.BeginEdit(ToolEditName(code_));
    const TStroke& stroke = document.stroke;
    TMonoBitmap& pixels = edit.Pixels();
    if (stroke.pixels) {
        if (stroke.filling)
            PaintSpans(pixels, shape.inside, stroke.ShapeBrush());
        PaintStroke(pixels, shape.outline, stroke.PixelPen(), stroke.inverse);
    }
    TMonoBitmap& mask = edit.StrokeMask();
    mask.Fill(true);
    if (stroke.filling)
        PaintSpans(mask, shape.inside, TBrush{});
    PaintStroke(mask, shape.outline, stroke.MaskPen(), false);
    document.toolPoints.Clear();
}

void TShapeTool::DrawPreview(const TDocument& document, TDisplayRegion& display) const {
    const auto& points = document.toolPoints.Points();
    DrawDottedPath(display, PreviewPath(code_, points));
    if (code_ == CurveTool && points.size() == 4)
        DrawPlusMark(display, points[2]);
}

} // namespace tessera
