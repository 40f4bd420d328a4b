#include "tools/overlay_rotation.h"

#include "common/rotation.h"

namespace tessera {

namespace {

// The attribute grid turned like RotateBitmap90/180/270 turn pixels.
std::vector<uint8_t> RotateGrid(const std::vector<uint8_t>& grid, int columns, int rows,
                                int angle) {
    std::vector<uint8_t> turned(grid.size(), 0);
    const bool swap = angle != 180;
    const int newColumns = swap ? rows : columns;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
            const size_t from = static_cast<size_t>(y) * columns + x;
            if (from >= grid.size())
                continue;
            int nx = 0, ny = 0;
            if (angle == 90) {
                nx = rows - 1 - y;
                ny = x;
            } else if (angle == 270) {
                nx = y;
                ny = columns - 1 - x;
            } else {
                nx = columns - 1 - x;
                ny = rows - 1 - y;
            }
            turned[static_cast<size_t>(ny) * newColumns + nx] = grid[from];
        }
    return turned;
}

TOverlayMargins RotateMargins(const TOverlayMargins& m, int angle) {
    if (angle == 90)
        return {.left = m.bottom, .right = m.top, .top = m.left, .bottom = m.right};
    if (angle == 270)
        return {.left = m.top, .right = m.bottom, .top = m.right, .bottom = m.left};
    return {.left = m.right, .right = m.left, .top = m.bottom, .bottom = m.top};
}

} // namespace

void RotateOverlay(TPictureOverlay& overlay, int columns, int rows, int angle,
                   bool withAttributes) {
    if (angle != 90 && angle != 180 && angle != 270)
        return;
    if (angle == 90)
        RotateBitmap90(overlay.pixels);
    else if (angle == 180)
        RotateBitmap180(overlay.pixels);
    else
        RotateBitmap270(overlay.pixels);
    if (!withAttributes)
        return;
    overlay.attributes = RotateGrid(overlay.attributes, columns, rows, angle);
    overlay.margins = RotateMargins(overlay.margins, angle);
}

} // namespace tessera
