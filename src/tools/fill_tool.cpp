#include "tools/fill_tool.h"

#include "tools/document_edit.h"
#include "tools/flood_fill.h"

namespace tessera {

namespace {

// Marks (0) where the layers differ.
void MarkDifferences(const TMonoBitmap& before, const TMonoBitmap& after, TMonoBitmap& mask) {
    auto& bits = mask.Bits();
    for (size_t i = 0; i < bits.size(); ++i)
        bits[i] = static_cast<uint8_t>(~(before.Bits()[i] ^ after.Bits()[i]));
}

} // namespace

void TFillTool::Press(TDocument& document, TPoint p) {
    TEdit edit = document.BeginEdit(ToolEditName(FillTool));
    const TStroke& stroke = document.stroke;
    TMonoBitmap& pixels = edit.Pixels();
    const TMonoBitmap before = pixels;
    const TBrush brush = stroke.pixels && stroke.filling ? TBrush{stroke.pattern, false}
                                                         : TBrush{SolidInkPattern, stroke.inverse};
    PaintRegion(pixels, FloodRegion(pixels, p), brush);
    MarkDifferences(before, pixels, edit.StrokeMask());
    if (!stroke.pixels)
        pixels = before;
}

} // namespace tessera
