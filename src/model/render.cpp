#include "model/render.h"

#include "model/palette.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tessera {

namespace {

constexpr uint8_t GridAttributeEven = 0x38;
constexpr uint8_t GridAttributeOdd = 0x78;

uint8_t ShownAttribute(uint8_t a, int cx, int cy, int rows, const TDisplayState& display,
                       bool plain) {
    if (plain)
        return a;
    if (display.colourGrid)
        return ((rows - 1 - cy) + cx) % 2 == 0 ? GridAttributeEven : GridAttributeOdd;
    return display.coloursOn ? a : DefaultAttribute;
}

// The cells whose colours a render converts: those the visible area touches, or all.
TRect ConvertedCells(const TSpectrumPicture& picture, const TDisplayState& display, bool plain) {
    const TRect all{0, 0, picture.Columns(), picture.Rows()};
    const TRect& area = display.visibleArea;
    if (plain || area.Width() <= 0 || area.Height() <= 0)
        return all;
    return {std::clamp(area.left / 8, 0, all.right), std::clamp(area.top / 8, 0, all.bottom),
            std::clamp((area.right + 7) / 8, 0, all.right),
            std::clamp((area.bottom + 7) / 8, 0, all.bottom)};
}

void ConvertColours(const TSpectrumPicture& picture, const TDisplayState& display, bool plain,
                    TColourImage& image) {
    const int rows = picture.Rows();
    const TRect cells = ConvertedCells(picture, display, plain);
    std::vector<uint32_t> ink(picture.Columns()), paper(picture.Columns());
    for (int cy = cells.top; cy < cells.bottom; ++cy) {
        // Colours are worked out once per cell row and reused for its eight pixel rows.
        for (int cx = cells.left; cx < cells.right; ++cx) {
            const uint8_t a =
                ShownAttribute(picture.AttributeAt(cx, cy), cx, cy, rows, display, plain);
            int i = InkOf(a), p = PaperOf(a);
            if (!plain && display.flashPhase && FlashOf(a))
                std::swap(i, p);
            ink[cx] = PaletteColour(BrightOf(a), i);
            paper[cx] = PaletteColour(BrightOf(a), p);
        }
        for (int y = cy * 8; y < cy * 8 + 8; ++y) {
            const uint8_t* bits = picture.Pixels.Row(y);
            uint32_t* out = image.Row(y) + cells.left * 8;
            for (int cx = cells.left; cx < cells.right; ++cx) {
                const uint8_t b = bits[cx];
                const uint32_t in = ink[cx], pa = paper[cx];
                for (int k = 0; k < 8; ++k)
                    out[k] = (b & (0x80 >> k)) ? pa : in;
                out += 8;
            }
        }
    }
}

void InvertCell(TColourImage& image, int cx, int cy) {
    for (int y = cy * 8; y < cy * 8 + 8; ++y)
        for (int x = cx * 8; x < cx * 8 + 8; ++x)
            MarkPixel(image, x, y, BlackPen);
}

} // namespace

std::vector<int> StretchSources(int count, int size) {
    std::vector<int> sources(count);
    for (int i = 0; i < count; ++i)
        sources[i] = static_cast<int>(static_cast<int64_t>(i) * size / count);
    return sources;
}

void RenderPlainStretched(const TSpectrumPicture& picture, int width, int height,
                          TColourImage& image) {
    if (picture.Width() <= 0 || picture.Height() <= 0 || width <= 0 || height <= 0) {
        image.Resize(0, 0);
        return;
    }
    image.Resize(width, height);
    const std::vector<int> columns = StretchSources(width, picture.Width());
    const std::vector<int> rows = StretchSources(height, picture.Height());
    std::vector<uint32_t> ink(picture.Columns()), paper(picture.Columns());
    int cellRow = -1;
    for (int y = 0; y < height; ++y) {
        const int sy = rows[y];
        if (sy / 8 != cellRow) {
            cellRow = sy / 8;
            for (int cx = 0; cx < picture.Columns(); ++cx) {
                const uint8_t a = picture.AttributeAt(cx, cellRow);
                ink[cx] = PaletteColour(BrightOf(a), InkOf(a));
                paper[cx] = PaletteColour(BrightOf(a), PaperOf(a));
            }
        }
        const uint8_t* bits = picture.Pixels.Row(sy);
        uint32_t* out = image.Row(y);
        for (int x = 0; x < width; ++x) {
            const int sx = columns[x];
            out[x] = (bits[sx >> 3] & (0x80 >> (sx & 7))) ? paper[sx >> 3] : ink[sx >> 3];
        }
    }
}

void RenderPicture(const TSpectrumPicture& picture, const TDisplayState& display, bool plain,
                   bool isCharacterSet, bool showCursorCross, const TRenderHooks& hooks,
                   TColourImage& image) {
    if (image.Width() != picture.Width() || image.Height() != picture.Height())
        image.Resize(picture.Width(), picture.Height());
    ConvertColours(picture, display, plain, image);
    if (plain)
        return;
    if (display.showPictureLimits) {
        const bool fewColours = display.displayDepthLevel >= 1 && display.displayDepthLevel <= 3;
        DrawMarkerRect(image, {0, 0, picture.Width(), picture.Height()},
                       fewColours ? BlackPen : GreyPen, true);
    }
    const int code = display.highlightedCharacter;
    if (isCharacterSet && code >= 0 && code <= 255)
        InvertCell(image, code % 16, code / 16);
    if (hooks.drawFrames)
        hooks.drawFrames(image);
    if (hooks.drawToolPreview)
        hooks.drawToolPreview(image);
    if (showCursorCross && display.cursorCross.x >= 0 && display.cursorCross.y >= 0)
        DrawCursorCross(image, display.cursorCross);
}

void MarkPixel(TColourImage& image, int x, int y, uint32_t pen) {
    if (image.Contains(x, y)) {
        uint32_t& p = image.Row(y)[x];
        p = MixPen(pen, p);
    }
}

void DrawMarkerRect(TColourImage& image, const TRect& rect, uint32_t pen, bool dotted) {
    const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
    if (r < l || b < t)
        return;
    int step = 0;
    auto mark = [&](int x, int y) {
        if (!dotted || (step / 2) % 2 == 0)
            MarkPixel(image, x, y, pen);
        ++step;
    };
    // Clockwise from the top-left corner, every perimeter pixel once.
    for (int x = l; x <= r; ++x)
        mark(x, t);
    for (int y = t + 1; y <= b; ++y)
        mark(r, y);
    if (b > t)
        for (int x = r - 1; x >= l; --x)
            mark(x, b);
    if (r > l)
        for (int y = b - 1; y > t; --y)
            mark(l, y);
}

void DrawCursorCross(TColourImage& image, TPoint at) {
    for (int x = at.x - 2; x <= at.x + 2; ++x)
        MarkPixel(image, x, at.y, BlackPen);
    for (int y = at.y - 2; y <= at.y + 2; ++y)
        MarkPixel(image, at.x, y, BlackPen);
}

void ScaleDisplayRegion(const TColourImage& display, int zoom, int x, int y, int w, int h,
                        TColourImage& out) {
    zoom = std::max(1, zoom);
    out.Resize(w, h);
    const int zoomedWidth = display.Width() * zoom, zoomedHeight = display.Height() * zoom;
    const int x0 = std::max(0, x), x1 = std::min(x + w, zoomedWidth);
    int previousSourceRow = -1;
    uint32_t* previousRow = nullptr;
    for (int j = 0; j < h; ++j) {
        const int py = y + j;
        if (py < 0 || py >= zoomedHeight || x1 <= x0)
            continue;
        uint32_t* target = out.Row(j);
        const int sourceRow = py / zoom;
        if (sourceRow == previousSourceRow) {
            std::memcpy(target, previousRow, sizeof(uint32_t) * static_cast<size_t>(w));
            continue;
        }
        const uint32_t* source = display.Row(sourceRow);
        for (int px = x0; px < x1; ++px)
            target[px - x] = source[px / zoom];
        previousSourceRow = sourceRow;
        previousRow = target;
    }
}

} // namespace tessera
