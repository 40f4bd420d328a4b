#include "tools/commit_preview.h"

#include "model/render.h"
#include "tools/stroke_attributes.h"

#include <algorithm>
#include <cstring>

namespace tessera {

namespace {

bool CellDiffers(const TSpectrumPicture& a, const TSpectrumPicture& b, int cx, int cy) {
    if (a.AttributeAt(cx, cy) != b.AttributeAt(cx, cy))
        return true;
    for (int y = cy * 8; y < cy * 8 + 8; ++y)
        if (a.Pixels.Row(y)[cx] != b.Pixels.Row(y)[cx])
            return true;
    return false;
}

} // namespace

void DrawCommitPreview(const TSpectrumPicture& picture, const TDisplayState& display,
                       const TDrawingColours& colours, const TCommitDrawing& commit,
                       TDisplayRegion& shown) {
    const TRect cells = CellsTouched(shown.Area(), picture.Width(), picture.Height());
    if (cells.Width() <= 0 || cells.Height() <= 0)
        return;
    const TSpectrumPicture before = CopyCells(picture, cells);
    TSpectrumPicture after = before;
    TMonoBitmap mask(after.Width(), after.Height());
    mask.Fill(true);
    commit(after.Pixels, mask, {-cells.left, -cells.top});
    ApplyStrokeAttributes(after, mask, colours);

    TDisplayRegion rendered;
    RenderRegion({after, {cells.left, cells.top}, picture.Width(), picture.Height()}, display, {},
                 {}, cells, rendered);
    // Only the changed cells, so the frames and markers elsewhere stay.
    const TRect area = rendered.Area();
    for (int cy = 0; cy < after.Rows(); ++cy)
        for (int cx = 0; cx < after.Columns(); ++cx) {
            if (!CellDiffers(before, after, cx, cy))
                continue;
            const int left = cells.left + cx * 8, top = cells.top + cy * 8;
            for (int y = top; y < top + 8; ++y)
                for (int x = left; x < left + 8; ++x)
                    if (area.Contains({x, y}))
                        shown.Set(x, y, rendered.At(x, y));
        }
}

} // namespace tessera
