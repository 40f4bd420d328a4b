// The six pen styles of the line style palette and their dash patterns.
#pragma once
#include <span>

namespace tessera {

enum class TLineStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };

constexpr int LineStyleCount = 6;

// Alternating run lengths in path pixels, starting with a drawn run; empty for solid.
// Dash 6 on / 3 off and dot 1 on / 2 off keep dashes clearly longer than dots at 1 pixel
// width and stay readable at zoom 1; the combined styles reuse both.
std::span<const int> DashPattern(TLineStyle style);

// Whether the pixel at index step of a path is drawn in this style.
bool DashOn(TLineStyle style, int step);

} // namespace tessera
