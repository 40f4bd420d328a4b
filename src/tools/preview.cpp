#include "tools/preview.h"

#include "model/render.h"

namespace tessera {

void DrawDottedPath(TDisplayRegion& display, const TPixelPath& path) {
    for (size_t step = 0; step < path.size(); ++step)
        if ((step / 2) % 2 == 0)
            MarkPixel(display, path[step].x, path[step].y, BlackPen);
}

void DrawPlusMark(TDisplayRegion& display, TPoint p) {
    for (int d = -2; d <= 2; ++d) {
        MarkPixel(display, p.x + d, p.y, BlackPen);
        if (d != 0)
            MarkPixel(display, p.x, p.y + d, BlackPen);
    }
}

} // namespace tessera
