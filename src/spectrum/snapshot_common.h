// What every snapshot reader shares: the leading information entries, the memory block with its
// address, and small readers of little-endian values inside an already checked record.
#pragma once
#include "spectrum/spectrum_file.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessera {

// "File type", then "Format" when formatName is not empty, then "File CRC" and "File size".
void AddFileInfo(TSpectrumFile& file, const std::string& typeText, const std::string& formatName,
                 const std::string& crcText, int64_t fileSize);
// A kind-18 block holding memory that starts at address; returns its number.
int AddMemoryBlock(TSpectrumFile& file, std::vector<uint8_t> memory, int address);
std::string YesNo(bool value);

// A record whose length was checked before it is looked at; offsets past its end read 0.
class TRecord {
public:
    explicit TRecord(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    int Byte(size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }
    int Word(size_t offset) const { return Byte(offset) | (Byte(offset + 1) << 8); }
    int WordBigEndian(size_t offset) const { return (Byte(offset) << 8) | Byte(offset + 1); }
    int64_t Dword(size_t offset) const {
        return Word(offset) | (static_cast<int64_t>(Word(offset + 2)) << 16);
    }
    // Two bytes as a register pair: high half at high, low half at low.
    int Pair(size_t high, size_t low) const { return (Byte(high) << 8) | Byte(low); }
    std::string Text(size_t offset, size_t count) const;

private:
    std::span<const uint8_t> bytes_;
};

} // namespace tessera
