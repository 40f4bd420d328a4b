// The bytes of a picture as a program uses them: pixel bytes (ink bits set) in the chosen
// order, the mask and the attributes where the options put them.
#pragma once
#include "common/mono_bitmap.h"
#include "pictures/code_export_options.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tessera {

struct TCodeBytes {
    std::vector<uint8_t> data;       // pixels with the mask and attributes placed with them
    std::vector<uint8_t> attributes; // the separate attribute file; empty unless Separate
};

// The length of TCodeBytes::data for a layer of width x height in cells of cellLines rows.
size_t CodeDataSize(const TCodeExportOptions& options, int width, int height, int cellLines = 8);

// The options must have passed CheckCodeExport for this layer's size; attributes holds one
// byte per 8 x cellLines cell, row by row; in cell order each cell's cellLines bytes go
// together, followed by its attribute when interleaved.
TCodeBytes LayoutCodeBytes(const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                           int cellLines, const TCodeExportOptions& options);

} // namespace tessera
