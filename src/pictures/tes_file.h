// The TES picture file: a TES text with no margins and a full set of attributes.
#pragma once
#include "model/picture.h"
#include "spectrum/progress.h"

#include <span>
#include <string>

namespace tessera {

// False with the message to show for a text that is not a picture text, or one that only a
// floating overlay may have (margins, no attributes, a size that is not whole cells).
bool ReadTesFile(std::span<const uint8_t> bytes, TSpectrumPicture& picture, std::string& message);
// The same for a file, read a piece at a time: the file is never held whole. False with an
// empty message when progress was cancelled; the picture is then unchanged too.
bool LoadTesFile(const std::string& fileName, TSpectrumPicture& picture, std::string& message,
                 TProgress* progress = nullptr);

} // namespace tessera
