// Import conversion in every screen mode: the standard colours in cells of 8 x 8, 8 x 4, 8 x 2
// or 8 x 1 pixels, ULAplus (a palette chosen for the picture, then 8 x 8 cells) and Timex
// hi-res (512 x 192, one ink and its complement as paper for the whole picture).
#pragma once
#include "common/colour_image.h"
#include "common/mono_bitmap.h"
#include "pictures/import_method.h"
#include "pictures/import_ulaplus.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tessera {

enum class TImportModeKind { Standard, Ulaplus, TimexHires };

struct TImportMode {
    TImportModeKind kind = TImportModeKind::Standard;
    // Pixel rows per attribute: 8, 4, 2 or 1 (standard colours only).
    int cellHeight = 8;
    bool operator==(const TImportMode&) const = default;
};

constexpr int TimexHiresWidth = 512;
constexpr int TimexHiresHeight = 192;

// The command line's names: 8x8, 8x4, 8x2, 8x1, ulaplus, timex-hires.
std::optional<TImportMode> ImportModeFromName(std::string_view name);
std::string_view ImportModeName(const TImportMode& mode);

// A converted picture in its mode, in plain form.
struct TModePicture {
    TImportMode mode;
    // 0 = ink, 1 = paper, as a picture's pixel layer.
    TMonoBitmap pixels;
    // One per cell of 8 x cellHeight, row by row: Width / 8 x Height / cellHeight bytes. Empty
    // for Timex hi-res.
    std::vector<uint8_t> attributes;
    // ULAplus only.
    TUlaPlusPalette ulaplus{};
    // Timex hi-res only: the ink 0..7 (port 0xFF bits 3-5); the paper is 7 - ink.
    int hiresInk = 0;
};

struct TModeConversion {
    TImportMethod method = TImportMethod::Classic;
    // The colours button: up, the cells are dithered in greyscale.
    bool colours = true;
    float strength = 1;
    TBrightPreference bright = TBrightPreference::PerCell;
    int forcedPaper = NoForcedPaper;
};

// Converts area (sides multiples of 8) into preview (made the area's size; it may be the area
// itself: every pixel is read before it is written) and, when given, output. Cells are shared among
// the cores; progress counts pixel rows. False when cancelled (the results are then incomplete).
bool ConvertAreaInMode(const TColourImage& area, TColourImage& preview, const TImportMode& mode,
                       const TModeConversion& conversion, TModePicture* output,
                       const std::atomic<bool>* cancel = nullptr,
                       std::atomic<int>* progress = nullptr);

} // namespace tessera
