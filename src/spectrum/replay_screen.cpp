#include "spectrum/replay_screen.h"

#include <algorithm>

namespace tessera {

namespace {
constexpr size_t AttributesOffset = 6144;
constexpr int ColumnsPerRow = 32;
// The ROM prints a header's message on the first line of the two-line lower screen.
constexpr int LowerScreenRow = 22;
constexpr int LowerScreenRows = 2;
} // namespace

TReplayScreen::TReplayScreen(const TTapeTimeline& timeline, std::span<const uint8_t> font)
    : timeline_(timeline),
      font_(font.size() == MessageFontSize ? font : std::span<const uint8_t>()) {
    Reset();
}

void TReplayScreen::Reset() {
    memory_.fill(0);
    std::fill(memory_.begin() + AttributesOffset, memory_.end(), ClsAttribute);
    time_ = 0;
    next_ = 0;
    done_ = 0;
}

void TReplayScreen::SeekTo(TTapeTime t) {
    if (t < time_)
        Reset();
    time_ = t;
    const std::vector<TTapeSegment>& segments = timeline_.Segments();
    while (next_ < segments.size() && segments[next_].start <= t) {
        const TTapeSegment& segment = segments[next_];
        const size_t done = timeline_.BytesDoneAt(segment, t);
        Apply(segment, done_, done);
        if (t < segment.End()) {
            done_ = done;
            return;
        }
        if (segment.target == TLoadTarget::Header)
            Print(timeline_.Messages()[static_cast<size_t>(segment.message)].text);
        ++next_;
        done_ = 0;
    }
}

// Stream bytes from .. to - 1 of a block have arrived; the flag byte is stream byte 0.
void TReplayScreen::Apply(const TTapeSegment& segment, size_t from, size_t to) {
    if (segment.target != TLoadTarget::Memory)
        return;
    const std::span<const uint8_t> bytes = timeline_.Bytes(segment);
    const size_t first = std::max<size_t>(from, 1);
    const size_t last = std::min<size_t>(to, size_t(segment.count) + 1);
    for (size_t k = first; k < last; ++k) {
        const size_t address = segment.address + (k - 1);
        if (address >= ScreenAddress && address < ScreenAddress + ScreenImageSize)
            memory_[address - ScreenAddress] = bytes[k];
    }
}

void TReplayScreen::Print(const std::string& text) {
    for (int row = LowerScreenRow; row < LowerScreenRow + LowerScreenRows; ++row) {
        for (int line = 0; line < 8; ++line) {
            const size_t offset = size_t(ScreenRowOffset(row * 8 + line));
            std::fill_n(memory_.begin() + offset, ColumnsPerRow, 0);
        }
        std::fill_n(memory_.begin() + AttributesOffset + size_t(row) * ColumnsPerRow, ColumnsPerRow,
                    ClsAttribute);
    }
    if (font_.empty())
        return;
    for (size_t column = 0; column < text.size() && column < ColumnsPerRow; ++column) {
        const size_t glyph = size_t(static_cast<uint8_t>(text[column])) * 8;
        for (int line = 0; line < 8; ++line)
            memory_[size_t(ScreenRowOffset(LowerScreenRow * 8 + line)) + column] =
                font_[glyph + size_t(line)];
    }
}

} // namespace tessera
