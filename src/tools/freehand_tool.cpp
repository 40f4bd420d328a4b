#include "tools/freehand_tool.h"

#include "tools/document_edit.h"

namespace tessera {

void TFreehandTool::Press(TDocument& document, TPoint p) {
    TEdit edit = document.BeginEdit(ToolEditName(code_));
    document.toolPoints.Add(p);
    if (code_ == FreehandTool)
        document.toolPoints.Add(p);
    edit.StrokeMask().Fill(true);
    DrawLastSegment(document, edit);
}

void TFreehandTool::Move(TDocument& document, TPoint p) {
    document.toolPoints.Add(p);
    TEdit edit = document.ContinueEdit(ToolEditName(code_));
    DrawLastSegment(document, edit);
}

void TFreehandTool::Release(TDocument& document, TPoint /*p*/) {
    if (code_ != FreehandLineTool || document.toolPoints.LastTwoEqual())
        document.toolPoints.Clear();
}

void TFreehandTool::DrawLastSegment(const TDocument& document, TEdit& edit) const {
    const auto two = document.toolPoints.LastTwo();
    if (two) {
        const TStroke& stroke = document.stroke;
        const TPixelPath path = LinePath(two->first, two->second);
        if (stroke.pixels) {
            if (code_ == RubberTool)
                PaintStroke(edit.Pixels(), path, {RubberWidth, stroke.style}, true);
            else
                PaintStroke(edit.Pixels(), path, stroke.PixelPen(), stroke.inverse);
        }
        PaintStroke(edit.StrokeMask(), path, stroke.MaskPen(), false);
    }
}

} // namespace tessera
