// A tape's loading replay as an animated GIF: frames at a fixed rate of real time, each the
// machine at the tape time that much real time reaches at the chosen speed.
#pragma once
#include "spectrum/progress.h"
#include "spectrum/replay_frame.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessera {

constexpr int MinReplayFps = 1;
constexpr int MaxReplayFps = 100; // a GIF's delays count hundredths of a second
constexpr double MinReplaySpeed = 0.01;
constexpr double MaxReplaySpeed = 10000.0;
// The finished screen stays this long before the animation starts again.
constexpr int ReplayHoldCentiseconds = 300;
// More frames than this would take minutes to write and make a GIF no viewer plays well.
constexpr int64_t MaxReplayFrames = 100000;

struct TReplayGifOptions {
    TReplayView view;
    double speed = 1.0;
    int fps = 50;
};

// How many frames the replay of duration takes: one per 1/fps of real time and the last at the
// tape's end.
int64_t ReplayFrameCount(TTapeTime duration, const TReplayGifOptions& options);
// The tape time frame k shows.
TTapeTime ReplayFrameTime(int64_t frame, const TReplayGifOptions& options);

// font: the character set the header messages are printed in (see TReplayScreen).
bool EncodeReplayGif(const TTapeTimeline& timeline, std::span<const uint8_t> font,
                     const TReplayGifOptions& options, std::vector<uint8_t>& out,
                     std::string& error, TProgress* progress = nullptr);

} // namespace tessera
