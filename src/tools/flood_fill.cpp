#include "tools/flood_fill.h"

#include "common/parallel_bands.h"

#include <vector>

namespace tessera {

namespace {

// Scans rows a byte at a time where it can: a candidate pixel has the seed's value and is not
// yet in the region.
class TFloodScanner {
public:
    TFloodScanner(const TMonoBitmap& layer, TMonoBitmap& region, bool paper)
        : layer_(layer), region_(region), paper_(paper), width_(layer.Width()),
          lastByte_((layer.Width() - 1) >> 3),
          lastMask_(static_cast<uint8_t>(0xFF << ((8 - layer.Width() % 8) % 8))) {}

    void Fill(TPoint seed) {
        stack_.push_back(seed);
        while (!stack_.empty()) {
            const TPoint p = stack_.back();
            stack_.pop_back();
            if (!Candidate(p.x, p.y))
                continue;
            const int from = ExtendLeft(p.x, p.y), to = ExtendRight(p.x, p.y);
            Mark(p.y, from, to);
            if (p.y > 0)
                PushRuns(p.y - 1, from, to);
            if (p.y + 1 < layer_.Height())
                PushRuns(p.y + 1, from, to);
        }
    }

private:
    uint8_t CandidateByte(int y, int c) const {
        uint8_t bits = paper_ ? layer_.Row(y)[c] : static_cast<uint8_t>(~layer_.Row(y)[c]);
        bits &= region_.Row(y)[c];
        return c == lastByte_ ? bits & lastMask_ : bits;
    }
    bool Candidate(int x, int y) const { return CandidateByte(y, x >> 3) & (0x80 >> (x & 7)); }

    int ExtendLeft(int x, int y) const {
        while (x > 0) {
            if ((x & 7) == 0 && CandidateByte(y, (x >> 3) - 1) == 0xFF)
                x -= 8;
            else if (Candidate(x - 1, y))
                --x;
            else
                break;
        }
        return x;
    }
    int ExtendRight(int x, int y) const {
        while (x + 1 < width_) {
            if (((x + 1) & 7) == 0 && CandidateByte(y, (x + 1) >> 3) == 0xFF)
                x += 8;
            else if (Candidate(x + 1, y))
                ++x;
            else
                break;
        }
        return x;
    }
    void Mark(int y, int from, int to) {
        uint8_t* row = region_.Row(y);
        for (int x = from; x <= to;) {
            if ((x & 7) == 0 && x + 7 <= to) {
                row[x >> 3] = 0;
                x += 8;
            } else {
                row[x >> 3] &= static_cast<uint8_t>(~(0x80 >> (x & 7)));
                ++x;
            }
        }
    }
    // Pushes one seed for each run of candidates of row y within from .. to.
    void PushRuns(int y, int from, int to) {
        bool inRun = false;
        for (int x = from; x <= to;) {
            if ((x & 7) == 0 && x + 7 <= to) {
                const uint8_t bits = CandidateByte(y, x >> 3);
                if (bits == 0 || bits == 0xFF) {
                    if (bits && !inRun)
                        stack_.push_back({x, y});
                    inRun = bits != 0;
                    x += 8;
                    continue;
                }
            }
            const bool candidate = Candidate(x, y);
            if (candidate && !inRun)
                stack_.push_back({x, y});
            inRun = candidate;
            ++x;
        }
    }

    const TMonoBitmap& layer_;
    TMonoBitmap& region_;
    bool paper_;
    int width_;
    int lastByte_;
    uint8_t lastMask_;
    std::vector<TPoint> stack_;
};

} // namespace

TMonoBitmap FloodRegion(const TMonoBitmap& layer, TPoint seed) {
    TMonoBitmap region(layer.Width(), layer.Height(), true);
    if (layer.Contains(seed.x, seed.y))
        TFloodScanner(layer, region, layer.Get(seed.x, seed.y)).Fill(seed);
    return region;
}

// Finding the region is one walk that each step extends; painting it is row by row, so the rows
// are shared among the cores.
void PaintRegion(TMonoBitmap& layer, const TMonoBitmap& region, const TBrush& brush) {
    ForEachBand(layer.Height(), [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            uint8_t* row = layer.Row(y);
            const uint8_t* marks = region.Row(y);
            for (int c = 0; c < layer.Stride(); ++c) {
                const uint8_t inside = static_cast<uint8_t>(~marks[c]);
                if (!inside)
                    continue;
                uint8_t brushByte = PatternLayerByte(brush.pattern, c, y);
                if (brush.negated)
                    brushByte = static_cast<uint8_t>(~brushByte);
                row[c] = static_cast<uint8_t>((row[c] & ~inside) | (brushByte & inside));
            }
        }
        return true;
    });
}

} // namespace tessera
