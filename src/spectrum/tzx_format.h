// TZX tapes: a 10-byte header and blocks with timing and information. Each TZX block becomes
// one group of rows; writing turns the rows back into blocks.
#pragma once
#include "spectrum/spectrum_file.h"

#include <string>
#include <vector>

namespace tessera {

// Blocks whose ID is not known are skipped by the length dword that follows the ID in every
// newer block type; an information entry says how many bytes were skipped.
bool ReadTzx(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize);
// notAllSaved tells of rows with no TZX form. False when a block's values do not parse or its
// texts are too long; writing stops there.
bool WriteTzx(const TSpectrumFile& file, std::vector<uint8_t>& out, TProgress* progress,
              bool& notAllSaved);

} // namespace tessera
