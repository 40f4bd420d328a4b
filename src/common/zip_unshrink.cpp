// Method 1, shrinking: LZW with codes of 9 to 13 bits. Code 256 announces a control code:
// 1 widens the codes by one bit, 2 frees every leaf of the code tree for reuse.
#include "common/zip_methods.h"
#include "common/zip_reader.h"

#include <array>

namespace tessera::zip {

namespace {

constexpr int MaxCodeBits = 13;
constexpr int TableSize = 1 << MaxCodeBits;
constexpr uint32_t ControlCode = 256;
constexpr uint32_t FirstFreeCode = 257;

class TShrinkTable {
public:
    TShrinkTable() {
        for (uint32_t code = 0; code < TableSize; ++code)
            entries_[code] = {-1, static_cast<uint8_t>(code), code <= ControlCode};
    }

    bool Used(uint32_t code) const { return entries_[code].used; }

    // Adds prefix + byte at the lowest free code, if any is left.
    void Add(uint32_t prefix, uint8_t byte) {
        while (nextFree_ < TableSize && entries_[nextFree_].used)
            ++nextFree_;
        if (nextFree_ < TableSize)
            entries_[nextFree_] = {static_cast<int>(prefix), byte, true};
    }
    uint32_t NextFree() {
        while (nextFree_ < TableSize && entries_[nextFree_].used)
            ++nextFree_;
        return nextFree_;
    }

    // Frees every code that no other code continues.
    void PartialClear() {
        std::array<bool, TableSize> isPrefix{};
        for (uint32_t code = FirstFreeCode; code < TableSize; ++code)
            if (entries_[code].used && entries_[code].prefix >= 0)
                isPrefix[entries_[code].prefix] = true;
        for (uint32_t code = FirstFreeCode; code < TableSize; ++code)
            if (!isPrefix[code])
                entries_[code].used = false;
        nextFree_ = FirstFreeCode;
    }

    // The string of a used code, last byte first; false for a broken chain.
    bool Expand(uint32_t code, std::vector<uint8_t>& reversed) const {
        reversed.clear();
        for (int c = static_cast<int>(code); c >= 0; c = entries_[c].prefix) {
            // Prefixes are followed even when freed: the encoder does the same.
            if (reversed.size() >= TableSize)
                return false;
            reversed.push_back(entries_[c].byte);
        }
        return true;
    }

private:
    struct TNode {
        int prefix;
        uint8_t byte;
        bool used;
    };
    std::array<TNode, TableSize> entries_;
    uint32_t nextFree_ = FirstFreeCode;
};

bool EmitReversed(THistory& history, const std::vector<uint8_t>& reversed) {
    for (auto it = reversed.rbegin(); it != reversed.rend(); ++it)
        if (!history.Emit(*it))
            return false;
    return true;
}

} // namespace

int Unshrink(TBitInput& input, TOutput& output, int64_t uncompressedSize) {
    auto table = std::make_unique<TShrinkTable>();
    THistory history(output);
    int codeBits = 9;
    std::vector<uint8_t> text;
    uint32_t previous = 0;
    bool havePrevious = false;
    uint32_t code = 0;
    auto done = [&] {
        return uncompressedSize >= 0 && history.Total() >= uint64_t(uncompressedSize);
    };
    while (!done() && input.RealBitsLeft() >= uint64_t(codeBits) && input.Bits(codeBits, code)) {
        if (code == ControlCode) {
            uint32_t control = 0;
            if (!input.Bits(codeBits, control))
                break;
            if (control == 1 && codeBits < MaxCodeBits)
                ++codeBits;
            else if (control == 2)
                table->PartialClear();
            else
                return ZipStructureError;
            continue;
        }
        if (!havePrevious) {
            if (code > 255)
                return ZipStructureError;
            havePrevious = true;
            previous = code;
            if (!history.Emit(static_cast<uint8_t>(code)))
                return ZipOk;
            continue;
        }
        if (table->Used(code)) {
            if (!table->Expand(code, text))
                return ZipStructureError;
            table->Add(previous, text.back());
        } else {
            // The code being defined right now: the previous string plus its own first byte.
            if (code != table->NextFree() || !table->Expand(previous, text))
                return ZipStructureError;
            text.insert(text.begin(), text.back());
            table->Add(previous, text.back());
        }
        if (!EmitReversed(history, text))
            return ZipOk;
        previous = code;
    }
    // The codes end with the compressed data (or the size, when known).
    history.Flush();
    return ZipOk;
}

} // namespace tessera::zip
