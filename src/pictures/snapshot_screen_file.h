// A picture saved into an existing snapshot: the editor's Save in tape mode and tessera-cli's
// convert to a snapshot write the same bytes and say the same on failure.
#pragma once
#include "common/mono_bitmap.h"

#include <span>
#include <string>

namespace tessera {

// Encodes the 256 x 192 picture and writes it into the snapshot's displayed screen memory.
// False with the message to show; the file is then left as it was.
bool SavePictureIntoSnapshot(const std::string& fileName, const TMonoBitmap& pixels,
                             std::span<const uint8_t> attributes, std::string& message);

} // namespace tessera
