#include "model/palette.h"
#include "model/render.h"
#include "spectrum/replay_frame.h"
#include "spectrum/tape_block.h"
#include "spectrum/tape_timeline.h"

#include <bit>
#include <gtest/gtest.h>

using namespace tessera;
using namespace std::string_literals;

namespace {

// ---- tapes built in the test ----

struct TPulseTiming {
    uint16_t pilot, pilotCount, sync1, sync2, zero, one;
};
constexpr TPulseTiming RomHeader{2168, 8063, 667, 735, 855, 1710};
constexpr TPulseTiming RomData{2168, 3223, 667, 735, 855, 1710};
constexpr TPulseTiming Fast{1500, 2000, 400, 500, 500, 1000};

void Put16(std::vector<uint8_t>& out, unsigned v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put24(std::vector<uint8_t>& out, size_t v) {
    Put16(out, unsigned(v));
    out.push_back(uint8_t(v >> 16));
}

std::vector<uint8_t> TzxStart() {
    return {'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 20};
}

// Flag, payload and checksum as a ROM saves them.
std::vector<uint8_t> Framed(uint8_t flag, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> bytes{flag};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    bytes.push_back(TapeChecksum(flag, payload));
    return bytes;
}

void Standard(std::vector<uint8_t>& tzx, const std::vector<uint8_t>& framed, unsigned pause) {
    tzx.push_back(0x10);
    Put16(tzx, pause);
    Put16(tzx, unsigned(framed.size()));
    tzx.insert(tzx.end(), framed.begin(), framed.end());
}

void Turbo(std::vector<uint8_t>& tzx, const std::vector<uint8_t>& framed, const TPulseTiming& p,
           unsigned pause) {
    tzx.push_back(0x11);
    for (unsigned v : {p.pilot, p.sync1, p.sync2, p.zero, p.one, p.pilotCount})
        Put16(tzx, v);
    tzx.push_back(8);
    Put16(tzx, pause);
    Put24(tzx, framed.size());
    tzx.insert(tzx.end(), framed.begin(), framed.end());
}

void PureData(std::vector<uint8_t>& tzx, const std::vector<uint8_t>& framed, const TPulseTiming& p,
              unsigned pause) {
    tzx.push_back(0x14);
    Put16(tzx, p.zero);
    Put16(tzx, p.one);
    tzx.push_back(8);
    Put16(tzx, pause);
    Put24(tzx, framed.size());
    tzx.insert(tzx.end(), framed.begin(), framed.end());
}

struct TSymbol {
    uint8_t polarity;
    std::vector<uint16_t> pulses; // as many as the block's maximum; 0 ends a symbol early
};
// A generalized data block: pilot symbols with their (symbol, repeats) runs, then data symbols
// and the packed symbol stream of count symbols.
void Generalized(std::vector<uint8_t>& tzx, const std::vector<TSymbol>& pilot,
                 const std::vector<std::pair<uint8_t, uint16_t>>& runs,
                 const std::vector<TSymbol>& data, uint32_t count,
                 const std::vector<uint8_t>& stream) {
    std::vector<uint8_t> body;
    Put16(body, 0); // no pause
    auto put32 = [&body](uint32_t v) {
        Put16(body, v & 0xFFFF);
        Put16(body, v >> 16);
    };
    put32(uint32_t(runs.size()));
    body.push_back(uint8_t(pilot.empty() ? 0 : pilot[0].pulses.size()));
    body.push_back(uint8_t(pilot.size()));
    put32(count);
    body.push_back(uint8_t(data.empty() ? 0 : data[0].pulses.size()));
    body.push_back(uint8_t(data.size()));
    for (const TSymbol& symbol : pilot) {
        body.push_back(symbol.polarity);
        for (uint16_t p : symbol.pulses)
            Put16(body, p);
    }
    for (const auto& [symbol, repeats] : runs) {
        body.push_back(symbol);
        Put16(body, repeats);
    }
    for (const TSymbol& symbol : data) {
        body.push_back(symbol.polarity);
        for (uint16_t p : symbol.pulses)
            Put16(body, p);
    }
    body.insert(body.end(), stream.begin(), stream.end());
    tzx.push_back(0x19);
    Put16(tzx, unsigned(body.size() & 0xFFFF));
    Put16(tzx, unsigned(body.size() >> 16));
    tzx.insert(tzx.end(), body.begin(), body.end());
}

void PureTone(std::vector<uint8_t>& tzx, unsigned pulse, unsigned count) {
    tzx.push_back(0x12);
    Put16(tzx, pulse);
    Put16(tzx, count);
}

// A screen whose bytes all take equally long on tape (four ones, four zeros each) but differ,
// and whose attributes never flash, so that each arrival is visible and its time is simple.
std::vector<uint8_t> EvenTimedScreen() {
    static const uint8_t fourOnes[] = {0x0F, 0x17, 0x1B, 0x1D, 0x1E, 0x27, 0x2B, 0x2D, 0x33};
    std::vector<uint8_t> screen(ScreenImageSize);
    for (size_t i = 0; i < screen.size(); ++i)
        screen[i] = fourOnes[i % std::size(fourOnes)];
    return screen;
}

// The tape time a byte takes: two pulses a bit.
TTapeTime ByteTime(uint8_t byte, const TPulseTiming& p) {
    const int ones = std::popcount(byte);
    return 2 * (TTapeTime(ones) * p.one + TTapeTime(8 - ones) * p.zero);
}
TTapeTime BlockTime(const std::vector<uint8_t>& bytes, const TPulseTiming& p) {
    TTapeTime t = 0;
    for (uint8_t b : bytes)
        t += ByteTime(b, p);
    return t;
}
TTapeTime LeaderTime(const TPulseTiming& p) {
    return TTapeTime(p.pilot) * p.pilotCount + p.sync1 + p.sync2;
}

TScreenMemory ClearedScreen() {
    TScreenMemory memory{};
    std::fill(memory.begin() + 6144, memory.end(), ClsAttribute);
    return memory;
}

TTapeTimeline Timeline(const std::vector<uint8_t>& tzx,
                       TSpectrumModel model = TSpectrumModel::Spectrum48k) {
    TTapeTimeline timeline;
    std::string reason;
    EXPECT_TRUE(BuildTapeTimeline(tzx, model, timeline, reason)) << reason;
    return timeline;
}

TColourImage PlainRender(const TScreenMemory& memory) {
    TSpectrumPicture picture;
    EXPECT_TRUE(DecodeScreen6912(memory, picture));
    TColourImage image;
    TRenderOptions options;
    options.plain = true;
    RenderPicture(picture, TDisplayState{}, options, {}, image);
    return image;
}

bool SameImage(const TColourImage& a, const TColourImage& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           std::equal(a.Data(), a.Data() + size_t(a.Width()) * a.Height(), b.Data());
}

// ---- the screen at chosen times ----

struct TLoadCase {
    const char* name;
    // The tape, and when the first payload byte's first bit starts.
    std::function<void(std::vector<uint8_t>&, const std::vector<uint8_t>& screen)> write;
    std::function<TTapeTime(const std::vector<uint8_t>& screen)> payloadStart;
    TPulseTiming timing;
};

const std::vector<TLoadCase>& LoadCases() {
    static const std::vector<TLoadCase> cases = {
        {"standard blocks after a bytes header",
         [](std::vector<uint8_t>& tzx, const std::vector<uint8_t>& screen) {
             Standard(tzx, Framed(0, MakeScreenHeader("pic")), 1000);
             Standard(tzx, Framed(0xFF, screen), 1000);
         },
         [](const std::vector<uint8_t>&) {
             return LeaderTime(RomHeader) +
                    BlockTime(Framed(0, MakeScreenHeader("pic")), RomHeader) +
                    1000 * TapeTicksPerMs + LeaderTime(RomData) + ByteTime(0xFF, RomData);
         },
         RomData},
        {"a headerless turbo screen",
         [](std::vector<uint8_t>& tzx, const std::vector<uint8_t>& screen) {
             PureTone(tzx, 3000, 7); // something else plays first
             Turbo(tzx, Framed(0xFF, screen), Fast, 0);
         },
         [](const std::vector<uint8_t>&) {
             return 3000 * 7 + LeaderTime(Fast) + ByteTime(0xFF, Fast);
         },
         Fast},
        {"a generalized block with the ROM's symbols",
         [](std::vector<uint8_t>& tzx, const std::vector<uint8_t>& screen) {
             const std::vector<uint8_t> framed = Framed(0xFF, screen);
             Generalized(tzx, {{0, {2168, 0}}, {0, {667, 735}}}, {{0, 3223}, {1, 1}},
                         {{0, {855, 855}}, {0, {1710, 1710}}}, uint32_t(framed.size() * 8), framed);
         },
         [](const std::vector<uint8_t>&) { return LeaderTime(RomData) + ByteTime(0xFF, RomData); },
         RomData},
        {"pure data after its own tone",
         [](std::vector<uint8_t>& tzx, const std::vector<uint8_t>& screen) {
             PureTone(tzx, Fast.pilot, Fast.pilotCount);
             PureData(tzx, Framed(0x42, screen), Fast, 500);
         },
         [](const std::vector<uint8_t>&) {
             return TTapeTime(Fast.pilot) * Fast.pilotCount + ByteTime(0x42, Fast);
         },
         Fast},
    };
    return cases;
}

TEST(TapeReplay, EachByteAppearsWhenItsLastBitEnds) {
    const std::vector<uint8_t> screen = EvenTimedScreen();
    for (const TLoadCase& c : LoadCases()) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> tzx = TzxStart();
        c.write(tzx, screen);
        const TTapeTimeline timeline = Timeline(tzx);
        TReplayScreen replay(timeline, {});
        const TTapeTime start = c.payloadStart(screen);
        const TTapeTime perByte = ByteTime(screen[0], c.timing);
        TColourImage frame;
        // Forward and then back again: a seek backwards replays from the start.
        for (size_t loaded : {size_t(0), size_t(1), size_t(2), size_t(6143), size_t(6144),
                              size_t(6912), size_t(100)}) {
            SCOPED_TRACE(loaded);
            TScreenMemory expected = ClearedScreen();
            std::copy_n(screen.begin(), loaded, expected.begin());
            const TTapeTime end = start + TTapeTime(loaded) * perByte;
            replay.SeekTo(end - 1);
            TScreenMemory before = ClearedScreen();
            std::copy_n(screen.begin(), loaded == 0 ? 0 : loaded - 1, before.begin());
            EXPECT_EQ(replay.Memory(), before) << "one tick before the byte ends";
            replay.SeekTo(end);
            EXPECT_EQ(replay.Memory(), expected);
            RenderReplayFrame(timeline, replay, {TSpectrumModel::Spectrum48k, TReplayBorder::None},
                              frame);
            EXPECT_TRUE(SameImage(frame, PlainRender(expected)));
        }
        replay.SeekTo(timeline.Duration());
        RenderReplayFrame(timeline, replay, {TSpectrumModel::Spectrum48k, TReplayBorder::None},
                          frame);
        TScreenMemory whole;
        std::copy(screen.begin(), screen.end(), whole.begin());
        EXPECT_TRUE(SameImage(frame, PlainRender(whole))) << "the last frame is the screen";
    }
}

TEST(TapeReplay, ProgramBlocksAndShortBytesHeadersStayOffTheScreen) {
    const std::vector<uint8_t> screen = EvenTimedScreen();
    std::vector<uint8_t> tzx = TzxStart();
    const std::vector<uint8_t> program(6912, 0x55);
    Standard(tzx, Framed(0, MakeTapeHeader(0, "prog", 6912, 10, 6912)), 0);
    Standard(tzx, Framed(0xFF, program), 0);
    // A bytes header for 100 bytes at 16384 + 6812: the ROM stores those and no more.
    Standard(tzx, Framed(0, MakeTapeHeader(3, "tail", 100, 16384 + 6812, 0)), 0);
    Standard(tzx, Framed(0xFF, screen), 0);
    const TTapeTimeline timeline = Timeline(tzx);
    TReplayScreen replay(timeline, {});
    replay.SeekTo(timeline.Duration());
    TScreenMemory expected = ClearedScreen();
    std::copy_n(screen.begin(), 100, expected.begin() + 6812);
    EXPECT_EQ(replay.Memory(), expected);
}

TEST(TapeReplay, HeaderMessageAppearsInTheLowerScreenWhenTheHeaderEnds) {
    // A font whose every glyph row is the character's own code shows the text in the bytes.
    std::vector<uint8_t> font(MessageFontSize);
    for (size_t i = 0; i < font.size(); ++i)
        font[i] = uint8_t(i / 8);
    std::vector<uint8_t> tzx = TzxStart();
    const std::vector<uint8_t> header = Framed(0, MakeScreenHeader("Loader"));
    Standard(tzx, header, 1000);
    Standard(tzx, Framed(0xFF, EvenTimedScreen()), 0);
    const TTapeTimeline timeline = Timeline(tzx);
    TReplayScreen replay(timeline, font);
    const TTapeTime headerEnd = LeaderTime(RomHeader) + BlockTime(header, RomHeader);
    const size_t row22 = 4096 + 6 * 32; // third 2, character row 6, pixel line 0
    auto shown = [&]() {
        return std::string(replay.Memory().begin() + row22, replay.Memory().begin() + row22 + 18);
    };
    replay.SeekTo(headerEnd - 1);
    EXPECT_EQ(shown(), std::string(18, '\0'));
    replay.SeekTo(headerEnd);
    EXPECT_EQ(shown(), "Bytes: Loader    \0"s);
    EXPECT_EQ(replay.Memory()[6144 + 22 * 32], ClsAttribute);
}

// ---- the signal and the border ----

TEST(TapeReplay, TimelineStartsWithThePilotAndPausesAfterTapBlocks) {
    std::vector<uint8_t> tap;
    ASSERT_TRUE(WriteScreenTap(tap, "pic", EvenTimedScreen()));
    TSpectrumFile file;
    TByteReader reader(tap);
    int fileType = 0;
    ASSERT_TRUE(file.LoadFromStream(reader, "pic.tap", nullptr, 0, fileType,
                                    static_cast<int64_t>(tap.size())));
    TTapeTimeline timeline;
    std::string reason;
    ASSERT_TRUE(BuildTapeTimeline(file, TSpectrumModel::Spectrum48k, timeline, reason)) << reason;
    const TTapeSegment& first = timeline.Segments().front();
    EXPECT_EQ(first.start, 0);
    EXPECT_EQ(first.shape, TSegmentShape::Tone);
    EXPECT_EQ(first.pulse, 2168u);
    EXPECT_EQ(first.count, 8063u);
    const TTapeTime headerEnd =
        LeaderTime(RomHeader) + BlockTime(Framed(0, MakeScreenHeader("pic")), RomHeader);
    const TTapeTime second = headerEnd + TapeClockHz; // a second of silence
    EXPECT_EQ(timeline.SignalAt(headerEnd).stripe, TLoadStripe::Silence);
    EXPECT_EQ(timeline.SignalAt(second - 1).stripe, TLoadStripe::Silence);
    EXPECT_EQ(timeline.SignalAt(second).stripe, TLoadStripe::Leader);
    const int leader = timeline.SegmentAt(second);
    EXPECT_EQ(timeline.Segments()[size_t(leader)].count, 3223u);
    EXPECT_EQ(timeline.Duration(), second + LeaderTime(RomData) +
                                       BlockTime(Framed(0xFF, EvenTimedScreen()), RomData) +
                                       TapeClockHz);
    // A tape that starts with silence still starts its time at the first pulse.
    std::vector<uint8_t> quiet = TzxStart();
    quiet.insert(quiet.end(), {0x20, 0xE8, 0x03}); // a second's pause
    PureTone(quiet, 1000, 3);
    const TTapeTimeline late = Timeline(quiet);
    EXPECT_EQ(late.Duration(), 3000);
    EXPECT_EQ(late.SignalAt(0).stripe, TLoadStripe::Leader);
}

TEST(TapeReplay, SignalFlipsWithEachPulse) {
    std::vector<uint8_t> tzx = TzxStart();
    Standard(tzx, Framed(0xFF, {0x80}), 2); // bits 1, 0, 0 ...
    const TTapeTimeline timeline = Timeline(tzx);
    const TTapeTime data = LeaderTime(RomData);
    struct TProbe {
        TTapeTime t;
        TLoadStripe stripe;
        int levelFlip; // against the level of the first pilot pulse
    };
    const TProbe probes[] = {
        {0, TLoadStripe::Leader, 0},
        {2167, TLoadStripe::Leader, 0},
        {2168, TLoadStripe::Leader, 1},
        {2168 * 3222, TLoadStripe::Leader, 0}, // the last pilot pulse (3223 of them)
        {2168 * 3223, TLoadStripe::Leader, 1}, // first sync
        {2168 * 3223 + 667, TLoadStripe::Leader, 0},
        {data, TLoadStripe::Data, 1},                   // flag 0xFF: bit 1, first half
        {data + 1710, TLoadStripe::Data, 0},            // its second half
        {data + 8 * 3420, TLoadStripe::Data, 1},        // the payload's first bit, a 1
        {data + 8 * 3420 + 3420, TLoadStripe::Data, 1}, // then a 0
        {data + 8 * 3420 + 3420 + 855, TLoadStripe::Data, 0},
    };
    const bool first = timeline.SignalAt(0).level;
    for (const TProbe& p : probes) {
        SCOPED_TRACE(p.t);
        const TTapeSignal s = timeline.SignalAt(p.t);
        EXPECT_EQ(s.stripe, p.stripe);
        EXPECT_EQ(s.level, first != bool(p.levelFlip));
    }
    EXPECT_EQ(timeline.SignalAt(timeline.Duration() - 1).stripe, TLoadStripe::Silence);
}

TEST(TapeReplay, BorderShowsStripesPerScanLine) {
    std::vector<uint8_t> tzx = TzxStart();
    Standard(tzx, Framed(0, MakeScreenHeader("pic")), 1000);
    Standard(tzx, Framed(0xFF, EvenTimedScreen()), 1000);
    const TTapeTimeline timeline = Timeline(tzx);
    TReplayScreen replay(timeline, {});
    TColourImage frame;
    struct TMoment {
        const char* name;
        TTapeTime t;
        std::vector<int> colours;
        int minStripes, maxStripes;
    };
    const TTapeTime frameTicks = 69888;
    // 296 visible lines of 224 T: a 2168 T pilot pulse covers 9.7 lines, a data bit pulse
    // of 855 or 1710 T 3.8 or 7.6.
    const TTapeTime dataBlock = LeaderTime(RomHeader) +
                                BlockTime(Framed(0, MakeScreenHeader("pic")), RomHeader) +
                                TapeClockHz + LeaderTime(RomData);
    const TMoment moments[] = {
        {"in the header's pilot tone", 40 * frameTicks, {2, 5}, 28, 33},
        {"in the data", dataBlock + 100 * frameTicks, {1, 6}, 38, 80},
        {"in the pause after the header",
         dataBlock - LeaderTime(RomData) - TapeClockHz / 2,
         {0},
         1,
         1},
        {"after the tape", timeline.Duration() + 2 * frameTicks, {7}, 1, 1},
    };
    for (const TMoment& m : moments) {
        SCOPED_TRACE(m.name);
        replay.SeekTo(m.t);
        RenderReplayFrame(timeline, replay, {TSpectrumModel::Spectrum48k, TReplayBorder::Full},
                          frame);
        ASSERT_EQ(frame.Width(), 352);
        ASSERT_EQ(frame.Height(), 296);
        int stripes = 0;
        for (int y = 0; y < frame.Height(); ++y) {
            const uint32_t left = frame.At(0, y);
            EXPECT_EQ(frame.At(351, y), left) << "a line is one colour";
            if (y == 0 || left != frame.At(0, y - 1))
                ++stripes;
            const bool known = std::any_of(m.colours.begin(), m.colours.end(),
                                           [&](int c) { return PaletteColour(0, c) == left; });
            EXPECT_TRUE(known) << "line " << y;
        }
        EXPECT_GE(stripes, m.minStripes);
        EXPECT_LE(stripes, m.maxStripes);
    }
}

TEST(TapeReplay, FrameSizesFollowTheBorder) {
    const struct {
        TReplayBorder border;
        int width, height;
    } sizes[] = {{TReplayBorder::None, 256, 192},
                 {TReplayBorder::Small, 320, 256},
                 {TReplayBorder::Full, 352, 296}};
    for (const auto& s : sizes) {
        const TReplayFrameSize size = ReplayFrameSize(s.border);
        EXPECT_EQ(size.width, s.width);
        EXPECT_EQ(size.height, s.height);
    }
}

TEST(TapeReplay, StopBlocksEndTheTapeAsTheMachineDecides) {
    std::vector<uint8_t> tzx = TzxStart();
    PureTone(tzx, 1000, 10);
    tzx.insert(tzx.end(), {0x2A, 0, 0, 0, 0}); // stop the tape on a 48K
    PureTone(tzx, 1000, 10);
    tzx.insert(tzx.end(), {0x20, 0, 0}); // stop the tape
    PureTone(tzx, 1000, 10);
    EXPECT_EQ(Timeline(tzx, TSpectrumModel::Spectrum48k).Duration(), 10000);
    EXPECT_EQ(Timeline(tzx, TSpectrumModel::Spectrum128k).Duration(), 20000);
}

TEST(TapeReplay, GeneralizedBlocksPlayTheirSymbols) {
    // Three data symbols of two bits each: 00, 01, 10 play 500, then 1000, then an edgeless
    // 600 and a 900 T pulse.
    std::vector<uint8_t> tzx = TzxStart();
    Generalized(tzx, {}, {}, {{0, {500, 0}}, {0, {1000, 0}}, {1, {600, 900}}}, 3, {0b00011000});
    const TTapeTimeline timeline = Timeline(tzx);
    EXPECT_EQ(timeline.Duration(), 500 + 1000 + 600 + 900);
    const bool first = timeline.SignalAt(0).level;
    const struct {
        TTapeTime t;
        bool flipped;
    } probes[] = {{499, false}, {500, true}, {1500, true}, {2100, false}};
    for (const auto& p : probes) {
        EXPECT_EQ(timeline.SignalAt(p.t).stripe, TLoadStripe::Data);
        EXPECT_EQ(timeline.SignalAt(p.t).level, first != p.flipped) << p.t;
    }
}

// ---- hostile tapes ----

TEST(TapeReplay, LoopsAndJumpsStayWithinTheCaps) {
    std::vector<uint8_t> tzx = TzxStart();
    tzx.insert(tzx.end(), {0x24, 0xFF, 0xFF}); // 65535 times:
    PureTone(tzx, 65535, 65535);               // the longest tone there is
    PureTone(tzx, 100, 1);                     // and one that does not merge with it
    tzx.push_back(0x25);
    const TTimelineLimits limits;
    const TTapeTimeline timeline = Timeline(tzx);
    EXPECT_LE(timeline.Duration(), limits.maxDuration + TTapeTime(65535) * 65535 + 100);
    EXPECT_LE(timeline.Segments().size(), limits.maxSegments);
    EXPECT_LT(timeline.Footprint(), 64u << 20);

    // A jump onto itself plays nothing more, however often it is visited.
    std::vector<uint8_t> spin = TzxStart();
    PureTone(spin, 1000, 1);
    spin.insert(spin.end(), {0x23, 0, 0});
    EXPECT_EQ(Timeline(spin).Duration(), 1000);

    TTapeTimeline capped;
    std::string reason;
    ASSERT_TRUE(BuildTapeTimeline(
        tzx, TSpectrumModel::Spectrum48k, capped, reason,
        {.maxBlocks = 100, .maxSegments = 10, .maxDuration = TTapeTime(1) << 40}));
    EXPECT_EQ(capped.Segments().size(), 10u);
}

TEST(TapeReplay, RefusesWhatDoesNotPlay) {
    TTapeTimeline timeline;
    std::string reason;
    EXPECT_FALSE(BuildTapeTimeline(std::vector<uint8_t>{'Z', 'X'}, TSpectrumModel::Spectrum48k,
                                   timeline, reason));
    std::vector<uint8_t> cut = TzxStart();
    Standard(cut, Framed(0xFF, std::vector<uint8_t>(100, 1)), 0);
    cut.resize(cut.size() - 50); // the block's bytes are not all there
    EXPECT_FALSE(BuildTapeTimeline(cut, TSpectrumModel::Spectrum48k, timeline, reason));
    EXPECT_FALSE(reason.empty());
}

} // namespace
