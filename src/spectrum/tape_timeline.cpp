// Block layouts and timings follow the public TZX format description (version 1.20, as kept
// with the emulator documentation); the ROM's standard timings (leader 2168 T, 8063 pulses
// before a header and 3223 before data, syncs 667 and 735 T, bits 2 x 855 and 2 x 1710 T) are
// those of the commented ROM disassembly's LD-BYTES.
#include "spectrum/tape_timeline.h"

#include "common/byte_reader.h"
#include "model/picture.h"
#include "spectrum/tape_block.h"
#include "spectrum/tzx_format.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace tessera {

namespace {

constexpr uint16_t RomLeaderPulse = 2168;
constexpr uint16_t RomSync1 = 667;
constexpr uint16_t RomSync2 = 735;
constexpr uint16_t RomZero = 855;
constexpr uint16_t RomOne = 1710;
constexpr uint16_t RomHeaderPulses = 8063;
constexpr uint16_t RomDataPulses = 3223;
constexpr uint8_t FirstDataFlag = 0x80;
constexpr size_t TzxHeaderSize = 10;
constexpr size_t HeaderBlockSize = 19; // flag, 17 bytes, checksum
constexpr uint8_t BytesType = 3;
// Every block visited counts, so that jumps that go round without playing anything still end.
constexpr size_t MaxBlockVisits = 1u << 22;

TTapeTime BitsDuration(uint8_t byte, int bits, uint16_t zero, uint16_t one) {
    const int ones = std::popcount(static_cast<uint8_t>(byte >> (8 - bits)));
    return 2 * (TTapeTime(ones) * one + TTapeTime(bits - ones) * zero);
}

int BitsOfByte(const TTapeSegment& segment, size_t byte) {
    return byte + 1 == segment.dataSize ? segment.lastBits : 8;
}

TTapeTime ByteDuration(const TTapeSegment& segment, std::span<const uint8_t> bytes, size_t byte) {
    return BitsDuration(bytes[byte], BitsOfByte(segment, byte), segment.zero, segment.one);
}

uint16_t Word(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// The message a ROM prints for a header (its type picks the caption) and the name.
std::string HeaderMessage(std::span<const uint8_t> block) {
    static const char* const captions[] = {
        "Program: ", "Number array: ", "Character array: ", "Bytes: "};
    std::string text = captions[std::min<int>(block[1], BytesType)];
    for (size_t i = 2; i < 12; ++i)
        text += static_cast<char>(block[i]);
    return text;
}

// One TZX block: its ID and where its body lies in the image.
struct TTzxBlock {
    uint8_t id = 0;
    size_t body = 0;
    size_t size = 0;
};

// The size of a block's body after its ID; false when it does not fit. Blocks of IDs that
// play nothing are only stepped over.
bool BodySize(uint8_t id, TByteReader in, size_t& size) {
    auto field = [&in](size_t at, size_t width, uint32_t& value) {
        value = 0;
        for (size_t i = 0; i < width; ++i) {
            if (!in.Has(at + i + 1))
                return false;
            value |= uint32_t(in.PeekAt(in.Position() + at + i)) << (8 * i);
        }
        return true;
    };
    uint32_t n = 0;
    struct TLayout {
        size_t fixed;      // bytes before the variable part, length field included
        size_t lengthAt;   // where the length field lies
        size_t lengthSize; // 0: no variable part
        size_t unit;       // bytes per counted item
    };
    TLayout layout;
    switch (id) {
    case 0x10:
        layout = {4, 2, 2, 1};
        break;
    case 0x11:
        layout = {0x12, 0x0F, 3, 1};
        break;
    case 0x12:
        layout = {4, 0, 0, 0};
        break;
    case 0x13:
        layout = {1, 0, 1, 2};
        break;
    case 0x14:
        layout = {0x0A, 7, 3, 1};
        break;
    case 0x15:
        layout = {8, 5, 3, 1};
        break;
    case 0x20:
    case 0x23:
    case 0x24:
        layout = {2, 0, 0, 0};
        break;
    case 0x21:
    case 0x30:
        layout = {1, 0, 1, 1};
        break;
    case 0x22:
    case 0x25:
    case 0x27:
        layout = {0, 0, 0, 0};
        break;
    case 0x26:
        layout = {2, 0, 2, 2};
        break;
    case 0x28:
    case 0x32:
        layout = {2, 0, 2, 1};
        break;
    case 0x31:
        layout = {2, 1, 1, 1};
        break;
    case 0x33:
        layout = {1, 0, 1, 3};
        break;
    case 0x34:
        layout = {8, 0, 0, 0};
        break;
    case 0x35:
        layout = {0x14, 0x10, 4, 1};
        break;
    case 0x40:
        layout = {4, 1, 3, 1};
        break;
    case 0x5A:
        layout = {9, 0, 0, 0};
        break;
    default:
        layout = {4, 0, 4, 1};
        break; // newer blocks: a length dword first
    }
    if (layout.lengthSize > 0 && !field(layout.lengthAt, layout.lengthSize, n))
        return false;
    size = layout.fixed + size_t(n) * layout.unit;
    return in.Has(size);
}

std::vector<TTzxBlock> IndexBlocks(std::span<const uint8_t> tzx, size_t maxBlocks) {
    std::vector<TTzxBlock> blocks;
    TByteReader in(tzx);
    in.Skip(TzxHeaderSize);
    uint8_t id = 0;
    while (blocks.size() < maxBlocks && in.U8(id)) {
        TTzxBlock block{id, in.Position(), 0};
        if (!BodySize(id, in, block.size))
            break;
        in.Skip(block.size);
        blocks.push_back(block);
    }
    return blocks;
}

} // namespace

// ---- queries ----

TTapeTime TTapeTimeline::ByteStart(const TTapeSegment& segment, size_t byte) const {
    const size_t mark = byte / CheckpointBytes;
    TTapeTime t = segment.start + checkpoints_[segment.checkpointOffset + mark];
    const std::span<const uint8_t> bytes = Bytes(segment);
    for (size_t k = mark * CheckpointBytes; k < byte; ++k)
        t += ByteDuration(segment, bytes, k);
    return t;
}

size_t TTapeTimeline::BytesDoneAt(const TTapeSegment& segment, TTapeTime t) const {
    if (segment.shape != TSegmentShape::Bits || t < segment.start)
        return 0;
    if (t >= segment.End())
        return segment.dataSize;
    const size_t marks = (segment.dataSize + CheckpointBytes - 1) / CheckpointBytes;
    const auto first = checkpoints_.begin() + static_cast<ptrdiff_t>(segment.checkpointOffset);
    const auto after =
        std::upper_bound(first, first + static_cast<ptrdiff_t>(marks), t - segment.start);
    size_t byte = static_cast<size_t>(after - first - 1) * CheckpointBytes;
    TTapeTime end = segment.start + *(after - 1);
    const std::span<const uint8_t> bytes = Bytes(segment);
    while (byte < segment.dataSize) {
        end += ByteDuration(segment, bytes, byte);
        if (end > t)
            break;
        ++byte;
    }
    return byte;
}

int TTapeTimeline::SegmentAt(TTapeTime t) const {
    const auto after =
        std::upper_bound(segments_.begin(), segments_.end(), t,
                         [](TTapeTime time, const TTapeSegment& s) { return time < s.start; });
    return static_cast<int>(after - segments_.begin()) - 1;
}

TTapeSignal TTapeTimeline::SignalAt(TTapeTime t) const {
    const int index = SegmentAt(t);
    if (index < 0 || t >= segments_[static_cast<size_t>(index)].End())
        return {};
    const TTapeSegment& s = segments_[static_cast<size_t>(index)];
    const TTapeTime into = t - s.start;
    switch (s.shape) {
    case TSegmentShape::Tone:
        return {s.stripe, s.startLevel != bool((into / s.pulse) & 1)};
    case TSegmentShape::Recording: {
        const TTapeTime sample = into / s.pulse;
        const uint8_t byte = Bytes(s)[static_cast<size_t>(sample / 8)];
        return {s.stripe, bool((byte >> (7 - sample % 8)) & 1)};
    }
    case TSegmentShape::Bits: {
        const size_t byte = BytesDoneAt(s, t);
        TTapeTime at = t - ByteStart(s, byte);
        const uint8_t value = Bytes(s)[byte];
        // Every whole byte has an even number of pulses, so the level restarts with each byte.
        int pulse = 0;
        for (int bit = 0; bit < BitsOfByte(s, byte); ++bit) {
            const TTapeTime length = ((value >> (7 - bit)) & 1) ? s.one : s.zero;
            if (at < 2 * length) {
                pulse += at >= length;
                break;
            }
            at -= 2 * length;
            pulse += 2;
        }
        return {s.stripe, s.startLevel != bool(pulse & 1)};
    }
    case TSegmentShape::Silence:
        break;
    }
    return {};
}

size_t TTapeTimeline::Footprint() const {
    return segments_.capacity() * sizeof(TTapeSegment) + bytes_.capacity() +
           checkpoints_.capacity() * sizeof(TTapeTime);
}

// ---- building ----

// A symbol of a generalized data block: how its first pulse meets the level before it, and
// its pulses up to the first of length 0.
struct TGdbSymbol {
    uint8_t polarity = 0; // 0 an edge, 1 no edge, 2 low, 3 high
    std::vector<uint16_t> pulses;
};

namespace {

bool ReadSymbols(TByteReader& in, size_t count, uint8_t maxPulses,
                 std::vector<TGdbSymbol>& symbols) {
    symbols.assign(count, {});
    for (TGdbSymbol& symbol : symbols) {
        if (!in.U8(symbol.polarity))
            return false;
        symbol.polarity &= 3;
        bool ended = false;
        for (int k = 0; k < maxPulses; ++k) {
            uint16_t pulse = 0;
            if (!in.U16(pulse))
                return false;
            ended = ended || pulse == 0;
            if (!ended)
                symbol.pulses.push_back(pulse);
        }
    }
    return true;
}

// Two symbols of two equal pulses each, meeting the level with an edge: ROM-like bits.
bool AreBits(const std::vector<TGdbSymbol>& symbols) {
    return symbols.size() == 2 && std::all_of(symbols.begin(), symbols.end(), [](const auto& s) {
               return s.polarity == 0 && s.pulses.size() == 2 && s.pulses[0] == s.pulses[1];
           });
}

} // namespace

class TTimelineBuilder {
public:
    TTimelineBuilder(std::span<const uint8_t> tzx, TSpectrumModel model, TTapeTimeline& timeline,
                     const TTimelineLimits& limits)
        : tzx_(tzx), model_(model), timeline_(timeline), limits_(limits) {}

    void Play(const std::vector<TTzxBlock>& blocks);

private:
    // False when the tape stops at this block.
    bool PlayBlock(const TTzxBlock& block);
    bool Full() const {
        return timeline_.segments_.size() >= limits_.maxSegments || time_ >= limits_.maxDuration;
    }

    // first: the level of the first pulse; none makes an edge, as most pulses do.
    void Tone(TLoadStripe stripe, uint32_t pulse, uint32_t count,
              std::optional<bool> first = std::nullopt);
    void Generalized(const TTzxBlock& block);
    void Symbol(TLoadStripe stripe, const TGdbSymbol& symbol, uint32_t repeats);
    void Pulse(uint32_t length) { Tone(TLoadStripe::Leader, length, 1); }
    void Bits(size_t blockBody, std::span<const uint8_t> bytes, uint16_t zero, uint16_t one,
              uint8_t lastBits);
    void Recording(size_t blockBody, std::span<const uint8_t> bytes, uint16_t sample,
                   uint8_t lastBits);
    void Silence(uint32_t ms);
    TTapeSegment& Add(TTapeSegment segment);
    size_t StoreBytes(size_t blockBody, std::span<const uint8_t> bytes);
    void Aim(TTapeSegment& segment, std::span<const uint8_t> bytes);

    void RomBlock(std::span<const uint8_t> body, size_t at, size_t size, uint32_t pause);

    std::span<const uint8_t> tzx_;
    TSpectrumModel model_;
    TTapeTimeline& timeline_;
    TTimelineLimits limits_;
    TTapeTime time_ = 0;
    bool level_ = false;
    // Pulse groups a generalized block may still play one by one.
    uint64_t pulsesLeft_ = limits_.maxPulseGroups;
    // A header just loaded, which decides where the next data block goes.
    std::vector<uint8_t> header_;
    // Loops and jumps play a block again: its bytes and checkpoints are stored once.
    std::unordered_map<size_t, std::pair<size_t, size_t>> stored_;
};

TTapeSegment& TTimelineBuilder::Add(TTapeSegment segment) {
    segment.start = time_;
    time_ += segment.duration;
    timeline_.segments_.push_back(segment);
    return timeline_.segments_.back();
}

void TTimelineBuilder::Tone(TLoadStripe stripe, uint32_t pulse, uint32_t count,
                            std::optional<bool> first) {
    if (pulse == 0 || count == 0)
        return;
    const bool startLevel = first.value_or(!level_);
    std::vector<TTapeSegment>& segments = timeline_.segments_;
    // Runs of equal pulses (a pulse sequence of syncs, a tone split in blocks) become one.
    if (!segments.empty() && segments.back().shape == TSegmentShape::Tone &&
        segments.back().pulse == pulse && segments.back().stripe == stripe &&
        segments.back().End() == time_ && startLevel != level_ &&
        segments.back().count <= UINT32_MAX - count) {
        segments.back().count += count;
        segments.back().duration += TTapeTime(pulse) * count;
        time_ += TTapeTime(pulse) * count;
    } else {
        TTapeSegment s;
        s.shape = TSegmentShape::Tone;
        s.stripe = stripe;
        s.startLevel = startLevel;
        s.pulse = pulse;
        s.count = count;
        s.duration = TTapeTime(pulse) * count;
        Add(s);
    }
    level_ = startLevel != bool((count - 1) & 1);
    pulsesLeft_ -= std::min<uint64_t>(pulsesLeft_, 1);
}

size_t TTimelineBuilder::StoreBytes(size_t blockBody, std::span<const uint8_t> bytes) {
    auto [it, fresh] = stored_.try_emplace(blockBody, 0, 0);
    if (fresh) {
        it->second.first = timeline_.bytes_.size();
        timeline_.bytes_.insert(timeline_.bytes_.end(), bytes.begin(), bytes.end());
    }
    return it->second.first;
}

void TTimelineBuilder::Bits(size_t blockBody, std::span<const uint8_t> bytes, uint16_t zero,
                            uint16_t one, uint8_t lastBits) {
    if (bytes.empty() || (zero == 0 && one == 0))
        return;
    TTapeSegment s;
    s.shape = TSegmentShape::Bits;
    s.stripe = TLoadStripe::Data;
    s.startLevel = !level_;
    s.zero = zero;
    s.one = one;
    s.lastBits = static_cast<uint8_t>(lastBits == 0 || lastBits > 8 ? 8 : lastBits);
    s.dataSize = bytes.size();
    const bool fresh = !stored_.contains(blockBody);
    s.dataOffset = StoreBytes(blockBody, bytes);
    std::vector<TTapeTime>& marks = timeline_.checkpoints_;
    if (fresh) {
        stored_[blockBody].second = marks.size();
        TTapeTime t = 0;
        for (size_t k = 0; k < bytes.size(); ++k) {
            if (k % TTapeTimeline::CheckpointBytes == 0)
                marks.push_back(t);
            t += ByteDuration(s, bytes, k);
        }
    }
    s.checkpointOffset = stored_[blockBody].second;
    const size_t last = s.checkpointOffset + (bytes.size() - 1) / TTapeTimeline::CheckpointBytes;
    s.duration = marks[last];
    for (size_t k =
             (bytes.size() - 1) / TTapeTimeline::CheckpointBytes * TTapeTimeline::CheckpointBytes;
         k < bytes.size(); ++k)
        s.duration += ByteDuration(s, bytes, k);
    Aim(s, bytes);
    Add(s);
    // Two pulses a bit: the level after the block is the one before it.
}

// Where a ROM loader puts a block: a header is remembered, the block after a "bytes" header
// goes to the header's address, a headerless 6912-byte block is a screen.
void TTimelineBuilder::Aim(TTapeSegment& segment, std::span<const uint8_t> bytes) {
    if (bytes.size() == HeaderBlockSize && bytes[0] == HeaderFlag && bytes[1] <= BytesType) {
        segment.target = TLoadTarget::Header;
        segment.message = static_cast<int>(timeline_.messages_.size());
        timeline_.messages_.push_back({HeaderMessage(bytes)});
        header_.assign(bytes.begin(), bytes.end());
        return;
    }
    const size_t payload = bytes.size() > 2 ? bytes.size() - 2 : 0;
    if (!header_.empty()) {
        // The ROM takes as many bytes as the header announced, no more.
        if (header_[1] == BytesType) {
            segment.target = TLoadTarget::Memory;
            segment.address = Word(header_, 14);
            segment.count = std::min<uint32_t>(static_cast<uint32_t>(payload), Word(header_, 12));
        }
        header_.clear();
    } else if (payload == ScreenImageSize) {
        segment.target = TLoadTarget::Memory;
        segment.address = ScreenAddress;
        segment.count = static_cast<uint32_t>(payload);
    }
}

void TTimelineBuilder::Recording(size_t blockBody, std::span<const uint8_t> bytes, uint16_t sample,
                                 uint8_t lastBits) {
    if (bytes.empty() || sample == 0)
        return;
    TTapeSegment s;
    s.shape = TSegmentShape::Recording;
    s.stripe = TLoadStripe::Data;
    s.pulse = sample;
    s.dataOffset = StoreBytes(blockBody, bytes);
    s.dataSize = bytes.size();
    const int bits = lastBits == 0 || lastBits > 8 ? 8 : lastBits;
    s.duration = (TTapeTime(bytes.size() - 1) * 8 + bits) * sample;
    Add(s);
    level_ = (bytes.back() >> (8 - bits)) & 1;
}

void TTimelineBuilder::Silence(uint32_t ms) {
    // Time 0 is the first pulse: silence before it is not played.
    if (ms == 0 || timeline_.segments_.empty())
        return;
    TTapeSegment s;
    s.duration = TTapeTime(ms) * TapeTicksPerMs;
    Add(s);
    level_ = false;
}

void TTimelineBuilder::RomBlock(std::span<const uint8_t> body, size_t at, size_t size,
                                uint32_t pause) {
    const std::span<const uint8_t> bytes = body.subspan(at, size);
    const uint32_t pulses =
        !bytes.empty() && bytes[0] < FirstDataFlag ? RomHeaderPulses : RomDataPulses;
    Tone(TLoadStripe::Leader, RomLeaderPulse, pulses);
    Pulse(RomSync1);
    Pulse(RomSync2);
    Bits(static_cast<size_t>(body.data() - tzx_.data()), bytes, RomZero, RomOne, 8);
    Silence(pause);
}

void TTimelineBuilder::Symbol(TLoadStripe stripe, const TGdbSymbol& symbol, uint32_t repeats) {
    const std::vector<uint16_t>& p = symbol.pulses;
    // Every symbol counts, so that a stream of symbols without pulses still ends.
    pulsesLeft_ -= std::min<uint64_t>(pulsesLeft_, 1);
    if (p.empty() || repeats == 0)
        return;
    // Equal pulses, each with an edge: one tone however often it repeats.
    if (symbol.polarity == 0 &&
        std::all_of(p.begin(), p.end(), [&](uint16_t v) { return v == p[0]; })) {
        Tone(stripe, p[0], uint32_t(p.size()) * repeats);
        return;
    }
    for (uint32_t r = 0; r < repeats && !Full(); ++r)
        for (size_t k = 0; k < p.size(); ++k) {
            std::optional<bool> first;
            if (k == 0 && symbol.polarity != 0)
                first = symbol.polarity == 1 ? level_ : symbol.polarity == 3;
            Tone(stripe, p[k], 1, first);
        }
}

// A generalized data block: a pilot and sync part of run-length coded symbols, then data
// symbols of as many bits as the alphabet needs, most significant bit first.
void TTimelineBuilder::Generalized(const TTzxBlock& block) {
    TByteReader in(tzx_.subspan(block.body, block.size));
    uint32_t length = 0, pilotSymbols = 0, dataSymbols = 0;
    uint16_t pause = 0;
    uint8_t pilotPulses = 0, pilotAlphabet = 0, dataPulses = 0, dataAlphabet = 0;
    if (!in.U32(length) || !in.U16(pause) || !in.U32(pilotSymbols) || !in.U8(pilotPulses) ||
        !in.U8(pilotAlphabet) || !in.U32(dataSymbols) || !in.U8(dataPulses) || !in.U8(dataAlphabet))
        return;
    std::vector<TGdbSymbol> symbols;
    if (pilotSymbols > 0) {
        if (!ReadSymbols(in, pilotAlphabet == 0 ? 256 : pilotAlphabet, pilotPulses, symbols))
            return;
        for (uint32_t k = 0; k < pilotSymbols && !Full(); ++k) {
            uint8_t symbol = 0;
            uint16_t repeats = 0;
            if (!in.U8(symbol) || !in.U16(repeats) || symbol >= symbols.size())
                return;
            Symbol(TLoadStripe::Leader, symbols[symbol], repeats);
        }
    }
    if (dataSymbols > 0) {
        const size_t alphabet = dataAlphabet == 0 ? 256 : dataAlphabet;
        if (!ReadSymbols(in, alphabet, dataPulses, symbols))
            return;
        int bits = 0;
        while ((size_t(1) << bits) < alphabet)
            ++bits;
        std::span<const uint8_t> stream;
        if (!in.Bytes((uint64_t(bits) * dataSymbols + 7) / 8, stream))
            return;
        if (bits == 0) {
            Symbol(TLoadStripe::Data, symbols[0], dataSymbols);
        } else if (AreBits(symbols)) {
            const int rest = int(dataSymbols % 8);
            Bits(block.body, stream, symbols[0].pulses[0], symbols[1].pulses[0],
                 uint8_t(rest == 0 ? 8 : rest));
        } else {
            for (uint64_t k = 0; k < dataSymbols && !Full(); ++k) {
                size_t value = 0;
                for (int bit = 0; bit < bits; ++bit) {
                    const uint64_t at = k * uint64_t(bits) + uint64_t(bit);
                    value = (value << 1) | ((stream[at / 8] >> (7 - at % 8)) & 1);
                }
                if (value >= symbols.size())
                    break;
                Symbol(TLoadStripe::Data, symbols[value], 1);
            }
        }
    }
    Silence(pause);
}

bool TTimelineBuilder::PlayBlock(const TTzxBlock& block) {
    const std::span<const uint8_t> b = tzx_.subspan(block.body, block.size);
    const size_t at = block.body;
    auto u24 = [&b](size_t i) { return uint32_t(b[i] | (b[i + 1] << 8) | (b[i + 2] << 16)); };
    switch (block.id) {
    case 0x10:
        RomBlock(b, 4, Word(b, 2), Word(b, 0));
        return true;
    case 0x11: {
        Tone(TLoadStripe::Leader, Word(b, 0), Word(b, 10));
        Pulse(Word(b, 2));
        Pulse(Word(b, 4));
        Bits(at, b.subspan(0x12, u24(0x0F)), Word(b, 6), Word(b, 8), b[12]);
        Silence(Word(b, 13));
        return true;
    }
    case 0x12:
        Tone(TLoadStripe::Leader, Word(b, 0), Word(b, 2));
        return true;
    case 0x13:
        for (size_t k = 0; k < b[0]; ++k)
            Pulse(Word(b, 1 + 2 * k));
        return true;
    case 0x14:
        Bits(at, b.subspan(0x0A, u24(7)), Word(b, 0), Word(b, 2), b[4]);
        Silence(Word(b, 5));
        return true;
    case 0x15:
        Recording(at, b.subspan(8, u24(5)), Word(b, 0), b[4]);
        Silence(Word(b, 2));
        return true;
    case 0x19:
        Generalized(block);
        return true;
    case 0x20:
        if (Word(b, 0) == 0)
            return false;
        Silence(Word(b, 0));
        return true;
    case 0x2A:
        return model_ != TSpectrumModel::Spectrum48k;
    default:
        return true;
    }
}

void TTimelineBuilder::Play(const std::vector<TTzxBlock>& blocks) {
    size_t index = 0, visits = 0;
    size_t loopStart = 0;
    uint32_t loopsLeft = 0;
    while (index < blocks.size() && !Full() && ++visits <= MaxBlockVisits) {
        const TTzxBlock& block = blocks[index];
        const std::span<const uint8_t> b = tzx_.subspan(block.body, block.size);
        switch (block.id) {
        case 0x23: {
            // A jump of 0 would loop on itself forever: the visit cap ends it.
            const int64_t target = int64_t(index) + static_cast<int16_t>(Word(b, 0));
            if (target < 0 || target >= int64_t(blocks.size()))
                return;
            index = static_cast<size_t>(target);
            continue;
        }
        case 0x24:
            loopStart = index + 1;
            loopsLeft = Word(b, 0);
            break;
        case 0x25:
            if (loopsLeft > 1) {
                --loopsLeft;
                index = loopStart;
                continue;
            }
            loopsLeft = 0;
            break;
        default:
            if (!PlayBlock(block))
                return;
        }
        ++index;
    }
}

bool BuildTapeTimeline(std::span<const uint8_t> tzx, TSpectrumModel model, TTapeTimeline& timeline,
                       std::string& reason, const TTimelineLimits& limits) {
    timeline = TTapeTimeline();
    static constexpr char Signature[] = "ZXTape!\x1A";
    if (tzx.size() < TzxHeaderSize || !std::equal(Signature, Signature + 8, tzx.begin())) {
        reason = "not a TZX tape";
        return false;
    }
    TTimelineBuilder(tzx, model, timeline, limits).Play(IndexBlocks(tzx, limits.maxBlocks));
    if (timeline.Segments().empty()) {
        reason = "the tape holds nothing that plays";
        return false;
    }
    return true;
}

bool BuildTapeTimeline(const TSpectrumFile& file, TSpectrumModel model, TTapeTimeline& timeline,
                       std::string& reason) {
    std::vector<uint8_t> tzx;
    bool notAllSaved = false;
    // Rows with no tape form (snapshot memory, pictures) play nothing; a row that cannot be
    // written ends the tape there, as a tape player stops at a block it cannot read.
    WriteTzx(file, tzx, nullptr, notAllSaved);
    return BuildTapeTimeline(tzx, model, timeline, reason);
}

} // namespace tessera
