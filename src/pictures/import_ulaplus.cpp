#include "pictures/import_ulaplus.h"

#include "pictures/cell_pair.h"

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

namespace tessera {

namespace {

constexpr int TableCount = 4;
constexpr int HalfTable = 8;
constexpr int Rounds = 8;

struct TUlaplusWork {
    std::array<TWorkColour, 256> colours{};
    TUlaplusWork() {
        for (int e = 0; e < 256; ++e)
            colours[e] = WorkColourOf(UlaPlusRgb(static_cast<uint8_t>(e)));
    }
};

const TUlaplusWork& UlaplusWork() {
    static const TUlaplusWork work;
    return work;
}

uint8_t NearestEntryOf(const TWorkColour& w) {
    const TUlaplusWork& all = UlaplusWork();
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int e = 0; e < 256; ++e) {
        const float d = Distance2(w, all.colours[e]);
        if (d < bestDistance) {
            bestDistance = d;
            best = e;
        }
    }
    return static_cast<uint8_t>(best);
}

struct TWeighted {
    TWorkColour colour;
    float weight;
};

// A cell's two main colours, darker first, each with the share of pixels nearer to it.
struct TCellSplit {
    TWeighted dark, light;
};

TCellSplit SplitCell(const TColourImage& area, int cx, int cy) {
    std::array<TWorkColour, CellPixels> pixels;
    for (int y = 0; y < CellSide; ++y)
        WorkColoursOf(area.Row(cy * CellSide + y) + cx * CellSide, CellSide, &pixels[y * CellSide]);
    // Two-means from the darkest and the lightest pixel.
    const auto lighter = [](const TWorkColour& a, const TWorkColour& b) { return a[0] < b[0]; };
    TWorkColour a = *std::min_element(pixels.begin(), pixels.end(), lighter);
    TWorkColour b = *std::max_element(pixels.begin(), pixels.end(), lighter);
    float countA = 0, countB = 0;
    for (int round = 0; round < 4; ++round) {
        TWorkColour sumA{}, sumB{};
        countA = countB = 0;
        for (const TWorkColour& p : pixels) {
            const bool toA = Distance2(p, a) <= Distance2(p, b);
            TWorkColour& sum = toA ? sumA : sumB;
            (toA ? countA : countB) += 1;
            for (int c = 0; c < 3; ++c)
                sum[c] += p[c];
        }
        for (int c = 0; c < 3; ++c) {
            if (countA > 0)
                a[c] = sumA[c] / countA;
            if (countB > 0)
                b[c] = sumB[c] / countB;
        }
    }
    if (countB == 0)
        b = a;
    return {{a, countA / CellPixels}, {b, countB / CellPixels}};
}

// Weighted k-means of points into k centres, started from points spread by lightness.
std::vector<TWorkColour> Centres(std::span<const TWeighted> points, int k) {
    std::vector<TWorkColour> centres(static_cast<size_t>(k));
    if (points.empty())
        return centres;
    std::vector<TWeighted> sorted(points.begin(), points.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const TWeighted& a, const TWeighted& b) { return a.colour[0] < b.colour[0]; });
    for (int i = 0; i < k; ++i)
        centres[i] = sorted[(sorted.size() - 1) * (2 * i + 1) / (2 * k)].colour;
    for (int round = 0; round < Rounds; ++round) {
        std::vector<TWorkColour> sums(static_cast<size_t>(k));
        std::vector<float> weights(static_cast<size_t>(k));
        for (const TWeighted& p : points) {
            int best = 0;
            for (int i = 1; i < k; ++i)
                if (Distance2(p.colour, centres[i]) < Distance2(p.colour, centres[best]))
                    best = i;
            for (int c = 0; c < 3; ++c)
                sums[best][c] += p.colour[c] * p.weight;
            weights[best] += p.weight;
        }
        for (int i = 0; i < k; ++i)
            if (weights[i] > 0)
                for (int c = 0; c < 3; ++c)
                    centres[i][c] = sums[i][c] / weights[i];
    }
    return centres;
}

float SplitDistance(const TCellSplit& s, const TCellSplit& centre) {
    return Distance2(s.dark.colour, centre.dark.colour) +
           Distance2(s.light.colour, centre.light.colour);
}

// Cells grouped into the four tables by their pair of colours: k-means of the pairs, started
// from cells spread by mean lightness.
std::vector<int> TableOfCells(const std::vector<TCellSplit>& splits) {
    std::vector<int> table(splits.size(), 0);
    std::vector<size_t> order(splits.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto lightness = [&](size_t i) {
        return splits[i].dark.colour[0] * splits[i].dark.weight +
               splits[i].light.colour[0] * splits[i].light.weight;
    };
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return lightness(a) < lightness(b); });
    std::array<TCellSplit, TableCount> centres;
    for (int t = 0; t < TableCount; ++t)
        centres[t] = splits[order[(order.size() - 1) * (2 * t + 1) / (2 * TableCount)]];
    for (int round = 0; round < Rounds; ++round) {
        std::array<TCellSplit, TableCount> sums{};
        std::array<float, TableCount> counts{};
        for (size_t i = 0; i < splits.size(); ++i) {
            int best = 0;
            for (int t = 1; t < TableCount; ++t)
                if (SplitDistance(splits[i], centres[t]) < SplitDistance(splits[i], centres[best]))
                    best = t;
            table[i] = best;
            counts[best] += 1;
            for (int c = 0; c < 3; ++c) {
                sums[best].dark.colour[c] += splits[i].dark.colour[c];
                sums[best].light.colour[c] += splits[i].light.colour[c];
            }
        }
        for (int t = 0; t < TableCount; ++t)
            if (counts[t] > 0)
                for (int c = 0; c < 3; ++c) {
                    centres[t].dark.colour[c] = sums[t].dark.colour[c] / counts[t];
                    centres[t].light.colour[c] = sums[t].light.colour[c] / counts[t];
                }
    }
    return table;
}

} // namespace

std::array<uint32_t, 64> UlaPlusColours(const TUlaPlusPalette& table) {
    std::array<uint32_t, 64> colours;
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = UlaPlusRgb(table[i]);
    return colours;
}

uint8_t NearestUlaplusEntry(uint32_t colour) {
    return NearestEntryOf(WorkColourOf(colour));
}

TUlaPlusPalette StandardUlaplusTable(const TDisplayColours& colours) {
    TUlaPlusPalette table{};
    for (int t = 0; t < TableCount; ++t)
        for (int i = 0; i < 2 * HalfTable; ++i)
            table[t * 16 + i] = NearestUlaplusEntry(colours[(t & 1) * 8 + i % 8]);
    return table;
}

TUlaPlusPalette ChooseUlaplusTable(const TColourImage& area) {
    const int columns = area.Width() / CellSide, rows = area.Height() / CellSide;
    const TUlaPlusPalette standard = StandardUlaplusTable(ActiveDisplayPalette());
    if (columns == 0 || rows == 0)
        return standard;
    std::vector<TCellSplit> splits;
    splits.reserve(static_cast<size_t>(columns) * rows);
    for (int cy = 0; cy < rows; ++cy)
        for (int cx = 0; cx < columns; ++cx)
            splits.push_back(SplitCell(area, cx, cy));
    const std::vector<int> tableOf = TableOfCells(splits);
    TUlaPlusPalette table{};
    for (int t = 0; t < TableCount; ++t) {
        std::vector<TWeighted> darks, lights;
        for (size_t i = 0; i < splits.size(); ++i)
            if (tableOf[i] == t) {
                darks.push_back(splits[i].dark);
                lights.push_back(splits[i].light);
            }
        // A table no cell chose keeps the standard colours of its brightness.
        if (darks.empty()) {
            std::copy_n(standard.begin() + t * 16, 16, table.begin() + t * 16);
            continue;
        }
        const std::vector<TWorkColour> inks = Centres(darks, HalfTable);
        const std::vector<TWorkColour> papers = Centres(lights, HalfTable);
        for (int i = 0; i < HalfTable; ++i) {
            table[t * 16 + i] = NearestEntryOf(inks[i]);
            table[t * 16 + HalfTable + i] = NearestEntryOf(papers[i]);
        }
    }
    return table;
}

} // namespace tessera
