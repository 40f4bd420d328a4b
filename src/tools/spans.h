// The inside of closed shapes as horizontal runs of pixels.
#pragma once
#include "tools/pixel_path.h"

#include <vector>

namespace tessera {

// Pixels xFrom .. xTo (both included) of row y.
struct TSpan {
    int y, xFrom, xTo;
};

// A convex outline's inside: on each row, from its leftmost to its rightmost outline pixel.
std::vector<TSpan> ConvexSpans(const TPixelPath& outline);
// A polygon's inside by the even-odd rule, sampled at pixel centres.
std::vector<TSpan> PolygonSpans(const std::vector<TPoint>& vertices);

} // namespace tessera
