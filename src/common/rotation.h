// Quarter and half turns of bitmaps, in place; used by overlay rotation and rotated text.
#pragma once
#include "common/colour_image.h"
#include "common/mono_bitmap.h"

namespace tessera {

// Clockwise: the pixel at (x, y) lands at (height - 1 - y, x); width and height swap.
void RotateBitmap90(TMonoBitmap& bitmap);
void RotateBitmap90(TColourImage& image);
// Anticlockwise: (x, y) lands at (y, width - 1 - x); width and height swap.
void RotateBitmap270(TMonoBitmap& bitmap);
void RotateBitmap270(TColourImage& image);
// (x, y) lands at (width - 1 - x, height - 1 - y).
void RotateBitmap180(TMonoBitmap& bitmap);
void RotateBitmap180(TColourImage& image);

} // namespace tessera
