#include "tools/spray_tool.h"

#include "tools/document_edit.h"

namespace tessera {

void SprayBurst(TMonoBitmap& layer, TPoint p, int size, std::mt19937& random) {
    const auto span = static_cast<uint32_t>(2 * size);
    for (int i = 0; i < 2 * size; ++i) {
        const int dy = static_cast<int>(random() % span) - size;
        const int dx = static_cast<int>(random() % span) - size;
        layer.Set(p.x + dx, p.y + dy, false);
    }
}

void TSprayTool::Press(TDocument& document, TPoint p) {
    Burst(document, document.BeginEdit(ToolEditName(SprayTool)), p);
}

void TSprayTool::Move(TDocument& document, TPoint p) {
    Burst(document, document.ContinueEdit(ToolEditName(SprayTool)), p);
}

void TSprayTool::Burst(TDocument& document, TEdit edit, TPoint p) const {
    document.toolPoints.Add(p);
    const int size = document.stroke.spraySize;
    if (document.stroke.pixels)
        SprayBurst(edit.Pixels(), p, size, document.random);
    // The mask gets its own burst: the same square around p, not the same pixels.
    edit.StrokeMask().Fill(true);
    SprayBurst(edit.StrokeMask(), p, size, document.random);
}

} // namespace tessera
