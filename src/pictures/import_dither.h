// The newer import methods over a whole working area: Best (per cell, the best pair of all
// 8 x 8 x 2 in linear light, dithered within the cell by the ordered or the diffused pattern,
// whichever comes closer after the eye's blur), nearest colour, error diffusion across the
// picture with one of four kernels and ordered dither, each with a per-cell pair choice.
#pragma once
#include "common/colour_image.h"
#include "model/picture.h"
#include "pictures/cell_pair.h"

#include <atomic>

namespace tessera {

struct TMethodOptions {
    TImportMethod method = TImportMethod::Best;
    // The share of each pixel's error passed on (error diffusion) or of the threshold's
    // spread (ordered), 0..1.
    float strength = 1;
    TPairRules rules;
};

// As ConvertWorkingArea for the method (which is not Classic).
bool ConvertAreaByMethod(const TColourImage& area, TColourImage& preview,
                         const TMethodOptions& options, TSpectrumPicture* output,
                         const std::atomic<bool>* cancel, std::atomic<int>* progress);

} // namespace tessera
