// TAP tapes: framed blocks one after the other, no file header, no timing.
#pragma once
#include "spectrum/block_fields.h"
#include "spectrum/spectrum_file.h"
#include "spectrum/tape_block.h"

#include <span>
#include <string>
#include <vector>

namespace tessera {

bool ReadTap(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize);
// Writes the block list; notAllSaved tells of blocks and groups with no TAP form. False when a
// block could not be written (its texts no longer parse, or it is too long); writing stops
// there.
bool WriteTap(const TSpectrumFile& file, std::vector<uint8_t>& out, TProgress* progress,
              bool& notAllSaved);
// One block from its kind, data and template values (headers must be 17 bytes).
bool WriteTapBlockOfKind(std::vector<uint8_t>& out, int kind, std::span<const uint8_t> data,
                         const TBlockValues& values, TTapeSizeClass sizeClass);

// About the bytes a tape of the list takes, so that writing it grows the buffer once.
size_t TapeSizeHint(const TSpectrumFile& file);
// The data of a block, empty when it has none.
std::span<const uint8_t> BlockBytes(const TSpectrumFile& file, int index);

} // namespace tessera
