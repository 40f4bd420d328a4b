// Character set files (.chr, .ch8, .ch6, .ch4): 256 characters of 8 bytes, shown as a
// 128 x 128 picture with character c in cell column c mod 16, row c div 16.
#pragma once
#include "model/picture.h"

#include <span>
#include <string>
#include <vector>

namespace tessera {

constexpr size_t CharacterSetFileSize = 2048;
constexpr int CharacterSetSide = 128;

// False with the message to show when the bytes are not exactly 2048. Attributes become the
// default; character sets store none.
bool ReadCharacterSetFile(std::span<const uint8_t> bytes, TSpectrumPicture& picture,
                          std::string& message);
// False with the message to show for a layer that is not 128 x 128.
bool WriteCharacterSetFile(const TMonoBitmap& pixels, std::vector<uint8_t>& out,
                           std::string& message);

} // namespace tessera
