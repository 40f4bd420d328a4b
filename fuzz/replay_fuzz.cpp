// The loading replay over arbitrary tape bytes: the timeline reads TZX blocks of its own (their
// timings, loops and jumps), then the screen and a frame are taken at a few moments.
#include "spectrum/replay_frame.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tessera;
    // The input is the blocks; the signature would only be a hurdle.
    std::vector<uint8_t> tzx{'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
    tzx.insert(tzx.end(), data, data + size);
    const std::vector<uint8_t> font(MessageFontSize, 0x55);
    for (TSpectrumModel model : {TSpectrumModel::Spectrum48k, TSpectrumModel::Spectrum128k}) {
        TTapeTimeline timeline;
        std::string reason;
        if (!BuildTapeTimeline(tzx, model, timeline, reason))
            continue;
        TReplayScreen screen(timeline, font);
        TColourImage frame;
        const TTapeTime end = timeline.Duration();
        for (TTapeTime t : {end / 3, end / 2, end - 1, end, TTapeTime(0)}) {
            screen.SeekTo(t);
            timeline.SignalAt(t);
        }
        RenderReplayFrame(timeline, screen, {model, TReplayBorder::Small}, frame);
    }
    return 0;
}
