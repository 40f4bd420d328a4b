// The ULAplus palette of an imported picture: 64 entries chosen from the 256 colours the
// hardware shows, laid out as its four tables of eight inks and eight papers, so that each cell
// finds a close ink and paper in one table.
#pragma once
#include "common/colour_image.h"
#include "model/display_palette.h"
#include "model/ulaplus_palette.h"

#include <array>
#include <cstdint>

namespace tessera {

// The colours the 64 entries show (UlaPlusRgb of each).
std::array<uint32_t, 64> UlaPlusColours(const TUlaPlusPalette& table);
// The entry that shows closest to colour (on the eye's axes in linear light).
uint8_t NearestUlaplusEntry(uint32_t colour);

// The standard colours as ULAplus shows them: table (flash x 2 + bright) holds the eight
// colours of that brightness as inks and again as papers.
TUlaPlusPalette StandardUlaplusTable(const TDisplayColours& colours);

// The 64 entries for a picture whose sides are multiples of 8. Cells are split into their two
// main colours; the cells are grouped into four tables by those colours, and each table's inks
// and papers are the centres of its cells' darker and lighter colours, all in linear light on
// the eye's axes.
TUlaPlusPalette ChooseUlaplusTable(const TColourImage& area);

} // namespace tessera
