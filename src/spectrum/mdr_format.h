// Microdrive cartridge images: 254 sectors of 543 bytes and a write-protect byte. Whole files
// are reassembled from the intact sectors of their records.
#pragma once
#include "spectrum/spectrum_file.h"

#include <span>
#include <string>
#include <vector>

namespace tessera {

constexpr int64_t MdrImageSize = 137923;

bool ReadMdr(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize);

// The checksum of a sector part: the sum of its bytes modulo 255, taken after every addition.
bool MdrChecksumOk(std::span<const uint8_t> bytes, uint8_t expected);

// One intact sector: where it is and the record it holds.
struct TMdrSector {
    int number; // 1..254, its place in the image
    std::string fileName;
    int record;
};

// The lowest-numbered intact sector holding that record of that file; 0 when none does.
int FindSectorOf(const std::string& fileName, int record, const std::vector<TMdrSector>& intact);

} // namespace tessera
