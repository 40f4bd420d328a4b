#include "tools/picture_overlay.h"

#include <algorithm>

namespace tessera {

namespace {

int FloorTo8(int v) {
    return v >= 0 ? v / 8 * 8 : -((-v + 7) / 8 * 8);
}

int CeilTo8(int v) {
    return -FloorTo8(-v);
}

uint8_t MergedAttribute(uint8_t picture, uint8_t overlay, const TOverlayOptions& options) {
    uint8_t mask = 0;
    if (options.ink)
        mask |= 0x07;
    if (options.paper)
        mask |= 0x38;
    if (options.bright)
        mask |= 0x40;
    if (options.flash)
        mask |= 0x80;
    return static_cast<uint8_t>((picture & ~mask) | (overlay & mask));
}

void MergePixels(const TMonoBitmap& pixels, TPoint at, bool transparent, TMonoBitmap& target) {
    const int x0 = std::max(0, -at.x), x1 = std::min(pixels.Width(), target.Width() - at.x);
    const int y0 = std::max(0, -at.y), y1 = std::min(pixels.Height(), target.Height() - at.y);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const bool paper = pixels.Get(x, y);
            if (!transparent)
                target.Set(at.x + x, at.y + y, paper);
            else if (!paper)
                target.Set(at.x + x, at.y + y, false);
        }
}

} // namespace

TRect WidenToCells(const TRect& s) {
    return {FloorTo8(s.left), FloorTo8(s.top), CeilTo8(s.right), CeilTo8(s.bottom)};
}

TRect ColourOverlayFrameAtPixels(const TPictureOverlay& overlay, TPoint pixelTopLeft) {
    return OverlayFrameAt(
        overlay, TSelectionMode::ColourOverlay,
        {pixelTopLeft.x - overlay.margins.left, pixelTopLeft.y - overlay.margins.top});
}

TRect OverlayFrameAt(const TPictureOverlay& overlay, TSelectionMode mode, TPoint frameTopLeft) {
    int w = overlay.pixels.Width(), h = overlay.pixels.Height();
    if (mode == TSelectionMode::ColourOverlay) {
        w += overlay.margins.left + overlay.margins.right;
        h += overlay.margins.top + overlay.margins.bottom;
    }
    return {frameTopLeft.x, frameTopLeft.y, frameTopLeft.x + w, frameTopLeft.y + h};
}

TRect OverlayPixelArea(const TPictureOverlay& overlay, TSelectionMode mode, const TRect& frame) {
    TPoint at{frame.left, frame.top};
    if (mode == TSelectionMode::ColourOverlay) {
        at.x += overlay.margins.left;
        at.y += overlay.margins.top;
    }
    return {at.x, at.y, at.x + overlay.pixels.Width(), at.y + overlay.pixels.Height()};
}

void MergeOverlay(const TPictureOverlay& overlay, TSelectionMode mode, const TRect& frame,
                  const TOverlayOptions& options, TSpectrumPicture& picture, TPoint origin) {
    if (!IsOverlayMode(mode))
        return;
    const TRect area = OverlayPixelArea(overlay, mode, frame);
    MergePixels(overlay.pixels, {area.left - origin.x, area.top - origin.y},
                options.transparentPixels, picture.Pixels);
    if (mode != TSelectionMode::ColourOverlay)
        return;
    const int lines = picture.CellHeight(), overlayLines = CellLines(overlay.cellHeight);
    const int columns = frame.Width() / 8, rows = frame.Height() / lines;
    // Truncating division, as the frame of a dragged overlay need not lie on cells; the cells
    // are found in the whole picture before they are moved into the part.
    const int cx0 = frame.left / 8 - origin.x / 8, cy0 = frame.top / lines - origin.y / lines;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const int cx = cx0 + i, cy = cy0 + j;
            const size_t index = static_cast<size_t>(j * lines / overlayLines) * columns + i;
            if (cx < 0 || cy < 0 || cx >= picture.Columns() || cy >= picture.Rows() ||
                index >= overlay.attributes.size())
                continue;
            picture.SetAttributeAt(
                cx, cy,
                MergedAttribute(picture.AttributeAt(cx, cy), overlay.attributes[index], options));
        }
}

void CopyPixels(const TMonoBitmap& source, int sx, int sy, int w, int h, TMonoBitmap& target,
                int dx, int dy) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (source.Contains(sx + x, sy + y))
                target.Set(dx + x, dy + y, source.Get(sx + x, sy + y));
}

TPictureOverlay TakeTransparentOverlay(const TSpectrumPicture& picture, const TRect& s) {
    TPictureOverlay overlay;
    overlay.pixels.Resize(std::max(0, s.Width()), std::max(0, s.Height()));
    CopyPixels(picture.Pixels, s.left, s.top, s.Width(), s.Height(), overlay.pixels, 0, 0);
    return overlay;
}

TPictureOverlay TakeColourOverlay(const TSpectrumPicture& picture, const TRect& s, TRect& frame) {
    TPictureOverlay overlay = TakeTransparentOverlay(picture, s);
    frame = WidenToCells(s);
    overlay.margins = {s.left - frame.left, frame.right - s.right, s.top - frame.top,
                       frame.bottom - s.bottom};
    overlay.cellHeight = picture.Mode.cellHeight;
    const int columns = frame.Width() / 8, rows = frame.Height() / picture.CellHeight();
    overlay.attributes.reserve(static_cast<size_t>(columns) * rows);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            overlay.attributes.push_back(
                picture.AttributeAt(frame.left / 8 + i, picture.AttributeRowOf(frame.top) + j));
    return overlay;
}

} // namespace tessera
