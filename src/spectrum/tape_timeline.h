// A tape as the signal a Spectrum hears while loading it: a compact list of segments (tones,
// data bytes at their bit timings, recordings, silence) placed in time, computed from the
// tape's blocks. Times are T-states of the 3.5 MHz clock that tape timings are given in; time
// 0 is the start of the first pulse. Nothing is expanded per pulse or per T-state, so a long
// tape stays small.
#pragma once
#include "spectrum/spectrum_file.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessera {

using TTapeTime = int64_t;

constexpr TTapeTime TapeClockHz = 3500000;
constexpr TTapeTime TapeTicksPerMs = TapeClockHz / 1000;

constexpr uint32_t ScreenAddress = 16384;

enum class TSpectrumModel { Spectrum48k, Spectrum128k };

// What the loader does with the border while a segment plays: the ROM flips it between red
// and cyan on the edges of a leader tone and syncs, between blue and yellow on data edges, and
// leaves it black while the tape is silent.
enum class TLoadStripe : uint8_t { Leader, Data, Silence };

enum class TSegmentShape : uint8_t {
    Tone,      // count pulses of pulse T each
    Bits,      // bytes, most significant bit first, two pulses per bit (zero or one long)
    Recording, // one level per bit, each sample sampleLength long
    Silence,
};

// Where the bytes of a Bits segment go as a ROM loader takes them.
enum class TLoadTarget : uint8_t {
    Nothing, // a block of no interest to the display (a program, an array)
    Header,  // a 17-byte header: its message appears when the block ends
    Memory,  // payload byte k (after the flag) lands at address + k
};

struct TTapeSegment {
    TTapeTime start = 0;
    TTapeTime duration = 0;
    TSegmentShape shape = TSegmentShape::Silence;
    TLoadStripe stripe = TLoadStripe::Silence;
    bool startLevel = false;
    TLoadTarget target = TLoadTarget::Nothing;
    uint32_t pulse = 0; // Tone: pulse length; Recording: sample length
    uint32_t count = 0; // Tone: pulses; Memory: payload bytes stored
    uint16_t zero = 0;  // Bits: pulse lengths
    uint16_t one = 0;
    uint8_t lastBits = 8; // bits used in the last byte
    uint32_t address = 0;
    // Bytes: the block's bytes (flag and checksum included) in the timeline's byte store.
    size_t dataOffset = 0;
    size_t dataSize = 0;
    // Bits: where the start times of every CheckpointBytes-th byte begin in the checkpoints.
    size_t checkpointOffset = 0;
    // Header: its index in the timeline's messages.
    int message = -1;

    TTapeTime End() const { return start + duration; }
};

// The line a ROM prints when it meets a header: "Bytes: NAME" and its kin.
struct THeaderMessage {
    std::string text;
};

struct TTapeSignal {
    TLoadStripe stripe = TLoadStripe::Silence;
    bool level = false;
};

class TTapeTimeline {
public:
    static constexpr size_t CheckpointBytes = 16;

    TTapeTime Duration() const { return segments_.empty() ? 0 : segments_.back().End(); }
    const std::vector<TTapeSegment>& Segments() const { return segments_; }
    std::span<const uint8_t> Bytes(const TTapeSegment& segment) const {
        return std::span(bytes_).subspan(segment.dataOffset, segment.dataSize);
    }
    const std::vector<THeaderMessage>& Messages() const { return messages_; }
    // Bytes of a Bits segment whose last bit has ended at time t.
    size_t BytesDoneAt(const TTapeSegment& segment, TTapeTime t) const;
    // The stripe and signal level at time t; silence outside the tape.
    TTapeSignal SignalAt(TTapeTime t) const;
    // Index of the segment playing at time t (the last one that started by then); -1 before
    // the first.
    int SegmentAt(TTapeTime t) const;
    // Bytes the timeline holds beyond its segments, for callers that bound memory.
    size_t Footprint() const;

private:
    friend class TTimelineBuilder;
    TTapeTime ByteStart(const TTapeSegment& segment, size_t byte) const;

    std::vector<TTapeSegment> segments_;
    std::vector<uint8_t> bytes_;
    std::vector<TTapeTime> checkpoints_;
    std::vector<THeaderMessage> messages_;
};

// Caps on what a tape may expand to: loops and jumps replay blocks, so a short hostile file
// could otherwise ask for an endless or enormous timeline.
struct TTimelineLimits {
    size_t maxBlocks = 1u << 20; // blocks read; a tape of one-byte blocks could hold millions
    size_t maxSegments = 1u << 20;
    uint64_t maxPulseGroups = uint64_t(1) << 26;       // tones played, merged or not
    TTapeTime maxDuration = TapeClockHz * 60 * 60 * 4; // four hours of tape
};

// The timeline of a TZX image (header included). A block that cannot be read ends the tape
// there; reason says why when nothing at all was read. A stop block, and a "stop the tape on a
// 48K machine" block on a 48K, end it too.
bool BuildTapeTimeline(std::span<const uint8_t> tzx, TSpectrumModel model, TTapeTimeline& timeline,
                       std::string& reason, const TTimelineLimits& limits = {});

// The timeline of a loaded block list, as its TZX form plays (a TAP block gets the one-second
// pause tape players put after it).
bool BuildTapeTimeline(const TSpectrumFile& file, TSpectrumModel model, TTapeTimeline& timeline,
                       std::string& reason);

} // namespace tessera
