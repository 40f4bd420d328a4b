#include "model/render.h"

#include "model/cell_colours.h"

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

// The part of the source that area touches: byte columns across, pixel rows down, widened to
// whole 8 x 8 blocks (which hold whole cells at every cell height).
TRect SourceCells(const TRenderSource& source, const TRect& area) {
    const TRect touched = CellsTouched(area, source.width, source.height);
    const int ox = source.origin.x / 8, oy = source.origin.y;
    return {std::max(touched.left / 8, ox), std::max(touched.top, oy),
            std::min(touched.right / 8, ox + source.cells.Columns()),
            std::min(touched.bottom, oy + source.cells.Height())};
}

void ConvertColours(const TRenderSource& source, const TDisplayState& display, bool plain,
                    const TRect& cells, TDisplayRegion& region) {
    const TSpectrumPicture& picture = source.cells;
    const int cellHeight = picture.CellHeight();
    const int rows = source.height / cellHeight;
    const int ox = source.origin.x / 8, oy = source.origin.y;
    const bool flashPhase = !plain && display.flashPhase;
    std::vector<uint32_t> ink(cells.Width()), paper(cells.Width());
    int colourRow = -1;
    for (int y = cells.top; y < cells.bottom; ++y) {
        // Colours are worked out once per cell row and reused for its pixel rows.
        const int cy = y / cellHeight;
        if (cy != colourRow) {
            colourRow = cy;
            for (int i = 0; i < cells.Width(); ++i) {
                const int cx = cells.left + i;
                const uint8_t a =
                    ShownAttribute(picture.AttributeAt(cx - ox, (y - oy) / cellHeight), cx, cy,
                                   rows, display, plain);
                const TCellColours c = CellColours(a, picture.Mode, picture.Palette, flashPhase);
                ink[i] = c.ink;
                paper[i] = c.paper;
            }
        }
        const uint8_t* bits = picture.Pixels.Row(y - oy) + (cells.left - ox);
        uint32_t* out = region.Pixel(cells.left * 8, y);
        for (int i = 0; i < cells.Width(); ++i) {
            const uint8_t b = bits[i];
            const uint32_t in = ink[i], pa = paper[i];
            for (int k = 0; k < 8; ++k)
                out[k] = (b & (0x80 >> k)) ? pa : in;
            out += 8;
        }
    }
}

void InvertCell(TDisplayRegion& region, int cx, int cy) {
    for (int y = cy * 8; y < cy * 8 + 8; ++y)
        for (int x = cx * 8; x < cx * 8 + 8; ++x)
            MarkPixel(region, x, y, BlackPen);
}

void MarkPixel(TColourImage& image, int x, int y, uint32_t pen) {
    if (image.Contains(x, y)) {
        uint32_t& p = image.Row(y)[x];
        p = MixPen(pen, p);
    }
}

template <typename Target>
void MarkRect(Target& target, const TRect& rect, uint32_t pen, TMarkerLine line) {
    const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
    if (r < l || b < t)
        return;
    int step = 0;
    auto mark = [&](int x, int y) {
        if (line == TMarkerLine::Solid || (step / 2) % 2 == 0)
            MarkPixel(target, x, y, pen);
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
        if (picture.AttributeRowOf(sy) != cellRow) {
            cellRow = picture.AttributeRowOf(sy);
            for (int cx = 0; cx < picture.Columns(); ++cx) {
                const TCellColours c =
                    CellColours(picture.AttributeAt(cx, cellRow), picture.Mode, picture.Palette);
                ink[cx] = c.ink;
                paper[cx] = c.paper;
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

TRenderSource WholePicture(const TSpectrumPicture& picture) {
    return {picture, {0, 0}, picture.Width(), picture.Height()};
}

TRect CellsTouched(const TRect& area, int width, int height) {
    const auto down = [](int v, int limit) { return std::clamp(v, 0, limit) / 8 * 8; };
    const auto up = [](int v, int limit) { return (std::clamp(v, 0, limit) + 7) / 8 * 8; };
    if (area.Width() <= 0 || area.Height() <= 0)
        return {};
    const TRect cells{down(area.left, width), down(area.top, height), up(area.right, width),
                      up(area.bottom, height)};
    return cells.Width() > 0 && cells.Height() > 0 ? cells : TRect{};
}

TSpectrumPicture CopyCells(const TSpectrumPicture& picture, const TRect& cells) {
    TSpectrumPicture part;
    if (!part.NewPicture(cells.Width(), cells.Height(), picture.Mode))
        return part;
    part.Palette = picture.Palette;
    const int firstByte = cells.left / 8, columns = part.Columns();
    for (int y = 0; y < part.Height(); ++y)
        std::memcpy(part.Pixels.Row(y), picture.Pixels.Row(cells.top + y) + firstByte,
                    static_cast<size_t>(columns));
    for (int cy = 0; cy < part.Rows(); ++cy)
        for (int cx = 0; cx < columns; ++cx)
            part.SetAttributeAt(
                cx, cy,
                picture.AttributeAt(firstByte + cx, picture.AttributeRowOf(cells.top) + cy));
    return part;
}

void RenderRegion(const TRenderSource& source, const TDisplayState& display,
                  const TRenderOptions& options, const TRenderHooks& hooks, const TRect& area,
                  TDisplayRegion& region) {
    const TRect cells = SourceCells(source, area);
    region.Reset({cells.left * 8, cells.top, cells.right * 8, cells.bottom});
    if (region.Empty())
        return;
    ConvertColours(source, display, options.plain, cells, region);
    if (options.plain)
        return;
    if (display.showPictureLimits) {
        const bool fewColours = display.displayDepthLevel >= 1 && display.displayDepthLevel <= 3;
        DrawMarkerRect(region, {0, 0, source.width, source.height}, fewColours ? BlackPen : GreyPen,
                       TMarkerLine::Dotted);
    }
    const int code = display.highlightedCharacter;
    if (options.characterSet && code >= 0 && code <= 255)
        InvertCell(region, code % 16, code / 16);
    if (hooks.drawFrames)
        hooks.drawFrames(region);
    if (hooks.drawToolPreview)
        hooks.drawToolPreview(region);
    if (options.cursorCross && display.cursorCross.x >= 0 && display.cursorCross.y >= 0)
        DrawCursorCross(region, display.cursorCross);
}

void RenderPicture(const TSpectrumPicture& picture, const TDisplayState& display,
                   const TRenderOptions& options, const TRenderHooks& hooks, TColourImage& image) {
    TDisplayRegion region;
    RenderRegion(WholePicture(picture), display, options, hooks,
                 {0, 0, picture.Width(), picture.Height()}, region);
    image = region.TakePixels();
}

void MarkPixel(TDisplayRegion& display, int x, int y, uint32_t pen) {
    if (display.Contains(x, y)) {
        uint32_t* p = display.Pixel(x, y);
        *p = MixPen(pen, *p);
    }
}

void DrawMarkerRect(TDisplayRegion& display, const TRect& rect, uint32_t pen, TMarkerLine line) {
    MarkRect(display, rect, pen, line);
}

void DrawMarkerRect(TColourImage& image, const TRect& rect, uint32_t pen, TMarkerLine line) {
    MarkRect(image, rect, pen, line);
}

void DrawCursorCross(TDisplayRegion& display, TPoint at) {
    for (int x = at.x - 2; x <= at.x + 2; ++x)
        MarkPixel(display, x, at.y, BlackPen);
    for (int y = at.y - 2; y <= at.y + 2; ++y)
        MarkPixel(display, at.x, y, BlackPen);
}

void ScaleDisplayRegion(const TDisplayRegion& display, int zoom, int x, int y, int w, int h,
                        TColourImage& out) {
    zoom = std::max(1, zoom);
    out.Resize(w, h);
    const TRect& area = display.Area();
    const int x0 = std::max(x, area.left * zoom), x1 = std::min(x + w, area.right * zoom);
    int previousSourceRow = -1;
    uint32_t* previousRow = nullptr;
    for (int j = 0; j < h; ++j) {
        const int py = y + j;
        if (py < area.top * zoom || py >= area.bottom * zoom || x1 <= x0)
            continue;
        uint32_t* target = out.Row(j);
        const int sourceRow = py / zoom;
        if (sourceRow == previousSourceRow) {
            std::memcpy(target, previousRow, sizeof(uint32_t) * static_cast<size_t>(w));
            continue;
        }
        const uint32_t* source = display.Pixel(area.left, sourceRow);
        for (int px = x0; px < x1; ++px)
            target[px - x] = source[px / zoom - area.left];
        previousSourceRow = sourceRow;
        previousRow = target;
    }
}

} // namespace tessera
