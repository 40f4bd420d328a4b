// One picture of a loading Spectrum at a moment of the tape: the paper as display memory holds
// it and the border as the television shows it, each line in the colour the loader gave the
// border when the beam last drew that line.
#pragma once
#include "common/colour_image.h"
#include "spectrum/replay_screen.h"
#include "spectrum/replay_timing.h"

namespace tessera {

struct TReplayView {
    TSpectrumModel model = TSpectrumModel::Spectrum48k;
    TReplayBorder border = TReplayBorder::Full;
};

struct TReplayFrameSize {
    int width = 0;
    int height = 0;
};
TReplayFrameSize ReplayFrameSize(TReplayBorder border);

// The border colour (0..7) of raster line line of the frame shown at time t.
int BorderColourAt(const TTapeTimeline& timeline, const TMachineTiming& timing, int line,
                   TTapeTime t);

// Renders the frame at the screen's time into image (resized as needed).
void RenderReplayFrame(const TTapeTimeline& timeline, const TReplayScreen& screen,
                       const TReplayView& view, TColourImage& image);

} // namespace tessera
