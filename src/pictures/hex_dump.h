// The hexadecimal byte dump: one line per pixel row, the row's bytes (ink bits set) as two
// upper-case digits separated by blanks, lines separated by CR LF. Written only.
#pragma once
#include "common/mono_bitmap.h"

#include <string>

namespace tessera {

// Empty for a layer narrower than 8 pixels.
std::string WriteHexDump(const TMonoBitmap& pixels);

} // namespace tessera
