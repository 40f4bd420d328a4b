#include "tools/spans.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

namespace tessera {

std::vector<TSpan> ConvexSpans(const TPixelPath& outline) {
    std::map<int, std::pair<int, int>> rows;
    for (const TPoint& p : outline) {
        auto [it, added] = rows.try_emplace(p.y, p.x, p.x);
        it->second.first = std::min(it->second.first, p.x);
        it->second.second = std::max(it->second.second, p.x);
    }
    std::vector<TSpan> spans;
    for (const auto& [y, range] : rows)
        spans.push_back({y, range.first, range.second});
    return spans;
}

std::vector<TSpan> PolygonSpans(const std::vector<TPoint>& vertices) {
    std::vector<TSpan> spans;
    if (vertices.size() < 3)
        return spans;
    int top = INT_MAX, bottom = INT_MIN;
    for (const TPoint& v : vertices) {
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
    }
    std::vector<double> crossings;
    for (int y = top; y <= bottom; ++y) {
        const double sy = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < vertices.size(); ++i) {
            const TPoint a = vertices[i], b = vertices[(i + 1) % vertices.size()];
            // Edge centres: a vertex pixel's centre lies at (x + 0.5, y + 0.5).
            if ((a.y + 0.5 <= sy) != (b.y + 0.5 <= sy)) {
                const double t = (sy - (a.y + 0.5)) / (b.y - a.y);
                crossings.push_back(a.x + 0.5 + t * (b.x - a.x));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int from = static_cast<int>(std::ceil(crossings[i] - 0.5));
            const int to = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
            if (from <= to)
                spans.push_back({y, from, to});
        }
    }
    return spans;
}

} // namespace tessera
