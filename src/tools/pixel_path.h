// Ordered pixel paths: the pixels a 1-pixel pen visits along a line, a closed outline or a
// curve, in drawing order so that dash styles run along them.
#pragma once
#include "model/display_state.h"

#include <vector>

namespace tessera {

using TPixelPath = std::vector<TPoint>;

// The pixels from p up to, but not including, q; the single pixel p when both are equal.
TPixelPath LinePath(TPoint p, TPoint q);
// Appends the pixels from p up to, not including, q (nothing when equal).
void AppendLine(TPixelPath& path, TPoint p, TPoint q);
// The closed outline through the vertices: each edge stops before the next vertex, which the
// next edge starts with. One distinct vertex gives that pixel.
TPixelPath ClosedPath(const std::vector<TPoint>& vertices);
// Cubic Bezier curve from p0 to p3 with control points c1 and c2, stopping before p3 like a
// line; the single pixel p0 when all four points coincide.
TPixelPath BezierPath(TPoint p0, TPoint c1, TPoint c2, TPoint p3);
// The outline of the rectangle covering pixels left .. right - 1, top .. bottom - 1 with
// corner ellipses of cornerWidth x cornerHeight (0 for square corners; the rectangle's own
// size gives the inscribed ellipse). Empty for a rectangle without width or height.
TPixelPath RoundRectPath(const TRect& rect, int cornerWidth, int cornerHeight);

// The rectangle spanned by two points with its edges ordered.
TRect OrderedRect(TPoint a, TPoint b);

// Rounds to the nearest integer, halves to even.
int RoundEven(double v);

} // namespace tessera
