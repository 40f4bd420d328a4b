// The 6912-byte screen file: the Spectrum display image of a 256 x 192 picture.
#pragma once
#include "model/picture.h"

#include <span>
#include <string>
#include <vector>

namespace tessera {

// False with the message to show when the bytes are not exactly one display image.
bool ReadScreenFile(std::span<const uint8_t> bytes, TSpectrumPicture& picture,
                    std::string& message);
// False with the message to show for a layer that is not 256 x 192.
bool WriteScreenFile(const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                     std::vector<uint8_t>& out, std::string& message);

} // namespace tessera
