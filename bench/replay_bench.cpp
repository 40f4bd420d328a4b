// A full loading replay written as a 50 fps GIF: a standard screen tape (about 49 seconds of
// tape) built in memory, with the full border.
#include "common/byte_reader.h"
#include "model/picture.h"
#include "pictures/replay_export.h"
#include "spectrum/tape_block.h"

#include <benchmark/benchmark.h>

using namespace tessera;

namespace {

// A picture with detail in every cell and every colour, as a loading screen has.
std::vector<uint8_t> BusyScreen() {
    std::vector<uint8_t> screen(ScreenImageSize);
    for (int y = 0; y < ScreenHeight; ++y)
        for (int column = 0; column < 32; ++column) {
            const int v = (y * y / 7 + column * 13) ^ (column * y);
            screen[size_t(ScreenRowOffset(y) + column)] = static_cast<uint8_t>(v);
        }
    for (size_t i = 6144; i < ScreenImageSize; ++i)
        screen[i] = static_cast<uint8_t>(((i * 5) & 0x3F) | ((i & 2) ? 0x40 : 0));
    return screen;
}

TTapeTimeline ScreenTapeTimeline() {
    std::vector<uint8_t> tap;
    WriteScreenTap(tap, "busy", BusyScreen());
    TSpectrumFile file;
    TByteReader reader(tap);
    int fileType = 0;
    file.LoadFromStream(reader, "busy.tap", nullptr, 0, fileType, int64_t(tap.size()));
    TTapeTimeline timeline;
    std::string reason;
    BuildTapeTimeline(file, TSpectrumModel::Spectrum48k, timeline, reason);
    return timeline;
}

void BM_ReplayGif(benchmark::State& state) {
    const TTapeTimeline timeline = ScreenTapeTimeline();
    const std::vector<uint8_t> font(MessageFontSize, 0x3C);
    TReplayGifOptions options;
    options.view.border = static_cast<TReplayBorder>(state.range(0));
    std::vector<uint8_t> gif;
    for (auto _ : state) {
        std::string error;
        if (!EncodeReplayGif(timeline, font, options, gif, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(gif.data());
    }
    state.counters["tape_s"] = double(timeline.Duration()) / double(TapeClockHz);
    state.counters["gif_bytes"] = double(gif.size());
}
BENCHMARK(BM_ReplayGif)
    ->Arg(int(TReplayBorder::Full))
    ->Arg(int(TReplayBorder::None))
    ->Unit(benchmark::kMillisecond);

} // namespace
