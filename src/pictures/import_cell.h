// The second half of the import conversion: one cell of 8 x 8 (or 8 x 4, 8 x 2, 8 x 1) colour
// pixels becomes ink pixels and an attribute, in colour mode (the two most frequent of the
// sixteen display colours) or greyscale mode (ordered dither of the luminance).
#pragma once
#include "common/colour_image.h"
#include "model/picture.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace tessera {

constexpr int CellSide = 8;
constexpr int CellPixels = CellSide * CellSide;

// Row y of a dither level's pattern, bit 7 the leftmost pixel, a set bit ink.
using TDitherPattern = std::array<uint8_t, 8>;
// Level 0 is white, level 16 black.
extern const std::array<TDitherPattern, 17> DitherPatterns;

struct TCellResult {
    // Row y of the cell, bit 7 the leftmost pixel, a set bit ink; rows past the cell's are 0.
    std::array<uint8_t, CellSide> ink{};
    uint8_t attribute = 0x38;
};

// The palette index with the smallest |R - Rp| + |G - Gp| + |B - Bp|; a tie goes to the lower.
int NearestPaletteIndex(uint32_t colour);
// NearestPaletteIndex of count colours, on the widest instructions the processor has.
void NearestPaletteIndexes(const uint32_t* colours, int count, uint8_t* indexes);
// 16 - N(luminance / 16), halves to the even neighbour: 0 (white) .. 16 (black).
int GreyLevel(int luminance);

// cell holds rows x 8 pixels row by row. The greyscale patterns are laid from the picture's
// top, whose row the cell's first is.
TCellResult ConvertCellColour(const uint32_t* cell, int rows = CellSide);
TCellResult ConvertCellGreyscale(const uint32_t* cell, int rows = CellSide, int firstRow = 0);

// Where converted cells go: the preview and, when given, the pixels and one attribute per
// cell, row by row.
struct TCellSink {
    TColourImage* preview = nullptr;
    TMonoBitmap* pixels = nullptr;
    std::vector<uint8_t>* attributes = nullptr;
    int columns = 0;
    // The cell's height, 1..8.
    int rows = CellSide;
    // The shown colours: attribute a's ink is (a >> 6) x 16 + ink, its paper (a >> 6) x 16 + 8 +
    // paper, as the ULAplus tables are laid out; the standard colours fill it the same way.
    std::array<uint32_t, 64> colours{};
};
// The standard colours of the display palette in use, laid out as TCellSink::colours.
std::array<uint32_t, 64> StandardAttributeColours();
// 8 x 8 cells into the preview and, when given, the picture.
TCellSink SinkOf(TColourImage& preview, TSpectrumPicture* output);

// Writes the cell (cx, cy) into the sink.
void StoreCell(const TCellSink& sink, int cx, int cy, const TCellResult& cell);

// The classic conversion of every cell of area (sides multiples of 8 and of the sink's rows)
// into the sink, which may write the area itself (each cell is read before it is written):
// colour mode, or greyscale mode whose cells take greyAttribute. The cell rows are shared among
// the cores; progress counts the pixel rows done. False when cancel was set.
bool ConvertCellsClassic(const TColourImage& area, const TCellSink& sink, bool colourMode,
                         uint8_t greyAttribute, const std::atomic<bool>* cancel,
                         std::atomic<int>* progress);

} // namespace tessera
