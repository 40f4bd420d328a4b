#include "tools/cell_inverter_tool.h"

#include "tools/document_edit.h"

namespace tessera {

void TCellInverterTool::Press(TDocument& document, TPoint p) {
    document.toolPoints.Add(p);
    Apply(document.BeginEdit(ToolEditName(code_)), p);
}

void TCellInverterTool::Move(TDocument& document, TPoint p) {
    const auto last = document.toolPoints.Last();
    if (last && *last == p)
        return;
    Apply(document.ContinueEdit(ToolEditName(code_)), p);
    if (last)
        document.toolPoints.ReplaceLast(p);
    else
        document.toolPoints.Add(p);
}

void TCellInverterTool::Apply(TEdit edit, TPoint p) const {
    TSpectrumPicture& picture = edit.Picture();
    const int cx = p.x / 8, cy = picture.AttributeRowOf(p.y), lines = picture.CellHeight();
    if (p.x < 0 || p.y < 0 || cx >= picture.Columns() || cy >= picture.Rows())
        return;
    if (code_ != AttributeInverterTool)
        for (int row = 0; row < lines; ++row)
            picture.Pixels.Row(cy * lines + row)[cx] ^= 0xFF;
    if (code_ != PixelInverterTool)
        picture.SetAttributeAt(cx, cy, SwapInkPaper(picture.AttributeAt(cx, cy)));
}

} // namespace tessera
