// The newer import methods over a whole working area: Best (per cell, the best pair of all
// 8 x 8 x 2 in linear light, dithered within the cell by the ordered or the diffused pattern,
// whichever comes closer after the eye's blur; cells of one or two rows are taken one after
// another instead, each pair chosen with the error its neighbours passed on), nearest colour, error
// diffusion across the picture with one of four kernels and ordered dither, each with a per-cell
// pair choice.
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

// The area's cells of sink.rows rows, each with a pair of the palette's colours as the rules
// allow, by the method (which is not Classic) into the sink. False when cancelled.
bool ConvertCellsByMethod(const TColourImage& area, const TCellSink& sink,
                          const TCellPalette& palette, const TMethodOptions& options,
                          const std::atomic<bool>* cancel, std::atomic<int>* progress);

} // namespace tessera
