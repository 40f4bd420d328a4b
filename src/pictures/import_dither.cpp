#include "pictures/import_dither.h"

#include "common/parallel_bands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace tessera {

namespace {

using TRows = std::array<uint8_t, CellSide>;
using TCellColours = std::array<TWorkColour, CellPixels>;

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

void AddScaled(TWorkColour& to, const TWorkColour& error, float scale) {
    for (int c = 0; c < 3; ++c)
        to[c] += error[c] * scale;
}

TWorkCell LoadCell(const TColourImage& area, int cx, int cy, int rows) {
    TWorkCell cell;
    for (int y = 0; y < rows; ++y)
        WorkColoursOf(area.Row(cy * rows + y) + cx * CellSide, CellSide, &cell[y * CellSide]);
    return cell;
}

void SetBit(TRows& rows, int k) {
    rows[k / CellSide] |= static_cast<uint8_t>(0x80 >> (k % CellSide));
}

// Where the pixel lies between the pair's colours: 0 at the first, 1 at the second.
float Position(const TWorkColour& p, const TWorkColour& a, const TWorkColour& b) {
    const float span2 = Distance2(a, b);
    if (span2 <= 0)
        return 0;
    float along = 0;
    for (int c = 0; c < 3; ++c)
        along += (p[c] - a[c]) * (b[c] - a[c]);
    return along / span2;
}

using TPlane = std::array<float, CellPixels>;

// A Gaussian of sigma 1 pixel across and down, the cell's edges repeated: the cell as a
// viewer's eye blurs it. Across each row first, then down the columns.
constexpr std::array<float, 5> BlurWeights = {0.0545f, 0.2442f, 0.4026f, 0.2442f, 0.0545f};
constexpr int BlurReach = 2;
using TCellRow = std::array<float, CellSide>;
using TAcross = std::array<TCellRow, CellSide>;

TCellRow BlurredAcross(const float* row) {
    constexpr int Padded = CellSide + 2 * BlurReach;
    std::array<float, Padded> padded;
    for (int i = 0; i < Padded; ++i)
        padded[i] = row[std::clamp(i - BlurReach, 0, CellSide - 1)];
    TCellRow across{};
    for (size_t i = 0; i < BlurWeights.size(); ++i)
        for (int x = 0; x < CellSide; ++x)
            across[x] += BlurWeights[i] * padded[x + i];
    return across;
}

// The rows above and below the cell's `height` rows repeat its edge rows.
TPlane BlurredDown(const TAcross& across, int height) {
    TPlane out{};
    for (int y = 0; y < height; ++y) {
        std::array<const float*, BlurWeights.size()> rows;
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = across[std::clamp(y + static_cast<int>(i) - BlurReach, 0, height - 1)].data();
        // Each pixel's sum from zero, a row at a time, as the rows across were summed.
        for (int x = 0; x < CellSide; ++x) {
            float sum = 0;
            for (size_t i = 0; i < rows.size(); ++i)
                sum += BlurWeights[i] * rows[i][x];
            out[y * CellSide + x] = sum;
        }
    }
    return out;
}

TPlane Blurred(const TPlane& in, int height) {
    TAcross across;
    for (int y = 0; y < height; ++y)
        across[y] = BlurredAcross(&in[y * CellSide]);
    return BlurredDown(across, height);
}

// A row of a pattern blurred across, for every row of eight pixels there is (bit 7 leftmost,
// a set bit 1): patterns are blurred for each cell, twice.
const std::array<TCellRow, 256>& PatternRowsAcross() {
    static const std::array<TCellRow, 256> rows = [] {
        std::array<TCellRow, 256> table;
        for (int bits = 0; bits < 256; ++bits) {
            TCellRow row;
            for (int x = 0; x < CellSide; ++x)
                row[x] = (bits & (0x80 >> x)) ? 1.0f : 0.0f;
            table[bits] = BlurredAcross(row.data());
        }
        return table;
    }();
    return rows;
}

struct TBlurredCell {
    TPlane l{}, a{}, b{};
};

TBlurredCell BlurCell(const TWorkCell& cell, int rows) {
    TBlurredCell blurred;
    for (int c = 0; c < 3; ++c) {
        TPlane plane{};
        for (int k = 0; k < rows * CellSide; ++k)
            plane[k] = cell[k][c];
        (c == 0 ? blurred.l : c == 1 ? blurred.a : blurred.b) = Blurred(plane, rows);
    }
    return blurred;
}

// How far the cell drawn with the pair and pattern is from the cell, as the eye sees it: the
// sum of the blurred differences' sizes, as the mean colour difference counts them. The
// drawn cell's blur is the first colour plus the blurred pattern times the step to the second.
float PatternError(const TCellDistances& d, const TBlurredCell& cell, const TCellPair& pair,
                   const TRows& second) {
    const int rows = d.count / CellSide;
    const TWorkColour& a = d.palette[pair.first];
    const TWorkColour& b = d.palette[pair.second];
    const std::array<TCellRow, 256>& rowsAcross = PatternRowsAcross();
    TAcross across;
    for (int y = 0; y < rows; ++y)
        across[y] = rowsAcross[second[y]];
    const TPlane share = BlurredDown(across, rows);
    float total = 0;
    for (int k = 0; k < d.count; ++k) {
        const float l = a[0] + share[k] * (b[0] - a[0]) - cell.l[k];
        const float ga = a[1] + share[k] * (b[1] - a[1]) - cell.a[k];
        const float gb = a[2] + share[k] * (b[2] - a[2]) - cell.b[k];
        total += std::sqrt(l * l + ga * ga + gb * gb);
    }
    return total;
}

// The in-cell diffusion's taps: across (in the row's direction), down, weight.
constexpr std::array<std::array<int, 3>, 4> InCellTaps = {
    {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}};
using TTapShares = std::array<std::array<float, InCellTaps.size()>, CellPixels>;

TTapShares InCellSharesFor(int height) {
    TTapShares table{};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < CellSide; ++x) {
            const int dir = (y % 2 == 0) ? 1 : -1;
            const auto inside = [&](const std::array<int, 3>& t) {
                const int nx = x + t[0] * dir, ny = y + t[1];
                return nx >= 0 && nx < CellSide && ny < height;
            };
            int total = 0;
            for (const auto& t : InCellTaps)
                if (inside(t))
                    total += t[2];
            for (size_t i = 0; i < InCellTaps.size(); ++i)
                if (inside(InCellTaps[i]))
                    table[y * CellSide + x][i] = static_cast<float>(InCellTaps[i][2]) / total;
        }
    return table;
}

// Each pixel's share of its error for each tap, 0 where the tap leaves a cell of that many
// rows: the weights that would leave it go to the neighbours inside instead. Worked out once
// for every cell height, not per pixel.
const TTapShares& InCellShares(int rows) {
    static const std::array<TTapShares, CellSide> shares = [] {
        std::array<TTapShares, CellSide> tables{};
        for (int height = 1; height <= CellSide; ++height)
            tables[height - 1] = InCellSharesFor(height);
        return tables;
    }();
    return shares[rows - 1];
}

// Serpentine Floyd-Steinberg between the pair's two colours, kept within the cell.
TRows DiffusedInCell(const TCellDistances& d, const TCellPair& pair, float strength) {
    const int rows = d.count / CellSide;
    const TTapShares& shares = InCellShares(rows);
    const TWorkColour& a = d.palette[pair.first];
    const TWorkColour& b = d.palette[pair.second];
    TCellColours carried = d.pixels;
    TRows second{};
    for (int y = 0; y < rows; ++y) {
        const int dir = (y % 2 == 0) ? 1 : -1;
        for (int i = 0; i < CellSide; ++i) {
            const int x = dir > 0 ? i : CellSide - 1 - i;
            const int k = y * CellSide + x;
            const TWorkColour& v = carried[k];
            const bool toSecond = Distance2(v, b) < Distance2(v, a);
            const TWorkColour& chosen = toSecond ? b : a;
            if (toSecond)
                SetBit(second, k);
            TWorkColour error;
            for (int c = 0; c < 3; ++c)
                error[c] = (v[c] - chosen[c]) * strength;
            for (size_t tap = 0; tap < InCellTaps.size(); ++tap) {
                const float share = shares[k][tap];
                if (share == 0)
                    continue;
                const auto& t = InCellTaps[tap];
                AddScaled(carried[(y + t[1]) * CellSide + x + t[0] * dir], error, share);
            }
        }
    }
    return second;
}

// The classic recursive ordered-dither matrix of side 2^levels, entries 0..side^2-1.
int BayerValue(int x, int y, int levels) {
    int v = 0;
    for (int bit = 0; bit < levels; ++bit) {
        const int bx = (x >> bit) & 1, by = (y >> bit) & 1;
        v = v * 4 + 2 * (bx ^ by) + by;
    }
    return v;
}

// Each pixel takes the second colour where its place between the pair's colours passes the
// matrix's threshold; the matrix is laid from the picture's corner.
TRows OrderedInCell(const TCellDistances& d, const TCellPair& pair, int cx, int cy, int levels,
                    float strength) {
    const int side = 1 << levels;
    const int rows = d.count / CellSide;
    const TWorkCell& cell = d.pixels;
    const TWorkColour& a = d.palette[pair.first];
    const TWorkColour& b = d.palette[pair.second];
    TRows second{};
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < CellSide; ++x) {
            const int px = cx * CellSide + x, py = cy * rows + y;
            const float level =
                (BayerValue(px % side, py % side, levels) + 0.5f) / static_cast<float>(side * side);
            const float threshold = 0.5f + strength * (level - 0.5f);
            if (Position(cell[y * CellSide + x], a, b) > threshold)
                SetBit(second, y * CellSide + x);
        }
    return second;
}

constexpr int BayerLevels8 = 3;
constexpr int BayerLevels4 = 2;

// The pair that serves the cell best among all of both brightnesses, drawn with whichever of
// the ordered and the diffused pattern the eye sees closer to the cell.
TCellResult BestCell(const TCellDistances& d, int cx, int cy, const TPairCandidates& candidates,
                     const TMethodOptions& o) {
    const TCellPair pair = DitherPair(d, candidates);
    const TRows ordered = OrderedInCell(d, pair, cx, cy, BayerLevels4, o.strength);
    const TRows diffused = DiffusedInCell(d, pair, o.strength);
    const int rows = d.count / CellSide;
    if (ordered == diffused)
        return CellResultOf(pair, ordered, rows, o.rules);
    const TBlurredCell blurred = BlurCell(d.pixels, rows);
    const bool orderedWins =
        PatternError(d, blurred, pair, ordered) <= PatternError(d, blurred, pair, diffused);
    return CellResultOf(pair, orderedWins ? ordered : diffused, rows, o.rules);
}

TCellResult NearestCell(const TCellDistances& d, const TPairCandidates& candidates,
                        const TPairRules& rules) {
    const TCellPair pair = NearestPair(d, candidates);
    const auto& a = d.toColour[pair.first];
    const auto& b = d.toColour[pair.second];
    TRows second{};
    for (int k = 0; k < d.count; ++k)
        if (b[k] < a[k])
            SetBit(second, k);
    return CellResultOf(pair, second, d.count / CellSide, rules);
}

TCellResult OrderedCell(const TCellDistances& d, int cx, int cy, const TPairCandidates& candidates,
                        const TMethodOptions& o) {
    const TCellPair pair = DitherPair(d, candidates);
    const int levels = o.method == TImportMethod::Bayer4 ? BayerLevels4 : BayerLevels8;
    return CellResultOf(pair, OrderedInCell(d, pair, cx, cy, levels, o.strength),
                        d.count / CellSide, o.rules);
}

// Runs cellWork(distances, cx, cy) on every cell of `rows` rows, one band of cell rows per
// core; the work may write its own cell of the preview, even where that is the area: no other
// cell reads it.
template <typename CellWork>
bool ForEachCell(const TColourImage& area, int rows, const TCellPalette& palette,
                 const std::atomic<bool>* cancel, std::atomic<int>* progress,
                 const CellWork& cellWork) {
    const int columns = area.Width() / CellSide;
    return ForEachBand(area.Height() / rows, [&](int begin, int end) {
        // Large: one per band, not per cell.
        auto d = std::make_unique<TCellDistances>();
        for (int cy = begin; cy < end; ++cy) {
            if (Cancelled(cancel))
                return false;
            for (int cx = 0; cx < columns; ++cx) {
                MeasureCell(LoadCell(area, cx, cy, rows), rows, palette, *d);
                cellWork(*d, cx, cy);
            }
            if (progress)
                progress->fetch_add(rows, std::memory_order_relaxed);
        }
        return true;
    });
}

// The share of a pixel's error each neighbour gets: rows below the pixel's own, columns from
// two left to two right (the pixel itself at the middle of the first row, which takes none).
struct TKernel {
    std::array<std::array<int, 5>, 3> weights;
    int divisor;
};

const TKernel& KernelOf(TImportMethod method) {
    static const TKernel floyd{{{{0, 0, 0, 7, 0}, {0, 3, 5, 1, 0}, {0, 0, 0, 0, 0}}}, 16};
    // Passes on only three quarters of the error, which keeps flat areas calm.
    static const TKernel atkinson{{{{0, 0, 0, 1, 1}, {0, 1, 1, 1, 0}, {0, 0, 1, 0, 0}}}, 8};
    static const TKernel jarvis{{{{0, 0, 0, 7, 5}, {3, 5, 7, 5, 3}, {1, 3, 5, 3, 1}}}, 48};
    static const TKernel sierra{{{{0, 0, 0, 5, 3}, {2, 4, 5, 4, 2}, {0, 2, 3, 2, 0}}}, 32};
    switch (method) {
    case TImportMethod::Atkinson:
        return atkinson;
    case TImportMethod::JarvisJudiceNinke:
        return jarvis;
    case TImportMethod::Sierra:
        return sierra;
    default:
        return floyd;
    }
}

// A band of cells converted one cell after another, each cell's pair chosen from its pixels
// with the error the cells before it passed on, so that a colour no single pair can give is
// mixed across neighbouring cells too. Within a cell Floyd-Steinberg runs in the band's
// direction; a tap that would land on a pixel already drawn gives its weight to the others.
class TSequentialBands {
public:
    TSequentialBands(const TColourImage& area, int rows, const TCellPalette& palette,
                     const TPairCandidates& candidates, const TMethodOptions& o)
        : area_(area), rows_(rows), width_(area.Width()), palette_(palette),
          candidates_(candidates), o_(o), band_(static_cast<size_t>(width_) * rows),
          carry_(static_cast<size_t>(width_)), distances_(std::make_unique<TCellDistances>()) {}

    // Converts band cy (cell rows) into the sink; the bands must come in order.
    void Band(int cy, const TCellSink& sink) {
        for (int y = 0; y < rows_; ++y)
            WorkColoursOf(area_.Row(cy * rows_ + y), width_,
                          &band_[static_cast<size_t>(y) * width_]);
        for (int x = 0; x < width_; ++x)
            AddScaled(band_[x], carry_[x], 1);
        std::fill(carry_.begin(), carry_.end(), TWorkColour{});
        const int columns = width_ / CellSide;
        const int dir = cy % 2 == 0 ? 1 : -1;
        for (int i = 0; i < columns; ++i) {
            const int cx = dir > 0 ? i : columns - 1 - i;
            StoreCell(sink, cx, cy, Cell(cx, dir));
        }
    }

private:
    TWorkColour& At(int x, int y) { return band_[static_cast<size_t>(y) * width_ + x]; }

    TCellResult Cell(int cx, int dir) {
        TWorkCell cell;
        for (int y = 0; y < rows_; ++y)
            for (int x = 0; x < CellSide; ++x)
                cell[y * CellSide + x] = Bounded(At(cx * CellSide + x, y));
        MeasureCell(cell, rows_, palette_, *distances_);
        const TCellPair pair = DitherPair(*distances_, candidates_);
        const TWorkColour& a = palette_.work[pair.first];
        const TWorkColour& b = palette_.work[pair.second];
        TRows second{};
        for (int y = 0; y < rows_; ++y)
            for (int i = 0; i < CellSide; ++i) {
                const int lx = dir > 0 ? i : CellSide - 1 - i;
                const int x = cx * CellSide + lx;
                const TWorkColour v = Bounded(At(x, y));
                const bool toSecond = Distance2(v, b) < Distance2(v, a);
                if (toSecond)
                    SetBit(second, y * CellSide + lx);
                const TWorkColour& chosen = toSecond ? b : a;
                TWorkColour error;
                for (int c = 0; c < 3; ++c)
                    error[c] = (v[c] - chosen[c]) * o_.strength;
                Spread(error, x, y, cx, dir);
            }
        return CellResultOf(pair, second, rows_, o_.rules);
    }

    // A tap lands on a pixel still to come: later in this cell, in a later cell of the band,
    // or in the next band.
    bool Open(int x, int y, int cx, int dir) const {
        if (x < 0 || x >= width_)
            return false;
        const int tcx = x / CellSide;
        return y >= rows_ || tcx == cx || (tcx - cx) * dir > 0;
    }

    void Spread(const TWorkColour& error, int x, int y, int cx, int dir) {
        // Taps across (in the direction of travel), down, weight: Floyd-Steinberg's.
        static constexpr std::array<std::array<int, 3>, 4> Taps = {
            {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}};
        int total = 0;
        std::array<bool, Taps.size()> open{};
        for (size_t t = 0; t < Taps.size(); ++t) {
            open[t] = Open(x + Taps[t][0] * dir, y + Taps[t][1], cx, dir);
            if (open[t])
                total += Taps[t][2];
        }
        for (size_t t = 0; t < Taps.size(); ++t) {
            if (!open[t])
                continue;
            const int nx = x + Taps[t][0] * dir, ny = y + Taps[t][1];
            const float share = static_cast<float>(Taps[t][2]) / static_cast<float>(total);
            AddScaled(ny < rows_ ? At(nx, ny) : carry_[nx], error, share);
        }
    }

    const TColourImage& area_;
    int rows_, width_;
    const TCellPalette& palette_;
    const TPairCandidates& candidates_;
    const TMethodOptions& o_;
    std::vector<TWorkColour> band_, carry_;
    std::unique_ptr<TCellDistances> distances_;
};

// Measured on the benchmark's pictures: below this the sequence wins, above it the cell alone.
constexpr int MaxSequentialRows = 2;

bool ConvertSequentially(const TColourImage& area, const TCellSink& sink,
                         const TCellPalette& palette, const TMethodOptions& o,
                         const std::atomic<bool>* cancel, std::atomic<int>* progress) {
    const TPairCandidates candidates = CandidatePairs(o.rules);
    TSequentialBands bands(area, sink.rows, palette, candidates, o);
    for (int cy = 0; cy < area.Height() / sink.rows; ++cy) {
        if (Cancelled(cancel))
            return false;
        bands.Band(cy, sink);
        if (progress)
            progress->fetch_add(sink.rows, std::memory_order_relaxed);
    }
    return true;
}

// The rows of error still to be added, a ring of three with a margin for the widest kernel.
class TErrorRows {
public:
    static constexpr int Margin = 2;
    static constexpr int Depth = 3;
    explicit TErrorRows(int width)
        : width_(width + 2 * Margin), rows_(static_cast<size_t>(width_) * Depth) {}
    TWorkColour& At(int x, int y) { return rows_[(y % Depth) * width_ + x + Margin]; }
    void ClearRow(int y) {
        std::fill_n(rows_.begin() + (y % Depth) * width_, width_, TWorkColour{});
    }

private:
    int width_;
    std::vector<TWorkColour> rows_;
};

// Pairs first (per cell, in bands), then one serpentine pass over the picture in which each
// pixel takes the nearer colour of its cell's pair and passes its error on.
bool ConvertByDiffusion(const TColourImage& area, const TCellSink& sink,
                        const TCellPalette& palette, const TMethodOptions& o,
                        const std::atomic<bool>* cancel, std::atomic<int>* progress) {
    const int height = sink.rows;
    const int columns = area.Width() / CellSide, rows = area.Height() / height;
    const TPairCandidates candidates = CandidatePairs(o.rules);
    std::vector<TCellPair> pairs(static_cast<size_t>(columns) * rows);
    const bool paired = ForEachCell(
        area, height, palette, cancel, nullptr, [&](const TCellDistances& d, int cx, int cy) {
            pairs[static_cast<size_t>(cy) * columns + cx] = DitherPair(d, candidates);
        });
    if (!paired)
        return false;
    const TKernel& kernel = KernelOf(o.method);
    std::vector<TRows> second(pairs.size());
    TErrorRows errors(area.Width());
    for (int y = 0; y < TErrorRows::Depth; ++y)
        errors.ClearRow(y);
    for (int y = 0; y < area.Height(); ++y) {
        if (y % CellSide == 0) {
            if (Cancelled(cancel))
                return false;
            if (progress)
                progress->store(y, std::memory_order_relaxed);
        }
        const int dir = (y % 2 == 0) ? 1 : -1;
        const uint32_t* row = area.Row(y);
        for (int i = 0; i < area.Width(); ++i) {
            const int x = dir > 0 ? i : area.Width() - 1 - i;
            const size_t cell = static_cast<size_t>(y / height) * columns + x / CellSide;
            const TCellPair& pair = pairs[cell];
            TWorkColour v = WorkColourOf(row[x]);
            AddScaled(v, errors.At(x, y), 1);
            v = Bounded(v);
            const TWorkColour& a = palette.work[pair.first];
            const TWorkColour& b = palette.work[pair.second];
            const bool toSecond = Distance2(v, b) < Distance2(v, a);
            if (toSecond)
                SetBit(second[cell], (y % height) * CellSide + x % CellSide);
            const TWorkColour& chosen = toSecond ? b : a;
            TWorkColour error;
            for (int c = 0; c < 3; ++c)
                error[c] = (v[c] - chosen[c]) * o.strength / kernel.divisor;
            for (int dy = 0; dy < 3 && y + dy < area.Height(); ++dy)
                for (int column = 0; column < 5; ++column) {
                    const int weight = kernel.weights[dy][column];
                    const int nx = x + (column - 2) * dir;
                    if (weight != 0 && nx >= 0 && nx < area.Width())
                        AddScaled(errors.At(nx, y + dy), error, static_cast<float>(weight));
                }
        }
        errors.ClearRow(y);
    }
    for (int cy = 0; cy < rows; ++cy)
        for (int cx = 0; cx < columns; ++cx) {
            const size_t cell = static_cast<size_t>(cy) * columns + cx;
            StoreCell(sink, cx, cy, CellResultOf(pairs[cell], second[cell], height, o.rules));
        }
    if (progress)
        progress->store(area.Height(), std::memory_order_relaxed);
    return true;
}

} // namespace

bool ConvertCellsByMethod(const TColourImage& area, const TCellSink& sink,
                          const TCellPalette& palette, const TMethodOptions& o,
                          const std::atomic<bool>* cancel, std::atomic<int>* progress) {
    if (progress)
        progress->store(0, std::memory_order_relaxed);
    const TPairCandidates candidates = CandidatePairs(o.rules);
    const auto each = [&](const auto& cellResult) {
        return ForEachCell(area, sink.rows, palette, cancel, progress,
                           [&](const TCellDistances& d, int cx, int cy) {
                               StoreCell(sink, cx, cy, cellResult(d, cx, cy));
                           });
    };
    switch (o.method) {
    case TImportMethod::Nearest:
        return each(
            [&](const TCellDistances& d, int, int) { return NearestCell(d, candidates, o.rules); });
    case TImportMethod::Bayer4:
    case TImportMethod::Bayer8:
        return each([&](const TCellDistances& d, int cx, int cy) {
            return OrderedCell(d, cx, cy, candidates, o);
        });
    case TImportMethod::FloydSteinberg:
    case TImportMethod::Atkinson:
    case TImportMethod::JarvisJudiceNinke:
    case TImportMethod::Sierra:
        return ConvertByDiffusion(area, sink, palette, o, cancel, progress);
    default:
        // Cells of one or two rows hold too few pixels to mix a colour in: they share the work
        // with their neighbours. Taller cells do better dithered each on its own.
        if (sink.rows <= MaxSequentialRows)
            return ConvertSequentially(area, sink, palette, o, cancel, progress);
        return each([&](const TCellDistances& d, int cx, int cy) {
            return BestCell(d, cx, cy, candidates, o);
        });
    }
}

} // namespace tessera
