#include "tools/preview.h"

#include "model/render.h"

namespace tessera {

void DrawDottedPath(TColourImage& image, const TPixelPath& path) {
    for (size_t step = 0; step < path.size(); ++step)
        if ((step / 2) % 2 == 0)
            MarkPixel(image, path[step].x, path[step].y, BlackPen);
}

void DrawPlusMark(TColourImage& image, TPoint p) {
    for (int d = -2; d <= 2; ++d) {
        MarkPixel(image, p.x + d, p.y, BlackPen);
        if (d != 0)
            MarkPixel(image, p.x, p.y + d, BlackPen);
    }
}

} // namespace tessera
