#include "pictures/replay_export.h"

#include "pictures/gif_animation.h"

#include <cmath>

namespace tessera {

namespace {
double TicksPerFrame(const TReplayGifOptions& options) {
    return double(TapeClockHz) * options.speed / options.fps;
}

// Whole hundredths from the start to frame k, so that rounding never drifts.
int DelayAfter(int64_t frame, int fps) {
    auto at = [fps](int64_t k) { return std::llround(100.0 * double(k) / fps); };
    return static_cast<int>(at(frame + 1) - at(frame));
}
} // namespace

int64_t ReplayFrameCount(TTapeTime duration, const TReplayGifOptions& options) {
    return static_cast<int64_t>(std::ceil(double(duration) / TicksPerFrame(options))) + 1;
}

TTapeTime ReplayFrameTime(int64_t frame, const TReplayGifOptions& options) {
    return static_cast<TTapeTime>(std::llround(double(frame) * TicksPerFrame(options)));
}

bool EncodeReplayGif(const TTapeTimeline& timeline, std::span<const uint8_t> font,
                     const TReplayGifOptions& options, std::vector<uint8_t>& out,
                     std::string& error, TProgress* progress) {
    const int64_t frames = ReplayFrameCount(timeline.Duration(), options);
    if (frames > MaxReplayFrames) {
        error = "the replay would need " + std::to_string(frames) +
                " frames; a higher speed or fewer frames a second make it shorter";
        return false;
    }
    const TReplayFrameSize size = ReplayFrameSize(options.view.border);
    TGifAnimation gif;
    if (!gif.Begin(size.width, size.height, out, error))
        return false;
    if (progress)
        progress->SetMaximum(frames);
    TReplayScreen screen(timeline, font);
    TColourImage image;
    for (int64_t k = 0; k < frames; ++k) {
        const bool last = k + 1 == frames;
        screen.SeekTo(last ? timeline.Duration() : ReplayFrameTime(k, options));
        RenderReplayFrame(timeline, screen, options.view, image);
        if (!gif.AddFrame(image, last ? ReplayHoldCentiseconds : DelayAfter(k, options.fps), error))
            return false;
        if (progress && !progress->Advance(k + 1)) {
            error = "cancelled";
            return false;
        }
    }
    return gif.Finish(error);
}

} // namespace tessera
