// Stroking a pixel path with a pen of width 1..16 in one of the line styles.
#pragma once
#include "tools/line_style.h"
#include "tools/pixel_path.h"

#include <functional>

namespace tessera {

constexpr int MaxPenWidth = 16;

struct TPen {
    int width = 1;
    TLineStyle style = TLineStyle::Solid;
};

using TPlot = std::function<void(int x, int y)>;

// Every pixel the pen covers: a round tip of the pen's width (square at widths 1 and 2)
// stamped on each path pixel whose dash is on. Round tips give round caps and joins.
// Wide pens plot pixels more than once, so they only ever set ink or paper; 1-pixel pens
// plot each path pixel once, which inverting markers rely on.
void StrokePath(const TPixelPath& path, const TPen& pen, const TPlot& plot);

} // namespace tessera
