// Everything the pickers, mode switches and palettes hold for the drawing tools. The windows
// show and change it; a stroke takes its values at the mouse-button press.
#pragma once
#include "tools/drawing_colours.h"
#include "tools/drawing_modes.h"
#include "tools/fill_patterns.h"
#include "tools/line_settings.h"

namespace tessera {

struct TDrawingState {
    TDrawingColours colours;
    TDrawingModes modes;
    TLineSettings lines;
    TFillPatterns fillPatterns;
};

} // namespace tessera
