// Small pictures of a screen for file managers: the plain rendering scaled to fit a square,
// averaged when it shrinks so that fine dither becomes a shade instead of breaking up.
#pragma once
#include "common/colour_image.h"
#include "model/picture.h"

namespace tessera {

constexpr int DefaultThumbnailSize = 256;
constexpr int MinThumbnailSize = 8;
constexpr int MaxThumbnailSize = 2048;

// The size of a width x height picture scaled to fit size x size, keeping its shape; at
// least 1 pixel a side.
struct TThumbnailSize {
    int width = 0;
    int height = 0;
};
TThumbnailSize ThumbnailSize(int width, int height, int size);

// The picture rendered plainly at ThumbnailSize. Shrinking, every thumbnail pixel is the
// average colour of the picture pixels whose positions map to it; growing, the plain
// stretch.
void RenderThumbnail(const TSpectrumPicture& picture, int size, TColourImage& thumbnail);

} // namespace tessera
