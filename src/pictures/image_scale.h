// Plain stretching of colour images: every target pixel takes the source pixel its position
// maps to, without smoothing, as imports and exports need it.
#pragma once
#include "common/colour_image.h"

#include <functional>

namespace tessera {

// Work done on each target row as soon as it is stretched, while it is still in the cache:
// finish(row, width) may change the row's pixels, each by its own value alone.
using TRowFinish = std::function<void(uint32_t* row, int width)>;

// out becomes width x height; an empty source or size gives an empty image. The rows are
// shared among the cores.
void StretchPlain(const TColourImage& source, int width, int height, TColourImage& out,
                  const TRowFinish& finish = {});

} // namespace tessera
