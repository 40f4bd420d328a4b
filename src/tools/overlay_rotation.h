// Turning a floating overlay by a quarter or half turn: its pixels, its attribute grid and its
// margins turn together, so turning back restores all three.
#pragma once
#include "tools/picture_overlay.h"

namespace tessera {

// angle is 90 (clockwise), 180 or 270 (anticlockwise); other angles change nothing. columns and
// rows give the attribute grid (frame width and height div 8); a transparent overlay passes
// withAttributes false and only its pixels turn.
void RotateOverlay(TPictureOverlay& overlay, int columns, int rows, int angle, bool withAttributes);

} // namespace tessera
