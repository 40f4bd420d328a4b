// Method 6, imploding: a sliding dictionary of 4 or 8 KiB with Shannon-Fano coded lengths and
// distances, and optionally coded literals. The trees are stored as runs of code lengths;
// the codes are those of a canonical prefix code with every bit inverted.
#include "common/zip_methods.h"
#include "common/zip_reader.h"

#include <array>

namespace tessera::zip {

namespace {

constexpr int MaxCodeBits = 16;

// A prefix code given by its code lengths, decoded one bit at a time.
class TShannonFanoTree {
public:
    // Reads the stored runs of lengths for symbolCount symbols.
    bool Read(TBitInput& input, int symbolCount) {
        std::vector<uint8_t> lengths;
        uint32_t runBytes = 0;
        if (!input.Bits(8, runBytes))
            return false;
        for (uint32_t i = 0; i <= runBytes; ++i) {
            uint32_t run = 0;
            if (!input.Bits(8, run))
                return false;
            lengths.insert(lengths.end(), (run >> 4) + 1, static_cast<uint8_t>((run & 0x0F) + 1));
        }
        if (lengths.size() != static_cast<size_t>(symbolCount))
            return false;
        counts_.fill(0);
        for (uint8_t length : lengths)
            ++counts_[length];
        symbols_.clear();
        for (int length = 1; length <= MaxCodeBits; ++length)
            for (int symbol = 0; symbol < symbolCount; ++symbol)
                if (lengths[symbol] == length)
                    symbols_.push_back(symbol);
        return true;
    }

    bool Decode(TBitInput& input, int& symbol) const {
        int code = 0;  // the bits so far, first bit most significant
        int first = 0; // first code of the current length
        int index = 0; // index of that code's symbol
        for (int length = 1; length <= MaxCodeBits; ++length) {
            uint32_t bit = 0;
            if (!input.Bit(bit))
                return false;
            code |= static_cast<int>(bit ^ 1);
            int count = counts_[length];
            if (code < first)
                return false; // only an over-full set of lengths gets here
            if (code - first < count) {
                symbol = symbols_[index + code - first];
                return true;
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return false;
    }

private:
    std::array<int, MaxCodeBits + 1> counts_{};
    std::vector<int> symbols_;
};

} // namespace

int Explode(TBitInput& input, TOutput& output, uint16_t flags, int64_t uncompressedSize) {
    if (uncompressedSize < 0)
        return ZipStructureError; // there is no end code: the size must be known
    const bool bigDictionary = (flags & 0x02) != 0;
    const bool literalTree = (flags & 0x04) != 0;
    const int lowDistanceBits = bigDictionary ? 7 : 6;
    const uint32_t minimumLength = literalTree ? 3 : 2;
    TShannonFanoTree literals, lengths, distances;
    auto fail = [&] { return input.Overrun() ? ZipReadError : ZipStructureError; };
    if ((literalTree && !literals.Read(input, 256)) || !lengths.Read(input, 64) ||
        !distances.Read(input, 64))
        return fail();
    THistory history(output);
    while (history.Total() < uint64_t(uncompressedSize)) {
        uint32_t literal = 0;
        if (!input.Bit(literal))
            return fail();
        if (literal) {
            int byte = 0;
            uint32_t raw = 0;
            if (literalTree ? !literals.Decode(input, byte) : !input.Bits(8, raw))
                return fail();
            if (!history.Emit(static_cast<uint8_t>(literalTree ? byte : raw)))
                return ZipOk;
            continue;
        }
        uint32_t low = 0, extra = 0;
        int high = 0, length = 0;
        if (!input.Bits(lowDistanceBits, low) || !distances.Decode(input, high) ||
            !lengths.Decode(input, length))
            return fail();
        if (length == 63 && !input.Bits(8, extra))
            return fail();
        uint32_t distance = ((static_cast<uint32_t>(high) << lowDistanceBits) | low) + 1;
        uint64_t total = length + extra + minimumLength;
        uint64_t left = uint64_t(uncompressedSize) - history.Total();
        if (!history.Copy(distance, static_cast<uint32_t>(std::min(total, left))))
            return ZipOk;
    }
    history.Flush();
    return ZipOk;
}

} // namespace tessera::zip
