#include "tools/overlay_rotation.h"

#include "common/rotation.h"

namespace tessera {

namespace {

// The attributes of a frame of width x height pixels turned like RotateBitmap90/180/270 turn
// pixels. Each turned cell takes the attribute under its centre, so cells that are not square
// (8 x N) still land where their pixels went.
std::vector<uint8_t> RotateAttributes(const std::vector<uint8_t>& grid, int width, int height,
                                      int lines, int angle) {
    const int columns = width / 8;
    const bool swap = angle != 180;
    const int newWidth = swap ? height : width, newHeight = swap ? width : height;
    const int newColumns = newWidth / 8, newRows = newHeight / lines;
    std::vector<uint8_t> turned(static_cast<size_t>(newColumns) * newRows, 0);
    for (int j = 0; j < newRows; ++j)
        for (int i = 0; i < newColumns; ++i) {
            const int nx = i * 8 + 4, ny = j * lines + lines / 2;
            int x = 0, y = 0;
            if (angle == 90) {
                x = ny;
                y = height - 1 - nx;
            } else if (angle == 270) {
                x = width - 1 - ny;
                y = nx;
            } else {
                x = width - 1 - nx;
                y = height - 1 - ny;
            }
            const size_t from = static_cast<size_t>(y / lines) * columns + x / 8;
            if (x >= 0 && y >= 0 && from < grid.size())
                turned[static_cast<size_t>(j) * newColumns + i] = grid[from];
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

void RotateOverlay(TPictureOverlay& overlay, int frameWidth, int frameHeight, int angle,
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
    overlay.attributes = RotateAttributes(overlay.attributes, frameWidth, frameHeight,
                                          CellLines(overlay.cellHeight), angle);
    overlay.margins = RotateMargins(overlay.margins, angle);
}

} // namespace tessera
