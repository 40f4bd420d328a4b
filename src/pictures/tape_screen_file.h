// One screen written as a tape: a CODE header named by the user and the 6912-byte image, as a
// TAP file or a TZX file.
#pragma once
#include "common/mono_bitmap.h"
#include "spectrum/basic_loader.h"

#include <span>
#include <string>
#include <vector>

namespace tessera {

enum class TTapeFileKind { Tap, Tzx };

// False with the message to show for a layer that is not 256 x 192.
bool CheckTapeScreenSize(const TMonoBitmap& pixels, TTapeFileKind kind, std::string& message);
// The whole tape file; the name is cut to 10 characters and padded with blanks. With the BASIC
// loader the tape shows the screen when it is run.
bool WriteTapeScreenFile(const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                         const std::string& name, TTapeLoader loader, TTapeFileKind kind,
                         std::vector<uint8_t>& out, std::string& message);

} // namespace tessera
