#include "pictures/import_dither.h"

#include "pictures/parallel_bands.h"

#include <algorithm>
#include <vector>

namespace tessera {

namespace {

// Best dithers the most promising pairs in full; the rest cannot win in practice.
constexpr int BestCandidates = 6;
// Best's comparison: the error after a small blur (what the eye sees) plus this share of the
// pixels' own error, which prefers calm patterns among equally close ones.
constexpr float FineErrorShare = 0.1f;

using TRows = std::array<uint8_t, CellSide>;
using TCellColours = std::array<TWorkColour, CellPixels>;

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

void AddScaled(TWorkColour& to, const TWorkColour& error, float scale) {
    for (int c = 0; c < 3; ++c)
        to[c] += error[c] * scale;
}

TWorkCell LoadCell(const TColourImage& area, int cx, int cy) {
    TWorkCell cell;
    for (int y = 0; y < CellSide; ++y) {
        const uint32_t* row = area.Row(cy * CellSide + y) + cx * CellSide;
        for (int x = 0; x < CellSide; ++x)
            cell[y * CellSide + x] = WorkColourOf(row[x]);
    }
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

// [1 2 1] / 4 across and down, the edges repeated: the cell as a viewer's eye blurs it.
float BlurredError(const TCellColours& diff) {
    TCellColours across;
    for (int y = 0; y < CellSide; ++y)
        for (int x = 0; x < CellSide; ++x) {
            const int k = y * CellSide + x;
            const int l = x > 0 ? k - 1 : k, r = x < CellSide - 1 ? k + 1 : k;
            for (int c = 0; c < 3; ++c)
                across[k][c] = 0.25f * (diff[l][c] + 2 * diff[k][c] + diff[r][c]);
        }
    float sum = 0;
    for (int y = 0; y < CellSide; ++y)
        for (int x = 0; x < CellSide; ++x) {
            const int k = y * CellSide + x;
            const int u = y > 0 ? k - CellSide : k, d = y < CellSide - 1 ? k + CellSide : k;
            for (int c = 0; c < 3; ++c) {
                const float v = 0.25f * (across[u][c] + 2 * across[k][c] + across[d][c]);
                sum += v * v;
            }
        }
    return sum;
}

struct TDithered {
    TRows second{};
    float cost = 0;
};

// Serpentine Floyd-Steinberg between the pair's two colours, kept within the cell: the
// weights that would leave the cell go to the neighbours inside it instead.
TDithered DitherInCell(const TWorkCell& cell, const TCellPair& pair, float strength) {
    static constexpr std::array<std::array<int, 3>, 4> Taps = {
        {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}};
    const TWorkColour& a = WorkPaletteColour(pair.bright, pair.first);
    const TWorkColour& b = WorkPaletteColour(pair.bright, pair.second);
    TCellColours carried = cell;
    TCellColours diff;
    TDithered result;
    float fine = 0;
    for (int y = 0; y < CellSide; ++y) {
        const int dir = (y % 2 == 0) ? 1 : -1;
        for (int i = 0; i < CellSide; ++i) {
            const int x = dir > 0 ? i : CellSide - 1 - i;
            const int k = y * CellSide + x;
            const TWorkColour v = Bounded(carried[k]);
            const bool toSecond = Distance2(v, b) < Distance2(v, a);
            const TWorkColour& chosen = toSecond ? b : a;
            if (toSecond)
                SetBit(result.second, k);
            TWorkColour error;
            for (int c = 0; c < 3; ++c) {
                error[c] = (v[c] - chosen[c]) * strength;
                diff[k][c] = chosen[c] - cell[k][c];
            }
            fine += Distance2(chosen, cell[k]);
            int total = 0;
            for (const auto& t : Taps) {
                const int nx = x + t[0] * dir, ny = y + t[1];
                if (nx >= 0 && nx < CellSide && ny < CellSide)
                    total += t[2];
            }
            for (const auto& t : Taps) {
                const int nx = x + t[0] * dir, ny = y + t[1];
                if (nx >= 0 && nx < CellSide && ny < CellSide)
                    AddScaled(carried[ny * CellSide + nx], error, static_cast<float>(t[2]) / total);
            }
        }
    }
    result.cost = BlurredError(diff) + FineErrorShare * fine;
    return result;
}

TCellResult BestCell(const TWorkCell& cell, const TCellDistances& d,
                     const TPairCandidates& candidates, const TMethodOptions& o) {
    std::array<TCellPair, BestCandidates> ranked;
    const int count = RankDitherPairs(d, candidates, ranked.data(), BestCandidates);
    TCellPair bestPair = ranked[0];
    TDithered best = DitherInCell(cell, bestPair, o.strength);
    for (int n = 1; n < count; ++n) {
        const TDithered tried = DitherInCell(cell, ranked[n], o.strength);
        if (tried.cost < best.cost) {
            best = tried;
            bestPair = ranked[n];
        }
    }
    return CellResultOf(bestPair, best.second, o.rules);
}

TCellResult NearestCell(const TCellDistances& d, const TPairCandidates& candidates,
                        const TPairRules& rules) {
    const TCellPair pair = NearestPair(d, candidates);
    const auto& a = d.toColour[pair.bright * 8 + pair.first];
    const auto& b = d.toColour[pair.bright * 8 + pair.second];
    TRows second{};
    for (int k = 0; k < CellPixels; ++k)
        if (b[k] < a[k])
            SetBit(second, k);
    return CellResultOf(pair, second, rules);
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

TCellResult OrderedCell(const TWorkCell& cell, const TCellDistances& d, int cx, int cy,
                        const TPairCandidates& candidates, const TMethodOptions& o) {
    const int levels = o.method == TImportMethod::Bayer4 ? 2 : 3;
    const int side = 1 << levels;
    TCellPair pair;
    RankDitherPairs(d, candidates, &pair, 1);
    const TWorkColour& a = WorkPaletteColour(pair.bright, pair.first);
    const TWorkColour& b = WorkPaletteColour(pair.bright, pair.second);
    TRows second{};
    for (int y = 0; y < CellSide; ++y)
        for (int x = 0; x < CellSide; ++x) {
            const int px = cx * CellSide + x, py = cy * CellSide + y;
            const float level =
                (BayerValue(px % side, py % side, levels) + 0.5f) / static_cast<float>(side * side);
            const float threshold = 0.5f + o.strength * (level - 0.5f);
            if (Position(cell[y * CellSide + x], a, b) > threshold)
                SetBit(second, y * CellSide + x);
        }
    return CellResultOf(pair, second, o.rules);
}

// Runs cellWork(cell, distances, cx, cy) on every cell, one band of cell rows per core.
template <typename CellWork>
bool ForEachCell(TColourImage& area, TSpectrumPicture* output, const std::atomic<bool>* cancel,
                 std::atomic<int>* progress, const CellWork& cellWork) {
    const int columns = area.Width() / CellSide;
    return ForEachBand(area.Height() / CellSide, [&](int begin, int end) {
        TCellDistances d;
        for (int cy = begin; cy < end; ++cy) {
            if (Cancelled(cancel))
                return false;
            for (int cx = 0; cx < columns; ++cx) {
                const TWorkCell cell = LoadCell(area, cx, cy);
                MeasureCell(cell, d);
                StoreCell(area, output, cx, cy, cellWork(cell, d, cx, cy));
            }
            if (progress)
                progress->fetch_add(CellSide, std::memory_order_relaxed);
        }
        return true;
    });
}

struct TTap {
    int dx, dy, weight;
};
struct TKernel {
    std::vector<TTap> taps;
    int divisor;
};

const TKernel& KernelOf(TImportMethod method) {
    static const TKernel floyd{{{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}}, 16};
    // Passes on only three quarters of the error, which keeps flat areas calm.
    static const TKernel atkinson{
        {{1, 0, 1}, {2, 0, 1}, {-1, 1, 1}, {0, 1, 1}, {1, 1, 1}, {0, 2, 1}}, 8};
    static const TKernel jarvis{{{1, 0, 7},
                                 {2, 0, 5},
                                 {-2, 1, 3},
                                 {-1, 1, 5},
                                 {0, 1, 7},
                                 {1, 1, 5},
                                 {2, 1, 3},
                                 {-2, 2, 1},
                                 {-1, 2, 3},
                                 {0, 2, 5},
                                 {1, 2, 3},
                                 {2, 2, 1}},
                                48};
    static const TKernel sierra{{{1, 0, 5},
                                 {2, 0, 3},
                                 {-2, 1, 2},
                                 {-1, 1, 4},
                                 {0, 1, 5},
                                 {1, 1, 4},
                                 {2, 1, 2},
                                 {-1, 2, 2},
                                 {0, 2, 3},
                                 {1, 2, 2}},
                                32};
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
bool ConvertByDiffusion(TColourImage& area, const TMethodOptions& o, TSpectrumPicture* output,
                        const std::atomic<bool>* cancel, std::atomic<int>* progress) {
    const int columns = area.Width() / CellSide, rows = area.Height() / CellSide;
    const TPairCandidates candidates = CandidatePairs(o.rules);
    std::vector<TCellPair> pairs(static_cast<size_t>(columns) * rows);
    const bool paired = ForEachBand(rows, [&](int begin, int end) {
        TCellDistances d;
        for (int cy = begin; cy < end; ++cy) {
            if (Cancelled(cancel))
                return false;
            for (int cx = 0; cx < columns; ++cx) {
                MeasureCell(LoadCell(area, cx, cy), d);
                RankDitherPairs(d, candidates, &pairs[static_cast<size_t>(cy) * columns + cx], 1);
            }
        }
        return true;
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
            const size_t cell = static_cast<size_t>(y / CellSide) * columns + x / CellSide;
            const TCellPair& pair = pairs[cell];
            TWorkColour v = WorkColourOf(row[x]);
            AddScaled(v, errors.At(x, y), 1);
            v = Bounded(v);
            const TWorkColour& a = WorkPaletteColour(pair.bright, pair.first);
            const TWorkColour& b = WorkPaletteColour(pair.bright, pair.second);
            const bool toSecond = Distance2(v, b) < Distance2(v, a);
            if (toSecond)
                SetBit(second[cell], (y % CellSide) * CellSide + x % CellSide);
            const TWorkColour& chosen = toSecond ? b : a;
            TWorkColour error;
            for (int c = 0; c < 3; ++c)
                error[c] = (v[c] - chosen[c]) * o.strength / kernel.divisor;
            for (const TTap& t : kernel.taps) {
                const int nx = x + t.dx * dir;
                if (nx >= 0 && nx < area.Width() && y + t.dy < area.Height())
                    AddScaled(errors.At(nx, y + t.dy), error, static_cast<float>(t.weight));
            }
        }
        errors.ClearRow(y);
    }
    for (int cy = 0; cy < rows; ++cy)
        for (int cx = 0; cx < columns; ++cx) {
            const size_t cell = static_cast<size_t>(cy) * columns + cx;
            StoreCell(area, output, cx, cy, CellResultOf(pairs[cell], second[cell], o.rules));
        }
    if (progress)
        progress->store(area.Height(), std::memory_order_relaxed);
    return true;
}

} // namespace

bool ConvertAreaByMethod(TColourImage& area, const TMethodOptions& o, TSpectrumPicture* output,
                         const std::atomic<bool>* cancel, std::atomic<int>* progress) {
    if (output && !output->NewPicture(area.Width(), area.Height()))
        output = nullptr;
    if (progress)
        progress->store(0, std::memory_order_relaxed);
    const TPairCandidates candidates = CandidatePairs(o.rules);
    switch (o.method) {
    case TImportMethod::Nearest:
        return ForEachCell(area, output, cancel, progress,
                           [&](const TWorkCell&, const TCellDistances& d, int, int) {
                               return NearestCell(d, candidates, o.rules);
                           });
    case TImportMethod::Bayer4:
    case TImportMethod::Bayer8:
        return ForEachCell(area, output, cancel, progress,
                           [&](const TWorkCell& cell, const TCellDistances& d, int cx, int cy) {
                               return OrderedCell(cell, d, cx, cy, candidates, o);
                           });
    case TImportMethod::FloydSteinberg:
    case TImportMethod::Atkinson:
    case TImportMethod::JarvisJudiceNinke:
    case TImportMethod::Sierra:
        return ConvertByDiffusion(area, o, output, cancel, progress);
    default:
        return ForEachCell(area, output, cancel, progress,
                           [&](const TWorkCell& cell, const TCellDistances& d, int, int) {
                               return BestCell(cell, d, candidates, o);
                           });
    }
}

} // namespace tessera
