#include "shell/selection_picture.h"

namespace tessera {

namespace {

bool CopyCells(const TSpectrumPicture& picture, const TRect& cells, TSpectrumPicture& out) {
    if (!out.NewPicture(cells.Width(), cells.Height(), picture.Mode))
        return false;
    out.Palette = picture.Palette;
    CopyPixels(picture.Pixels, cells.left, cells.top, cells.Width(), cells.Height(), out.Pixels, 0,
               0);
    for (int cy = 0; cy < out.Rows(); ++cy)
        for (int cx = 0; cx < out.Columns(); ++cx)
            out.SetAttributeAt(
                cx, cy,
                picture.AttributeAt(cells.left / 8 + cx, picture.AttributeRowOf(cells.top) + cy));
    return true;
}

} // namespace

bool SelectionPicture(const TDocument& document, TSpectrumPicture& out) {
    const TRect& r = document.Selection();
    if (document.SelectionMode() == TSelectionMode::Selection)
        return document.IsCellAligned() && CopyCells(document.Picture(), r, out);
    const TPictureOverlay& overlay = document.Overlay();
    TScreenMode mode = document.Picture().Mode;
    mode.cellHeight = overlay.cellHeight;
    if (document.SelectionMode() != TSelectionMode::ColourOverlay ||
        !out.NewPicture(r.Width(), r.Height(), mode))
        return false;
    out.Palette = document.Picture().Palette;
    CopyPixels(overlay.pixels, 0, 0, overlay.pixels.Width(), overlay.pixels.Height(), out.Pixels,
               overlay.margins.left, overlay.margins.top);
    const size_t n = std::min(out.Attributes.size(), overlay.attributes.size());
    std::copy_n(overlay.attributes.begin(), n, out.Attributes.begin());
    return true;
}

bool WidenedSelectionPicture(const TDocument& document, TSpectrumPicture& out) {
    return CopyCells(document.Picture(), WidenToCells(document.Selection()), out);
}

} // namespace tessera
