#include "tools/roll_step.h"

#include "tools/area_target.h"
#include "tools/drawing_colours.h"

#include <vector>

namespace tessera {

namespace {

// Moves a line of n values (read by get, written by set) one place towards the start when
// forward, towards the end otherwise; the freed place gets the value pushed out (rolling) or
// fill (scrolling).
template <typename T, typename Get, typename Set>
void ShiftLine(int n, bool forward, bool rolling, T fill, Get get, Set set) {
    if (n <= 0)
        return;
    if (forward) {
        const T out = get(0);
        for (int i = 0; i + 1 < n; ++i)
            set(i, get(i + 1));
        set(n - 1, rolling ? out : fill);
    } else {
        const T out = get(n - 1);
        for (int i = n - 1; i > 0; --i)
            set(i, get(i - 1));
        set(0, rolling ? out : fill);
    }
}

// One pixel along one axis; dy != 0 moves vertically, else horizontally.
void MovePixels(const TPixelTarget& t, int dx, int dy, bool rolling) {
    TMonoBitmap& bits = *t.pixels;
    const TRect& r = t.rect;
    if (dy != 0) {
        for (int x = r.left; x < r.right; ++x)
            ShiftLine<bool>(
                r.Height(), dy < 0, rolling, true, [&](int i) { return bits.Get(x, r.top + i); },
                [&](int i, bool v) { bits.Set(x, r.top + i, v); });
    } else if (dx != 0) {
        for (int y = r.top; y < r.bottom; ++y)
            ShiftLine<bool>(
                r.Width(), dx < 0, rolling, true, [&](int i) { return bits.Get(r.left + i, y); },
                [&](int i, bool v) { bits.Set(r.left + i, y, v); });
    }
}

void MoveCells(const TAttributeTarget& t, int dx, int dy, bool rolling, uint8_t fill) {
    if (t.Empty())
        return;
    // A range one cell deep does not move along that axis.
    if (dy != 0 && t.cy1 > t.cy0) {
        for (int cx = t.cx0; cx <= t.cx1; ++cx)
            ShiftLine<uint8_t>(
                t.cy1 - t.cy0 + 1, dy < 0, rolling, fill,
                [&](int i) { return t.At(cx, t.cy0 + i); },
                [&](int i, uint8_t v) { t.At(cx, t.cy0 + i) = v; });
    } else if (dx != 0 && dy == 0 && t.cx1 > t.cx0) {
        for (int cy = t.cy0; cy <= t.cy1; ++cy)
            ShiftLine<uint8_t>(
                t.cx1 - t.cx0 + 1, dx < 0, rolling, fill,
                [&](int i) { return t.At(t.cx0 + i, cy); },
                [&](int i, uint8_t v) { t.At(t.cx0 + i, cy) = v; });
    }
}

// Moves by a pixel at a time: rows rows down or up, columns columns across (either order
// gives the same result).
void MovePixelsBy(const TPixelTarget& t, TRollDirection d, int rows, int columns, bool rolling) {
    for (int i = 0; i < rows; ++i)
        MovePixels(t, 0, d.dy, rolling);
    for (int i = 0; i < columns; ++i)
        MovePixels(t, d.dx, 0, rolling);
}

} // namespace

void RollStep(TDocument& document, TRollDirection direction, const TRollSettings& settings) {
    if (!settings.pixels && !settings.colours)
        return;
    if (direction.dx == 0 && direction.dy == 0)
        return;
    TEdit edit = document.BeginEdit(settings.scrolling ? "Scroll" : "Roll");
    const bool rolling = !settings.scrolling;
    const TAttributeTarget cells = AttributeTarget(edit);
    // With the colours, pixels move a whole 8 x N cell at a time.
    if (settings.pixels)
        MovePixelsBy(PixelTarget(edit), direction, settings.colours ? cells.cellLines : 1,
                     settings.colours ? 8 : 1, rolling);
    if (settings.colours) {
        const uint8_t fill = CurrentAttribute(document.drawing.colours);
        MoveCells(cells, 0, direction.dy, rolling, fill);
        MoveCells(cells, direction.dx, 0, rolling, fill);
    }
}

} // namespace tessera
