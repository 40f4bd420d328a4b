#include "spectrum/replay_frame.h"

#include "model/attribute.h"
#include "model/palette.h"

#include <cmath>

namespace tessera {

namespace {

enum TBorderColour : int { Black = 0, Blue = 1, Red = 2, Cyan = 5, Yellow = 6, White = 7 };
// A Spectrum swaps flashing ink and paper every 16 frames.
constexpr int FlashFrames = 16;

} // namespace

TReplayFrameSize ReplayFrameSize(TReplayBorder border) {
    const TBorderSize b = BorderSize(border);
    return {ScreenWidth + b.left + b.right, ScreenHeight + b.top + b.bottom};
}

int BorderColourAt(const TTapeTimeline& timeline, const TMachineTiming& timing, int line,
                   TTapeTime t) {
    const double frame = timing.FrameTapeTicks();
    const double frameStart = std::floor(double(t) / frame) * frame;
    double drawn = frameStart + line * timing.LineTapeTicks();
    // A line below the beam still shows what the previous frame drew there.
    if (drawn > double(t))
        drawn -= frame;
    const TTapeTime at = static_cast<TTapeTime>(drawn);
    // Before the tape starts and after it ends the border is the one CLS set.
    if (at < 0 || at >= timeline.Duration())
        return White;
    const TTapeSignal signal = timeline.SignalAt(at);
    switch (signal.stripe) {
    case TLoadStripe::Leader:
        return signal.level ? Cyan : Red;
    case TLoadStripe::Data:
        return signal.level ? Yellow : Blue;
    case TLoadStripe::Silence:
        break;
    }
    return Black;
}

void RenderReplayFrame(const TTapeTimeline& timeline, const TReplayScreen& screen,
                       const TReplayView& view, TColourImage& image) {
    const TReplayFrameSize size = ReplayFrameSize(view.border);
    const TBorderSize border = BorderSize(view.border);
    if (image.Width() != size.width || image.Height() != size.height)
        image.Reshape(size.width, size.height);
    const TMachineTiming& timing = MachineTiming(view.model);
    const TTapeTime t = screen.Time();
    const bool flashSwap =
        (static_cast<int64_t>(double(t) / timing.FrameTapeTicks()) / FlashFrames) & 1;
    const TScreenMemory& memory = screen.Memory();
    for (int y = 0; y < size.height; ++y) {
        uint32_t* row = image.Row(y);
        const int line = timing.firstPaperLine - border.top + y;
        const uint32_t edge = PaletteColour(0, BorderColourAt(timeline, timing, line, t));
        const int paperY = y - border.top;
        if (paperY < 0 || paperY >= ScreenHeight) {
            std::fill_n(row, size.width, edge);
            continue;
        }
        std::fill_n(row, border.left, edge);
        std::fill_n(row + border.left + ScreenWidth, border.right, edge);
        const uint8_t* pixels = memory.data() + ScreenRowOffset(paperY);
        const uint8_t* attributes = memory.data() + ScreenImageSize - 768 + size_t(paperY / 8) * 32;
        uint32_t* out = row + border.left;
        for (int column = 0; column < 32; ++column) {
            const uint8_t a = attributes[column];
            const bool swap = flashSwap && FlashOf(a);
            const uint32_t ink = PaletteColour(BrightOf(a), swap ? PaperOf(a) : InkOf(a));
            const uint32_t paper = PaletteColour(BrightOf(a), swap ? InkOf(a) : PaperOf(a));
            const uint8_t bits = pixels[column];
            for (int bit = 0; bit < 8; ++bit)
                *out++ = (bits >> (7 - bit)) & 1 ? ink : paper;
        }
    }
}

} // namespace tessera
