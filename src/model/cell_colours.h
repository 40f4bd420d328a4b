// The one place an attribute becomes its two display colours, for any screen mode: render,
// bitmap export and thumbnails all ask here.
#pragma once
#include "model/screen_mode.h"
#include "model/ulaplus_palette.h"

#include <cstdint>

namespace tessera {

struct TCellColours {
    uint32_t ink = 0;
    uint32_t paper = 0;
};

// flashPhase is the display's exchange phase: a flashing standard cell shows ink and paper
// swapped in it. ULAplus uses flash to choose a table instead; hi-res ignores the attribute.
TCellColours CellColours(uint8_t attribute, const TScreenMode& mode, const TUlaPlusPalette& palette,
                         bool flashPhase = false);

} // namespace tessera
