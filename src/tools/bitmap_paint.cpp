#include "tools/bitmap_paint.h"

#include <algorithm>

namespace tessera {

void PaintStroke(TMonoBitmap& layer, const TPixelPath& path, const TPen& pen, bool paper) {
    StrokePath(path, pen, [&](int x, int y) { layer.Set(x, y, paper); });
}

void PaintSpans(TMonoBitmap& layer, const std::vector<TSpan>& spans, const TBrush& brush) {
    for (const TSpan& span : spans) {
        if (span.y < 0 || span.y >= layer.Height())
            continue;
        const int from = std::max(span.xFrom, 0), to = std::min(span.xTo, layer.Width() - 1);
        for (int x = from; x <= to; ++x)
            layer.Set(x, span.y, PatternInk(brush.pattern, x, span.y) == brush.negated);
    }
}

} // namespace tessera
