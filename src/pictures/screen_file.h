// The screen file (.scr): the Spectrum display image of a 256 x 192 picture, 6912 bytes. As
// emulators save them, a ULAplus screen adds its palette (6976 bytes), a Timex hi-colour screen
// is 12288 bytes and a Timex hi-res one 12289 (layouts in mode_screen_files.h).
#pragma once
#include "model/picture.h"

#include <span>
#include <string>
#include <vector>

namespace tessera {

// False with the message to show when the bytes are none of the screen sizes.
bool ReadScreenFile(std::span<const uint8_t> bytes, TSpectrumPicture& picture,
                    std::string& message);
// The size the picture's mode takes: 8 x 8 as 6912 bytes, ULAplus 6976, smaller standard
// cells as Timex hi-colour, hi-res as Timex hi-res. False with the message to show for a
// picture of another size.
bool WriteScreenFile(const TSpectrumPicture& picture, std::vector<uint8_t>& out,
                     std::string& message);

} // namespace tessera
