// Z80 snapshots in their three layouts: 1.45 (one 48K memory image), 2.01 and 3.05 (an
// additional header and memory pages). Read only, to reach the screen inside the memory.
#pragma once
#include "spectrum/spectrum_file.h"

#include <span>
#include <string>

namespace tessera {

bool ReadZ80(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize);

// One paged attempt (additional header of 54 bytes for 3.05, 23 for 2.01) from the stream's
// position. Nothing is added unless the whole attempt succeeds; the stream then stands behind
// the last page the memory model needs. On failure the position is where it was.
bool ReadZ80Paged(TSpectrumFile& file, TByteReader& stream, int additionalLength);

// The compression of Z80 memory: ED ED n b stands for n copies of b; with the end marker
// honoured, 00 ED ED 00 ends the data.
size_t CountZ80Data(std::span<const uint8_t> data, bool honourEndMarker);
// Writes the decompressed bytes into target, never beyond its end.
void ExpandZ80Data(std::span<const uint8_t> data, bool honourEndMarker, std::span<uint8_t> target);
// The compression the reader undoes; with the end marker appended for a 1.45 memory image.
std::vector<uint8_t> CompressZ80Data(std::span<const uint8_t> data, bool withEndMarker);

// The Z80 file with screen (6912 bytes) written into the displayed screen memory: page 7 of a
// 128K machine whose port 7FFDh shows it, else page 5 (the 48K display memory). Every other
// byte is kept; the page is compressed again when it was. False with a reason when the file
// does not hold that memory.
bool PutScreenIntoZ80(std::span<const uint8_t> snapshot, std::span<const uint8_t> screen,
                      std::vector<uint8_t>& out, std::string& reason);

} // namespace tessera
