// SZX snapshots: a "ZXST" header and chunks, some of them zlib-compressed. Read only, for the
// screen inside the RAM pages and for what else the snapshot carries.
#pragma once
#include "spectrum/spectrum_file.h"

#include <span>
#include <string>
#include <vector>

namespace tessera {

bool ReadSzx(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize);

// The SZX file with screen (6912 bytes) written into the RAM page the machine displays: page 7
// when a paged machine's SPCR chunk shows it, else page 5. Every other chunk is copied as it
// stands; the page is deflated again when it was compressed. False with a reason when the file
// holds no such page.
bool PutScreenIntoSzx(std::span<const uint8_t> snapshot, std::span<const uint8_t> screen,
                      std::vector<uint8_t>& out, std::string& reason);

} // namespace tessera
