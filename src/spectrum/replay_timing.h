// How a Spectrum draws its picture in time, which is what turns tape timing into border
// stripes: the 48K ULA draws 312 lines of 224 T at 3.5 MHz, the paper starting on line 64
// (zxdesign.info, "Video - Research"); a 128K draws 311 lines of 228 T at 3.5469 MHz, the
// paper on line 63 (frame of 70908 T; redcode/ZXSpectrum wiki, "Timings"). The visible
// border is 48 pixels at each side, 48 lines above the paper and 56 below (the lines before
// them fall in the vertical retrace).
#pragma once
#include "spectrum/tape_timeline.h"

namespace tessera {

struct TMachineTiming {
    int lineTicks;      // machine T-states per line
    int lines;          // lines per frame
    int firstPaperLine; // line of the paper's top row
    double clockHz;     // machine clock; tape times are in 3.5 MHz ticks

    // A line and a frame in tape ticks (a 128K's clock is a little faster).
    double LineTapeTicks() const { return lineTicks * (double(TapeClockHz) / clockHz); }
    double FrameTapeTicks() const { return LineTapeTicks() * lines; }
};

constexpr TMachineTiming Timing48k{224, 312, 64, 3500000.0};
constexpr TMachineTiming Timing128k{228, 311, 63, 3546900.0};

inline const TMachineTiming& MachineTiming(TSpectrumModel model) {
    return model == TSpectrumModel::Spectrum128k ? Timing128k : Timing48k;
}

enum class TReplayBorder { None, Small, Full };

// The border's width at each side of the 256 x 192 paper.
struct TBorderSize {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

constexpr TBorderSize BorderSize(TReplayBorder border) {
    switch (border) {
    case TReplayBorder::Full:
        return {48, 48, 48, 56};
    case TReplayBorder::Small:
        return {32, 32, 32, 32};
    case TReplayBorder::None:
        break;
    }
    return {};
}

} // namespace tessera
