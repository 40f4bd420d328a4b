// The newer import methods' choice of a cell's two colours. Colours are mixed in linear light
// and compared on the eye's axes (so a difference counts roughly as the eye sees it). A cell of
// 8 x 1 to 8 x 8 pixels takes its pair from the colours the screen mode allows together: the
// eight of one brightness (so the normal and bright forms of one colour never compete for the
// two places), an ink and a paper of one ULAplus table, or the one pair of Timex hi-res.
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
// v kept within the colours there are: carried errors may not push a pixel beyond them, or a
// colour the pair cannot reach piles up error and smears it along the row.
TWorkColour Bounded(const TWorkColour& v);
// Inline: the in-cell diffusion asks it twice for every pixel.
inline float Distance2(const TWorkColour& a, const TWorkColour& b) {
    const float r = a[0] - b[0], g = a[1] - b[1], bl = a[2] - b[2];
    return r * r + g * g + bl * bl;
}

// What a cell's colours are drawn from.
enum class TCellColourKind {
    // The sixteen display colours, entry = bright x 8 + colour.
    Standard,
    // The 64 ULAplus entries, entry = table x 16 + (ink, or 8 + paper).
    Ulaplus,
    // The one ink and paper of the whole picture, both bright.
    TimexHires,
};

constexpr int MaxCellColours = 64;

// The colours a cell may take, as shown and on the eye's axes.
struct TCellPalette {
    TCellColourKind kind = TCellColourKind::Standard;
    int count = 0;
    std::array<uint32_t, MaxCellColours> rgb{};
    std::array<TWorkColour, MaxCellColours> work{};
};
// The display palette in use.
TCellPalette StandardCellPalette();
// Colours that are not on the display palette, such as a ULAplus table's.
TCellPalette CellPaletteOf(TCellColourKind kind, const uint32_t* colours, int count);

// Entries of the cell palette. For the standard colours first <= second unless the paper is
// forced, and then, as always for ULAplus and Timex hi-res, first is the paper.
struct TCellPair {
    uint8_t first = 0;
    uint8_t second = 0;
    bool operator==(const TCellPair&) const = default;
};

struct TPairRules {
    TBrightPreference bright = TBrightPreference::PerCell;
    int forcedPaper = NoForcedPaper;
    // Black and white only: the colour method's greyscale mode.
    bool mono = false;
    TCellColourKind kind = TCellColourKind::Standard;
    // Timex hi-res: the picture's ink, 0..7; its paper is the complement.
    int hiresInk = 0;
};

// 4 tables x 8 inks x 8 papers for ULAplus, solid cells included; 8 x 8 x 2 unordered for the
// standard colours.
constexpr int MaxCellPairs = 256;
struct TPairCandidates {
    std::array<TCellPair, MaxCellPairs> pairs{};
    int count = 0;
};
TPairCandidates CandidatePairs(const TPairRules& rules);

// The cell and its palette's colours seen as the eye sees them around the cell's mean colour
// (how much a change of each axis shows depends on the light and colour there), with each
// pixel's squared distances to the colours, computed once per cell so that every candidate pair
// is weighed from them. Still a linear map of light: mixing holds here too. Only the first
// `count` pixels (8 x the cell's rows) are used.
struct TCellDistances {
    int count = CellPixels;
    TWorkCell pixels{};
    std::array<TWorkColour, MaxCellColours> palette{};
    std::array<std::array<float, CellPixels>, MaxCellColours> toColour{};
    std::array<float, CellPixels> norm2{};
    std::array<std::array<float, CellPixels>, MaxCellColours> dot{};
};
// cell holds rows x 8 pixels, rows 1..8.
void MeasureCell(const TWorkCell& cell, int rows, const TCellPalette& palette,
                 TCellDistances& distances);

// The pair whose nearer colour is closest to each pixel, summed over the cell.
TCellPair NearestPair(const TCellDistances& distances, const TPairCandidates& candidates);
// What a dither between the pair's colours costs the cell: the colour no mix of the pair can
// give plus a share of the dither's own noise.
float DitherCost(const TCellDistances& distances, const TCellPair& pair);
// The pair that a dither between its two colours serves best: the least colour that no mix of
// the pair can give plus a share of the dither's own noise.
TCellPair DitherPair(const TCellDistances& distances, const TPairCandidates& candidates);

// The cell for a pair and the pixels (bit 7 leftmost, a set bit) of its `rows` rows that take
// its second colour. Standard colours: the paper is the forced one, else the colour most pixels
// show; a cell that shows one colour has no ink pixel and, unless the paper is forced, black
// ink (white on black). ULAplus and Timex hi-res: the first colour is the paper.
TCellResult CellResultOf(const TCellPair& pair, const std::array<uint8_t, CellSide>& second,
                         int rows, const TPairRules& rules);

} // namespace tessera
