// Turning a floating overlay by a quarter or half turn: its pixels, its attribute grid and its
// margins turn together, so turning back restores all three (the attributes of cells shorter
// than 8 rows are sampled at each turned cell's centre instead).
#pragma once
#include "tools/picture_overlay.h"

namespace tessera {

// angle is 90 (clockwise), 180 or 270 (anticlockwise); other angles change nothing. The frame's
// size in pixels, with the overlay's cell height, gives its attribute grid; a transparent
// overlay passes withAttributes false and only its pixels turn.
void RotateOverlay(TPictureOverlay& overlay, int frameWidth, int frameHeight, int angle,
                   bool withAttributes);

} // namespace tessera
