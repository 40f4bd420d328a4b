// The newer import methods' choice of a cell's two colours. Colours are mixed in linear light
// and compared on the eye's axes (so a difference counts roughly as the eye sees it), and a pair is
// chosen from the eight colours of one brightness at a time, so the normal and bright forms of
// one colour never compete for the two places.
#pragma once
#include "pictures/import_cell.h"
#include "pictures/import_method.h"

#include <array>
#include <cstdint>

namespace tessera {

// Linear light on the axes of lightness and two colour opponents: a linear map, so mixing
// pixels here mixes their light.
using TWorkColour = std::array<float, 3>;
using TWorkCell = std::array<TWorkColour, CellPixels>;

TWorkColour WorkColourOf(uint32_t colour);
// WorkColourOf of count colours, the tables looked up once.
void WorkColoursOf(const uint32_t* colours, int count, TWorkColour* work);
const TWorkColour& WorkPaletteColour(int bright, int colour);
// v kept within the colours there are: carried errors may not push a pixel beyond them, or a
// colour the pair cannot reach piles up error and smears it along the row.
TWorkColour Bounded(const TWorkColour& v);
// Inline: the in-cell diffusion asks it twice for every pixel.
inline float Distance2(const TWorkColour& a, const TWorkColour& b) {
    const float r = a[0] - b[0], g = a[1] - b[1], bl = a[2] - b[2];
    return r * r + g * g + bl * bl;
}

// first <= second unless the paper is forced, then first is the paper.
struct TCellPair {
    uint8_t bright = 0;
    uint8_t first = 0;
    uint8_t second = 0;
};

struct TPairRules {
    TBrightPreference bright = TBrightPreference::PerCell;
    int forcedPaper = NoForcedPaper;
    // Black and white only: the colour method's greyscale mode.
    bool mono = false;
};

// 8 x 8 x 2 pairs with the order of the two left out, solid cells included.
constexpr int MaxCellPairs = 72;
struct TPairCandidates {
    std::array<TCellPair, MaxCellPairs> pairs{};
    int count = 0;
};
TPairCandidates CandidatePairs(const TPairRules& rules);

// The cell and the sixteen colours seen as the eye sees them around the cell's mean colour
// (how much a change of each axis shows depends on the light and colour there), with each
// pixel's squared distances to the sixteen colours, computed once per cell so that every
// candidate pair is weighed from them. Still a linear map of light: mixing holds here too.
struct TCellDistances {
    TWorkCell pixels{};
    std::array<TWorkColour, 16> palette{};
    std::array<std::array<float, CellPixels>, 16> toColour{};
    std::array<float, CellPixels> norm2{};
    std::array<std::array<float, CellPixels>, 16> dot{};
};
void MeasureCell(const TWorkCell& cell, TCellDistances& distances);

// The pair whose nearer colour is closest to each pixel, summed over the cell.
TCellPair NearestPair(const TCellDistances& distances, const TPairCandidates& candidates);
// The pair that a dither between its two colours serves best: the least colour that no mix of
// the pair can give plus a share of the dither's own noise.
TCellPair DitherPair(const TCellDistances& distances, const TPairCandidates& candidates);

// The cell for a pair and the pixels (bit 7 leftmost, a set bit) that take its second colour:
// the paper is the forced one, else the colour most pixels show; a cell that shows one colour
// has no ink pixel and, unless the paper is forced, black ink (white on black).
TCellResult CellResultOf(const TCellPair& pair, const std::array<uint8_t, CellSide>& second,
                         const TPairRules& rules);

} // namespace tessera
