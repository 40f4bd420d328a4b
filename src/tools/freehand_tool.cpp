#include "tools/freehand_tool.h"

#include "tools/document.h"

namespace tessera {

void TFreehandTool::Press(TDocument& document, TPoint p) {
    document.StartChange();
    document.toolPoints.Add(p);
    if (code_ == FreehandTool)
        document.toolPoints.Add(p);
    document.ClearStrokeMask();
    DrawLastSegment(document);
}

void TFreehandTool::Move(TDocument& document, TPoint p) {
    document.toolPoints.Add(p);
    DrawLastSegment(document);
}

void TFreehandTool::Release(TDocument& document, TPoint /*p*/) {
    if (code_ != FreehandLineTool || document.toolPoints.LastTwoEqual())
        document.toolPoints.Clear();
    document.ApplyStrokeAttributes();
}

void TFreehandTool::DrawLastSegment(TDocument& document) const {
    const auto two = document.toolPoints.LastTwo();
    if (two) {
        const TStroke& stroke = document.stroke;
        const TPixelPath path = LinePath(two->first, two->second);
        if (stroke.pixels) {
            if (code_ == RubberTool)
                PaintStroke(document.picture.Pixels, path, {RubberWidth, stroke.style}, true);
            else
                PaintStroke(document.picture.Pixels, path, stroke.PixelPen(), stroke.inverse);
        }
        PaintStroke(document.strokeMask, path, stroke.MaskPen(), false);
    }
    document.ApplyStrokeAttributes();
}

} // namespace tessera
