// The second half of the import conversion: one 8 x 8 cell of colour pixels becomes ink
// pixels and an attribute, in colour mode (the two most frequent of the sixteen display
// colours) or greyscale mode (ordered dither of the luminance).
#pragma once
#include "common/colour_image.h"
#include "model/picture.h"

#include <array>
#include <cstdint>

namespace tessera {

constexpr int CellSide = 8;
constexpr int CellPixels = CellSide * CellSide;

// Row y of a dither level's pattern, bit 7 the leftmost pixel, a set bit ink.
using TDitherPattern = std::array<uint8_t, 8>;
// Level 0 is white, level 16 black.
extern const std::array<TDitherPattern, 17> DitherPatterns;

struct TCellResult {
    // Row y of the cell, bit 7 the leftmost pixel, a set bit ink.
    std::array<uint8_t, CellSide> ink{};
    uint8_t attribute = 0x38;
};

// The palette index with the smallest |R - Rp| + |G - Gp| + |B - Bp|; a tie goes to the lower.
int NearestPaletteIndex(uint32_t colour);
// NearestPaletteIndex of count colours, on the widest instructions the processor has.
void NearestPaletteIndexes(const uint32_t* colours, int count, uint8_t* indexes);
// 16 - N(luminance / 16), halves to the even neighbour: 0 (white) .. 16 (black).
int GreyLevel(int luminance);

// cell holds 64 pixels row by row.
TCellResult ConvertCellColour(const uint32_t* cell);
TCellResult ConvertCellGreyscale(const uint32_t* cell);

// Writes the cell (cx, cy) into the preview area and, when given, the output picture.
void StoreCell(TColourImage& area, TSpectrumPicture* output, int cx, int cy,
               const TCellResult& cell);

} // namespace tessera
