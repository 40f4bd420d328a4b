#include "tools/cell_inverter_tool.h"

#include "tools/document.h"

namespace tessera {

void TCellInverterTool::Press(TDocument& document, TPoint p) {
    document.StartChange();
    document.toolPoints.Add(p);
    Apply(document, p);
}

void TCellInverterTool::Move(TDocument& document, TPoint p) {
    const auto last = document.toolPoints.Last();
    if (last && *last == p)
        return;
    Apply(document, p);
    if (last)
        document.toolPoints.ReplaceLast(p);
    else
        document.toolPoints.Add(p);
}

void TCellInverterTool::Apply(TDocument& document, TPoint p) const {
    TSpectrumPicture& picture = document.picture;
    const int cx = p.x / 8, cy = p.y / 8;
    if (p.x < 0 || p.y < 0 || cx >= picture.Columns() || cy >= picture.Rows())
        return;
    if (code_ != AttributeInverterTool)
        for (int row = 0; row < 8; ++row)
            picture.Pixels.Row(cy * 8 + row)[cx] ^= 0xFF;
    if (code_ != PixelInverterTool)
        picture.SetAttributeAt(cx, cy, SwapInkPaper(picture.AttributeAt(cx, cy)));
}

} // namespace tessera
