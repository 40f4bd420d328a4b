#include "tools/shape_geometry.h"

#include "tools/tool_codes.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace tessera {

namespace {

constexpr double Degree = std::numbers::pi / 180;

TPoint Polar(TPoint from, double length, double angle) {
    return {RoundEven(from.x + length * std::cos(angle)),
            RoundEven(from.y + length * std::sin(angle))};
}

double Angle(TPoint from, TPoint to) {
    return std::atan2(to.y - from.y, to.x - from.x);
}

double Length(TPoint from, TPoint to) {
    return std::hypot(to.x - from.x, to.y - from.y);
}

TShape Polygon(const std::vector<TPoint>& vertices) {
    return {ClosedPath(vertices), PolygonSpans(vertices)};
}

TShape Convex(TPixelPath outline) {
    auto inside = ConvexSpans(outline);
    return {std::move(outline), std::move(inside)};
}

std::vector<TPoint> TriangleCorners(int code, const std::vector<TPoint>& p) {
    switch (code) {
    case SymmetricalTriangleTool: {
        const double phi = 2 * Angle(p[0], p[1]) - Angle(p[0], p[2]);
        return {p[0], p[2], Polar(p[0], Length(p[0], p[2]), phi)};
    }
    case ParallelogramTool: {
        const double psi = Angle(p[0], p[2]), length = Length(p[0], p[2]);
        return {p[0], p[1], Polar(p[1], length, psi), Polar(p[0], length, psi)};
    }
    default:
        return {p[0], p[1], p[2]};
    }
}

TShape TwoPointShape(int code, TPoint p0, TPoint p1) {
    const TRect rect = OrderedRect(p0, p1);
    const double theta = Angle(p0, p1), length = Length(p0, p1);
    switch (code) {
    case LineTool:
        return {LinePath(p0, p1), {}};
    case RectangleTool:
        return Convex(RoundRectPath(rect, 0, 0));
    case EllipseTool:
        return Convex(RoundRectPath(rect, rect.Width(), rect.Height()));
    case RoundRectangleTool:
        return Convex(RoundRectPath(rect, std::abs(p0.x - p1.x) / 4, std::abs(p0.y - p1.y) / 4));
    case CentredCircleTool: {
        const int r = RoundEven(length);
        return Convex(RoundRectPath({p0.x - r, p0.y - r, p0.x + r, p0.y + r}, 2 * r, 2 * r));
    }
    case EqualTriangleTool:
        return Polygon({p0, p1, Polar(p1, length, theta - 120 * Degree)});
    case SquareTool: {
        const TPoint v = Polar({0, 0}, length, theta - 90 * Degree);
        return Polygon({p0, p1, {p1.x + v.x, p1.y + v.y}, {p0.x + v.x, p0.y + v.y}});
    }
    default:
        return {};
    }
}

} // namespace

TShape CommittedShape(int code, const std::vector<TPoint>& points) {
    if (points.empty())
        return {};
    const TPoint p0 = points[0], p1 = points.size() > 1 ? points[1] : points[0];
    switch (code) {
    case PolygonTool:
        return Polygon(points);
    case CurveTool:
        if (points.size() < 4)
            return {};
        return {BezierPath(p0, points[2], points[3], p1), {}};
    case SymmetricalTriangleTool:
    case TriangleTool:
    case ParallelogramTool:
        if (points.size() < 3)
            return {};
        return Polygon(TriangleCorners(code, points));
    default: // the two-point shapes use the last two points
        return TwoPointShape(code, points.size() > 1 ? points[points.size() - 2] : p0,
                             points.back());
    }
}

TPixelPath PreviewPath(int code, const std::vector<TPoint>& points) {
    if (points.size() < 2)
        return {};
    const TPoint p0 = points[0], p1 = points[1];
    switch (code) {
    case PolygonTool:
        return ClosedPath(points);
    case CurveTool:
        if (points.size() == 2)
            return LinePath(p0, p1);
        return BezierPath(p0, points[2], points.size() > 3 ? points[3] : points[2], p1);
    case SymmetricalTriangleTool:
    case TriangleTool:
    case ParallelogramTool:
        if (points.size() == 2)
            return LinePath(p0, p1);
        return CommittedShape(code, points).outline;
    default:
        return CommittedShape(code, points).outline;
    }
}

} // namespace tessera
