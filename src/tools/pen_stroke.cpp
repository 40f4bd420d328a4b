#include "tools/pen_stroke.h"

#include <algorithm>
#include <array>

namespace tessera {

namespace {

struct TTipRow {
    int dy, dxFrom, dxTo;
};

// The rows of a round tip of width w, centred between pixels for even widths.
std::vector<TTipRow> MakeTip(int w) {
    std::vector<TTipRow> rows;
    const int lo = -(w - 1) / 2, hi = lo + w - 1;
    const double centre = (lo + hi) / 2.0, r2 = w * w / 4.0 + w / 4.0;
    for (int dy = lo; dy <= hi; ++dy) {
        int from = hi + 1, to = lo - 1;
        for (int dx = lo; dx <= hi; ++dx)
            if (w <= 2 || (dx - centre) * (dx - centre) + (dy - centre) * (dy - centre) <= r2) {
                from = std::min(from, dx);
                to = std::max(to, dx);
            }
        if (from <= to)
            rows.push_back({dy, from, to});
    }
    return rows;
}

const std::vector<TTipRow>& Tip(int w) {
    static const auto tips = [] {
        std::array<std::vector<TTipRow>, MaxPenWidth + 1> all;
        for (int i = 1; i <= MaxPenWidth; ++i)
            all[i] = MakeTip(i);
        return all;
    }();
    return tips[std::clamp(w, 1, MaxPenWidth)];
}

} // namespace

void StrokePath(const TPixelPath& path, const TPen& pen, const TPlot& plot) {
    const auto& tip = Tip(pen.width);
    for (size_t step = 0; step < path.size(); ++step) {
        if (!DashOn(pen.style, static_cast<int>(step)))
            continue;
        const TPoint p = path[step];
        for (const TTipRow& row : tip)
            for (int dx = row.dxFrom; dx <= row.dxTo; ++dx)
                plot(p.x + dx, p.y + row.dy);
    }
}

} // namespace tessera
