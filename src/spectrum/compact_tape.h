// Compact tapes: tape blocks chained by file offsets behind a 12-byte header, some of them
// packed. Read under .TAP and .BLK when DetectCompactTape recognises the header.
#pragma once
#include "spectrum/spectrum_file.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessera {

bool ReadCompactTape(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
                     TProgress* progress, int64_t fileSize);

// Unpacks packed data whose flag bits occupy bytes 0..flagAreaEnd into unpackedLength bytes.
// Nothing when a match reaches before the first byte or the flag bits run out.
std::optional<std::vector<uint8_t>> WarajevoUnpack(std::span<const uint8_t> packed,
                                                   size_t flagAreaEnd, size_t unpackedLength);

} // namespace tessera
