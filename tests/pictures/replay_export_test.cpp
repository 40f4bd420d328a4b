// The loading replay as an animated GIF: its frames keep real time at the chosen rate and
// speed, and the last one is the loaded screen.
#include "gif_read_back.h"
#include "pictures/replay_export.h"
#include "spectrum/tape_block.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

using namespace tessera;
using tessera::test::ReadAnimation;
using tessera::test::SameImage;

namespace {

// A short tape: a pure data screen after a short tone, so the replay has few frames.
TTapeTimeline ShortScreenTape(std::vector<uint8_t>& screen) {
    screen.assign(ScreenImageSize, 0);
    for (size_t i = 0; i < screen.size(); ++i)
        screen[i] = static_cast<uint8_t>(i < 6144 ? i * 37 : (i & 0x3F));
    std::vector<uint8_t> framed{0xFF};
    framed.insert(framed.end(), screen.begin(), screen.end());
    framed.push_back(TapeChecksum(0xFF, screen));
    std::vector<uint8_t> tzx{'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
    tzx.insert(tzx.end(), {0x12, 0x00, 0x01, 0x00, 0x10}); // 4096 pulses of 256 T
    tzx.insert(tzx.end(), {0x14, 100, 0, 200, 0, 8, 0, 0});
    tzx.push_back(uint8_t(framed.size()));
    tzx.push_back(uint8_t(framed.size() >> 8));
    tzx.push_back(0);
    tzx.insert(tzx.end(), framed.begin(), framed.end());
    TTapeTimeline timeline;
    std::string reason;
    EXPECT_TRUE(BuildTapeTimeline(tzx, TSpectrumModel::Spectrum48k, timeline, reason)) << reason;
    return timeline;
}

TEST(ReplayExport, FramesKeepRealTimeAndEndOnTheScreen) {
    std::vector<uint8_t> screen;
    const TTapeTimeline timeline = ShortScreenTape(screen);
    const struct {
        double speed;
        int fps;
        TReplayBorder border;
    } cases[] = {
        {1, 50, TReplayBorder::None}, {4, 30, TReplayBorder::Small}, {0.5, 7, TReplayBorder::Full}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fps);
        TReplayGifOptions options;
        options.speed = c.speed;
        options.fps = c.fps;
        options.view.border = c.border;
        std::vector<uint8_t> gif;
        std::string error;
        ASSERT_TRUE(EncodeReplayGif(timeline, {}, options, gif, error)) << error;
        bool loops = false;
        const std::vector<tessera::test::TStoredFrame> frames = ReadAnimation(gif, loops);
        ASSERT_FALSE(frames.empty());
        const int64_t count = ReplayFrameCount(timeline.Duration(), options);
        const double realSeconds = double(timeline.Duration()) / TapeClockHz / c.speed;
        EXPECT_GE(double(count - 1) / c.fps, realSeconds);
        EXPECT_LT(double(count - 2) / c.fps, realSeconds);
        const int delays = std::accumulate(frames.begin(), frames.end(), 0,
                                           [](int sum, const auto& f) { return sum + f.delay; });
        EXPECT_EQ(delays, std::lround(100.0 * double(count - 1) / c.fps) + ReplayHoldCentiseconds);
        TReplayScreen end(timeline, {});
        end.SeekTo(timeline.Duration());
        TColourImage last;
        RenderReplayFrame(timeline, end, options.view, last);
        EXPECT_TRUE(SameImage(frames.back().shown, last));
        const TBorderSize b = BorderSize(c.border);
        EXPECT_EQ(frames.back().shown.Width(), 256 + b.left + b.right);
    }
}

TEST(ReplayExport, RefusesReplaysOfTooManyFrames) {
    // The longest tone a block holds: 20 minutes of tape.
    const std::vector<uint8_t> tzx{'Z', 'X', 'T',  'a',  'p',  'e',  '!', 0x1A,
                                   1,   20,  0x12, 0xFF, 0xFF, 0xFF, 0xFF};
    TTapeTimeline timeline;
    std::string error;
    ASSERT_TRUE(BuildTapeTimeline(tzx, TSpectrumModel::Spectrum48k, timeline, error));
    TReplayGifOptions options;
    options.fps = 100;
    std::vector<uint8_t> gif;
    EXPECT_FALSE(EncodeReplayGif(timeline, {}, options, gif, error));
    EXPECT_NE(error.find("frames"), std::string::npos);
}

} // namespace
