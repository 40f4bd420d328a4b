// The ULAplus palette file (.pal): the 64 table entries, GGGRRRBB, in table order.
#pragma once
#include "model/ulaplus_palette.h"

#include <span>
#include <string>

namespace tessera {

// False with the message to show when the bytes are not exactly 64.
bool ReadPaletteFile(std::span<const uint8_t> bytes, TUlaPlusPalette& palette,
                     std::string& message);
// Reads the file (at most 64 bytes are ever held) or writes it safely; false with the message.
bool LoadPaletteFile(const std::string& fileName, TUlaPlusPalette& palette, std::string& message);
bool SavePaletteFile(const std::string& fileName, const TUlaPlusPalette& palette,
                     std::string& message);

} // namespace tessera
