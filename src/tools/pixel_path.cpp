#include "tools/pixel_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessera {

int RoundEven(double v) {
    return static_cast<int>(std::nearbyint(v)); // default rounding mode: halves to even
}

void AppendLine(TPixelPath& path, TPoint p, TPoint q) {
    int x = p.x, y = p.y;
    const int dx = std::abs(q.x - x), dy = -std::abs(q.y - y);
    const int sx = x < q.x ? 1 : -1, sy = y < q.y ? 1 : -1;
    int error = dx + dy;
    while (x != q.x || y != q.y) {
        path.push_back({x, y});
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
}

TPixelPath LinePath(TPoint p, TPoint q) {
    TPixelPath path;
    if (p == q)
        path.push_back(p);
    else
        AppendLine(path, p, q);
    return path;
}

TPixelPath ClosedPath(const std::vector<TPoint>& vertices) {
    TPixelPath path;
    for (size_t i = 0; i < vertices.size(); ++i)
        AppendLine(path, vertices[i], vertices[(i + 1) % vertices.size()]);
    if (path.empty() && !vertices.empty())
        path.push_back(vertices.front());
    return path;
}

namespace {

// Joins sampled points into a connected path, each step a line to the next distinct point.
TPixelPath JoinSamples(const std::vector<TPoint>& samples, bool closed) {
    TPixelPath path;
    for (size_t i = 0; i + 1 < samples.size(); ++i)
        AppendLine(path, samples[i], samples[i + 1]);
    if (closed && !samples.empty())
        AppendLine(path, samples.back(), samples.front());
    if (path.empty() && !samples.empty())
        path.push_back(samples.front());
    return path;
}

double Distance(TPoint a, TPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

TPixelPath BezierPath(TPoint p0, TPoint c1, TPoint c2, TPoint p3) {
    const double length = Distance(p0, c1) + Distance(c1, c2) + Distance(c2, p3);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / 2)));
    std::vector<TPoint> samples;
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps, u = 1 - t;
        const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        samples.push_back({RoundEven(a * p0.x + b * c1.x + c * c2.x + d * p3.x),
                           RoundEven(a * p0.y + b * c1.y + c * c2.y + d * p3.y)});
    }
    return JoinSamples(samples, false);
}

TPixelPath RoundRectPath(const TRect& rect, int cornerWidth, int cornerHeight) {
    const int w = rect.Width(), h = rect.Height();
    if (w <= 0 || h <= 0)
        return {};
    // Corner arcs on the pixel centres of the covered area, radii half the corner size.
    const double rx = std::clamp(cornerWidth, 1, w) / 2.0 - 0.5;
    const double ry = std::clamp(cornerHeight, 1, h) / 2.0 - 0.5;
    const double left = rect.left + rx, right = rect.right - 1 - rx;
    const double top = rect.top + ry, bottom = rect.bottom - 1 - ry;
    const int arcSteps = std::max(1, static_cast<int>(std::ceil((rx + ry) * 2)));
    struct TCorner {
        double cx, cy, startAngle;
    };
    const TCorner corners[] = {{left, top, std::numbers::pi},
                               {right, top, 1.5 * std::numbers::pi},
                               {right, bottom, 0},
                               {left, bottom, 0.5 * std::numbers::pi}};
    std::vector<TPoint> samples;
    for (const TCorner& corner : corners)
        for (int i = 0; i <= arcSteps; ++i) {
            const double angle = corner.startAngle + (std::numbers::pi / 2) * i / arcSteps;
            const TPoint p{RoundEven(corner.cx + rx * std::cos(angle)),
                           RoundEven(corner.cy + ry * std::sin(angle))};
            if (samples.empty() || !(samples.back() == p))
                samples.push_back(p);
        }
    while (samples.size() > 1 && samples.back() == samples.front())
        samples.pop_back();
    return JoinSamples(samples, true);
}

TRect OrderedRect(TPoint a, TPoint b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

} // namespace tessera
