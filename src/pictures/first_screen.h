// The first screen of any file the editor opens: the picture of a picture file, the converted
// picture of an ordinary image, and for a tape, snapshot or cartridge the first 6912-byte
// block, else the display memory a snapshot holds.
#pragma once
#include "model/picture.h"
#include "spectrum/spectrum_file.h"

#include <string>
#include <vector>

namespace tessera {

// The 6912 bytes of the file's first screen: its first 6912-byte block, else the start of a
// block loaded at 16384 (a 48K memory image), else of RAM page 5 (128K). False when the file
// holds none of them.
bool FindScreenBytes(const TSpectrumFile& file, std::vector<uint8_t>& screen);

// False with the reason when the file cannot be read. A readable file that holds no screen
// gives the blank screen the editor starts with.
bool ReadFirstScreen(const std::string& fileName, TSpectrumPicture& picture, std::string& message);

} // namespace tessera
