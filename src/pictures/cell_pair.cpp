#include "pictures/cell_pair.h"

#include "model/display_palette.h"
#include "pictures/linear_light.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace tessera {

namespace {

// The eye's axes: lightness and two colour-opponent axes, taken from linear light through the
// CIE XYZ of sRGB as Lab's first-order form, so that distances here follow perceived colour
// differences: a grey that leans blue counts far more than its small change of light.
// Saturated colours' differences count less than Lab says near grey.
constexpr double GlobalChroma = 0.5;
constexpr double WhiteX = 0.95047, WhiteZ = 1.08883;
constexpr double LightAxis = 1.16, RedGreenAxis = 5.0 * GlobalChroma,
                 YellowBlueAxis = 2.0 * GlobalChroma;

constexpr std::array<TWorkColour, 3> FromRgb = [] {
    constexpr double xyz[3][3] = {
        {0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}};
    std::array<TWorkColour, 3> m{};
    for (int c = 0; c < 3; ++c) {
        m[0][c] = static_cast<float>(LightAxis * xyz[1][c]);
        m[1][c] = static_cast<float>(RedGreenAxis * (xyz[0][c] / WhiteX - xyz[1][c]));
        m[2][c] = static_cast<float>(YellowBlueAxis * (xyz[1][c] - xyz[2][c] / WhiteZ));
    }
    return m;
}();
// The share of a dither's noise that survives the eye's blur at normal distance.
// Measured on the benchmark's pictures: more makes flat areas of mixed colours posterise.
constexpr float DitherNoiseShare = 0.02f;

struct TWorkTables {
    // Each channel code's contribution to the three axes.
    std::array<std::array<TWorkColour, 256>, 3> channel{};
    TWorkColour lowest{}, highest{};
    TWorkTables() {
        for (int c = 0; c < 3; ++c)
            for (int v = 0; v < 256; ++v)
                for (int axis = 0; axis < 3; ++axis)
                    channel[c][v][axis] = FromRgb[axis][c] * LinearOfCode(v);
        // The corners of the colour cube bound every colour there is.
        lowest = highest = Work(0);
        for (int corner = 1; corner < 8; ++corner) {
            const TWorkColour w =
                Work(Rgb(corner & 1 ? 255 : 0, corner & 2 ? 255 : 0, corner & 4 ? 255 : 0));
            for (int axis = 0; axis < 3; ++axis) {
                lowest[axis] = std::min(lowest[axis], w[axis]);
                highest[axis] = std::max(highest[axis], w[axis]);
            }
        }
    }
    TWorkColour Work(uint32_t colour) const {
        const TWorkColour& r = channel[0][RedOf(colour)];
        const TWorkColour& g = channel[1][GreenOf(colour)];
        const TWorkColour& b = channel[2][BlueOf(colour)];
        return {r[0] + g[0] + b[0], r[1] + g[1] + b[1], r[2] + g[2] + b[2]};
    }
};

const TWorkTables& Tables() {
    static const TWorkTables tables;
    return tables;
}

float Dot(const TWorkColour& a, const TWorkColour& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

bool Allowed(int bright, const TPairRules& rules) {
    if (rules.kind == TCellColourKind::TimexHires)
        return true;
    return rules.bright == TBrightPreference::PerCell ||
           (bright == 1) == (rules.bright == TBrightPreference::Always);
}

float SegmentDistance2(const TWorkColour& p, const TWorkColour& a, const TWorkColour& b) {
    TWorkColour span, from;
    for (int c = 0; c < 3; ++c) {
        span[c] = b[c] - a[c];
        from[c] = p[c] - a[c];
    }
    const float span2 = Dot(span, span);
    const float t = span2 > 0 ? std::clamp(Dot(from, span) / span2, 0.0f, 1.0f) : 0.0f;
    for (int c = 0; c < 3; ++c)
        from[c] -= t * span[c];
    return Dot(from, from);
}

} // namespace

float DitherCost(const TCellDistances& d, const TCellPair& pair) {
    const int a = pair.first;
    const int b = pair.second;
    const TWorkColour& ca = d.palette[a];
    const TWorkColour& cb = d.palette[b];
    const float span2 = Distance2(ca, cb);
    if (span2 <= 0)
        return std::accumulate(d.toColour[a].begin(), d.toColour[a].begin() + d.count, 0.0f);
    // With v = p - A and s = B - A: v.s = p.B - p.A - A.B + A.A.
    const float offset = Dot(ca, ca) - Dot(ca, cb);
    const float inverse = 1 / span2;
    // Each pixel's cost is summed into one of eight lanes, k % 8, and the lanes at the end.
    constexpr int Lanes = 8;
    std::array<float, Lanes> lanes{};
#if defined(__SSE2__)
    // Four pixels at a time. _mm_max_ps(0, x) is x < 0 ? 0 : x and _mm_min_ps(1, x) is
    // 1 < x ? 1 : x, std::max's and std::min's own selections, so every sum is the scalar one.
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps(1), two = _mm_set1_ps(2);
    const __m128 offsets = _mm_set1_ps(offset), inverses = _mm_set1_ps(inverse);
    const __m128 spans = _mm_set1_ps(span2), share = _mm_set1_ps(DitherNoiseShare);
    // A plain array: std::array would drop the vector type's alignment attribute.
    __m128 sums[2] = {zero, zero};
    for (int k = 0; k < d.count; k += 4) {
        const __m128 along =
            _mm_add_ps(_mm_sub_ps(_mm_loadu_ps(&d.dot[b][k]), _mm_loadu_ps(&d.dot[a][k])), offsets);
        const __m128 t = _mm_min_ps(one, _mm_max_ps(zero, _mm_mul_ps(along, inverses)));
        const __m128 off = _mm_add_ps(
            _mm_sub_ps(_mm_loadu_ps(&d.toColour[a][k]), _mm_mul_ps(_mm_mul_ps(two, t), along)),
            _mm_mul_ps(_mm_mul_ps(t, t), spans));
        const __m128 noise =
            _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(share, t), _mm_sub_ps(one, t)), spans);
        __m128& sum = sums[(k / 4) % 2];
        sum = _mm_add_ps(sum, _mm_add_ps(off, noise));
    }
    _mm_storeu_ps(&lanes[0], sums[0]);
    _mm_storeu_ps(&lanes[4], sums[1]);
#else
    for (int k = 0; k < d.count; ++k) {
        const float along = d.dot[b][k] - d.dot[a][k] + offset;
        const float t = std::min(std::max(along * inverse, 0.0f), 1.0f);
        const float off = d.toColour[a][k] - 2 * t * along + t * t * span2;
        lanes[k % Lanes] += off + DitherNoiseShare * t * (1 - t) * span2;
    }
#endif
    return std::accumulate(lanes.begin(), lanes.end(), 0.0f);
}

TWorkColour WorkColourOf(uint32_t colour) {
    return Tables().Work(colour);
}

void WorkColoursOf(const uint32_t* colours, int count, TWorkColour* work) {
    const TWorkTables& tables = Tables();
    for (int k = 0; k < count; ++k)
        work[k] = tables.Work(colours[k]);
}

TWorkColour Bounded(const TWorkColour& v) {
    const TWorkTables& t = Tables();
    return {std::clamp(v[0], t.lowest[0], t.highest[0]),
            std::clamp(v[1], t.lowest[1], t.highest[1]),
            std::clamp(v[2], t.lowest[2], t.highest[2])};
}

TCellPalette CellPaletteOf(TCellColourKind kind, const uint32_t* colours, int count) {
    TCellPalette p;
    p.kind = kind;
    p.count = std::clamp(count, 0, MaxCellColours);
    std::copy(colours, colours + p.count, p.rgb.begin());
    WorkColoursOf(p.rgb.data(), p.count, p.work.data());
    return p;
}

TCellPalette StandardCellPalette() {
    const TDisplayColours colours = ActiveDisplayPalette();
    return CellPaletteOf(TCellColourKind::Standard, colours.data(), 16);
}

namespace {

// First the paper entry, then the ink: 4 tables of 8 x 8, or the rules' narrower choice.
void UlaplusCandidates(const TPairRules& rules, TPairCandidates& c) {
    for (int table = 0; table < 4; ++table) {
        if (!Allowed(table & 1, rules))
            continue;
        for (int paper = 0; paper < 8; ++paper) {
            if ((rules.mono && paper != 7) ||
                (rules.forcedPaper != NoForcedPaper && paper != rules.forcedPaper))
                continue;
            for (int ink = 0; ink < 8; ++ink)
                if (!rules.mono || ink == 0)
                    c.pairs[c.count++] = {static_cast<uint8_t>(table * 16 + 8 + paper),
                                          static_cast<uint8_t>(table * 16 + ink)};
        }
    }
}

} // namespace

TPairCandidates CandidatePairs(const TPairRules& rules) {
    TPairCandidates c;
    if (rules.kind == TCellColourKind::Ulaplus) {
        UlaplusCandidates(rules, c);
        return c;
    }
    if (rules.kind == TCellColourKind::TimexHires) {
        const int ink = rules.hiresInk & 7;
        c.pairs[c.count++] = {static_cast<uint8_t>(8 + 7 - ink), static_cast<uint8_t>(8 + ink)};
        return c;
    }
    const auto add = [&c](int bright, int first, int second) {
        c.pairs[c.count++] = {static_cast<uint8_t>(bright * 8 + first),
                              static_cast<uint8_t>(bright * 8 + second)};
    };
    for (int bright = 0; bright < 2; ++bright) {
        if (!Allowed(bright, rules))
            continue;
        if (rules.mono) {
            add(bright, 0, 7);
        } else if (rules.forcedPaper != NoForcedPaper) {
            for (int ink = 0; ink < 8; ++ink)
                add(bright, rules.forcedPaper, ink);
        } else {
            for (int first = 0; first < 8; ++first)
                for (int second = first; second < 8; ++second)
                    add(bright, first, second);
        }
    }
    return c;
}

namespace {

// Lab's f and its slope relative to the slope at white.
double LabF(double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
}
double LabSlope(double t) {
    return t > 216.0 / 24389 ? std::pow(t, -2.0 / 3) : 24389.0 / 27 / 116 * 3;
}

// The eye's axes at the cell's mean colour: Lab's slopes there with CIEDE2000's weights for
// lightness and chroma, as a scale for each of X, Y and Z and for the three axes.
struct TLocalScale {
    std::array<float, 3> xyz{};
    std::array<float, 3> axis{};
};

TLocalScale LocalScaleAt(const TWorkColour& mean) {
    const double y = std::max(0.0, mean[0] / LightAxis);
    const double x = std::max(0.0, mean[1] / RedGreenAxis + y);
    const double z = std::max(0.0, y - mean[2] / YellowBlueAxis);
    const double l = 116 * LabF(y) - 16;
    const double chroma = std::hypot(500 * (LabF(x) - LabF(y)), 200 * (LabF(y) - LabF(z)));
    const double l50 = (l - 50) * (l - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = (1 + 0.045 * chroma) * GlobalChroma;
    return {{static_cast<float>(LabSlope(x)), static_cast<float>(LabSlope(y)),
             static_cast<float>(LabSlope(z))},
            {static_cast<float>(1 / sl), static_cast<float>(1 / sc), static_cast<float>(1 / sc)}};
}

TWorkColour Local(const TWorkColour& g, const TLocalScale& s) {
    const float y = g[0] / static_cast<float>(LightAxis);
    const float x = g[1] / static_cast<float>(RedGreenAxis) + y;
    const float z = y - g[2] / static_cast<float>(YellowBlueAxis);
    const float sx = s.xyz[0] * x, sy = s.xyz[1] * y, sz = s.xyz[2] * z;
    return {s.axis[0] * static_cast<float>(LightAxis) * sy,
            s.axis[1] * static_cast<float>(RedGreenAxis) * (sx - sy),
            s.axis[2] * static_cast<float>(YellowBlueAxis) * (sy - sz)};
}

} // namespace

void MeasureCell(const TWorkCell& cell, int rows, const TCellPalette& palette, TCellDistances& d) {
    const int count = std::clamp(rows, 1, CellSide) * CellSide;
    d.count = count;
    TWorkColour mean{};
    for (int k = 0; k < count; ++k)
        for (int c = 0; c < 3; ++c)
            mean[c] += cell[k][c] / static_cast<float>(count);
    const TLocalScale scale = LocalScaleAt(mean);
    // The axes apart, so that the loops over the pixels vectorise.
    std::array<std::array<float, CellPixels>, 3> axes;
    for (int k = 0; k < count; ++k)
        for (int c = 0; c < 3; ++c)
            axes[c][k] = cell[k][c];
    std::array<float, CellPixels> norm2;
    for (int k = 0; k < count; ++k) {
        const TWorkColour p = Local({axes[0][k], axes[1][k], axes[2][k]}, scale);
        for (int c = 0; c < 3; ++c)
            axes[c][k] = p[c];
        norm2[k] = Dot(p, p);
    }
    for (int k = 0; k < count; ++k)
        d.pixels[k] = {axes[0][k], axes[1][k], axes[2][k]};
    d.norm2 = norm2;
    for (int i = 0; i < palette.count; ++i) {
        const TWorkColour p = Local(palette.work[i], scale);
        d.palette[i] = p;
        const float pp = Dot(p, p);
        const float p0 = p[0], p1 = p[1], p2 = p[2];
        float* dot = d.dot[i].data();
        for (int k = 0; k < count; ++k)
            dot[k] = axes[0][k] * p0 + axes[1][k] * p1 + axes[2][k] * p2;
        float* toColour = d.toColour[i].data();
        for (int k = 0; k < count; ++k)
            toColour[k] = norm2[k] - 2 * dot[k] + pp;
    }
}

TCellPair NearestPair(const TCellDistances& d, const TPairCandidates& candidates) {
    TCellPair best;
    float bestCost = 0;
    for (int n = 0; n < candidates.count; ++n) {
        const TCellPair& pair = candidates.pairs[n];
        const auto& a = d.toColour[pair.first];
        const auto& b = d.toColour[pair.second];
        float cost = 0;
        for (int k = 0; k < d.count; ++k)
            cost += std::min(a[k], b[k]);
        if (n == 0 || cost < bestCost) {
            best = pair;
            bestCost = cost;
        }
    }
    return best;
}

TCellPair DitherPair(const TCellDistances& d, const TPairCandidates& candidates) {
    // The squared distance to a segment is convex, so count times the cell mean's is a lower bound
    // of a pair's cost: pairs are weighed in the order of that bound, and once the bound reaches
    // the best cost found no later pair can win.
    TWorkColour mean{};
    for (int k = 0; k < d.count; ++k)
        for (int c = 0; c < 3; ++c)
            mean[c] += d.pixels[k][c] / static_cast<float>(d.count);
    std::array<std::pair<float, int>, MaxCellPairs> order;
    for (int n = 0; n < candidates.count; ++n) {
        const TCellPair& pair = candidates.pairs[n];
        order[n] = {static_cast<float>(d.count) *
                        SegmentDistance2(mean, d.palette[pair.first], d.palette[pair.second]),
                    n};
    }
    // Taken smallest first from a heap, as few are usually weighed; equal bounds keep the
    // list's order, so a tie still goes to the normal brightness.
    const auto later = [](const std::pair<float, int>& a, const std::pair<float, int>& b) {
        return b < a;
    };
    std::make_heap(order.begin(), order.begin() + candidates.count, later);
    int best = -1;
    float bestCost = 0;
    for (int left = candidates.count; left > 0; --left) {
        std::pop_heap(order.begin(), order.begin() + left, later);
        const auto [bound, n] = order[left - 1];
        if (best >= 0 && bound > bestCost)
            break;
        const float cost = DitherCost(d, candidates.pairs[n]);
        if (best < 0 || cost < bestCost || (cost == bestCost && n < best)) {
            best = n;
            bestCost = cost;
        }
    }
    return candidates.pairs[best];
}

TCellResult CellResultOf(const TCellPair& pair, const std::array<uint8_t, CellSide>& second,
                         int rows, const TPairRules& rules) {
    TCellResult result;
    const int pixels = rows * CellSide;
    std::array<uint8_t, CellSide> inkBits{};
    std::copy(second.begin(), second.begin() + rows, inkBits.begin());
    if (rules.kind != TCellColourKind::Standard) {
        // Ink and paper come from their own entries: the first colour stays the paper.
        const int table = pair.first / 16;
        const int paper = pair.first % 8, ink = pair.second % 8;
        const int high = rules.kind == TCellColourKind::Ulaplus ? table : 1;
        result.ink = inkBits;
        result.attribute = static_cast<uint8_t>(ink + 8 * paper + 64 * high);
        return result;
    }
    const int bright = pair.first / 8;
    int paper = pair.first % 8, ink = pair.second % 8;
    int secondCount = 0;
    for (int y = 0; y < rows; ++y)
        secondCount += std::popcount(inkBits[y]);
    if (pair.first == pair.second) {
        inkBits.fill(0);
        secondCount = 0;
    }
    if (rules.forcedPaper == NoForcedPaper) {
        if (secondCount * 2 >= pixels) {
            std::swap(paper, ink);
            for (int y = 0; y < rows; ++y)
                inkBits[y] = static_cast<uint8_t>(~inkBits[y]);
        }
        // One colour shows: it is the paper, and the ink one that will show on it when the
        // user draws there later.
        if (secondCount == 0 || secondCount == pixels)
            ink = paper == 0 ? 7 : 0;
    }
    result.ink = inkBits;
    result.attribute = static_cast<uint8_t>(ink + 8 * paper + 64 * bright);
    return result;
}

} // namespace tessera
