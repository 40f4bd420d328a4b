// What the shape tools draw, worked out from the tool point list: the outline as a pixel
// path and, for closed shapes, the inside.
#pragma once
#include "tools/pixel_path.h"
#include "tools/spans.h"

#include <vector>

namespace tessera {

struct TShape {
    TPixelPath outline;
    std::vector<TSpan> inside; // empty for the line and the curve
};

// The finished shape of a shape tool (the line, curve, ellipse, circle, rectangles, square,
// triangles, parallelogram and polygon) from its points.
TShape CommittedShape(int code, const std::vector<TPoint>& points);
// The rubber-band outline while the points are still being collected.
TPixelPath PreviewPath(int code, const std::vector<TPoint>& points);

} // namespace tessera
