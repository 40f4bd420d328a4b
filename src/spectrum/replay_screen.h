// The display memory of a Spectrum loading a tape, at any moment of the tape: cleared as the
// ROM's CLS leaves it, with the header messages printed in the lower screen and each loaded
// byte in place from the moment its last bit ends. Moving forward applies only what arrived
// since; moving back starts again from the cleared screen.
#pragma once
#include "model/picture.h"
#include "spectrum/tape_timeline.h"

#include <array>
#include <span>

namespace tessera {

using TScreenMemory = std::array<uint8_t, ScreenImageSize>;

// A character set as the raster fonts hold it: 256 characters of 8 bytes.
constexpr size_t MessageFontSize = 2048;

// The attribute CLS leaves: black ink on white paper.
constexpr uint8_t ClsAttribute = 56;

class TReplayScreen {
public:
    // font: MessageFontSize bytes; any other size prints no messages (their lines still clear).
    TReplayScreen(const TTapeTimeline& timeline, std::span<const uint8_t> font);

    void SeekTo(TTapeTime t);
    TTapeTime Time() const { return time_; }
    const TScreenMemory& Memory() const { return memory_; }

private:
    void Reset();
    void Apply(const TTapeSegment& segment, size_t from, size_t to);
    void Print(const std::string& text);

    const TTapeTimeline& timeline_;
    std::span<const uint8_t> font_;
    TScreenMemory memory_{};
    TTapeTime time_ = 0;
    size_t next_ = 0; // first segment not wholly applied
    size_t done_ = 0; // its bytes applied so far
};

} // namespace tessera
