#include "tools/stroke.h"

namespace tessera {

void TStroke::Begin(const TDrawingState& state, bool rightButton) {
    colours = state.colours;
    inverse = state.modes.inverse != rightButton;
    pixels = state.modes.pixels;
    filling = state.modes.filling;
    style = state.lines.Style();
    thickness = state.lines.Thickness();
    spraySize = state.lines.SpraySize();
    if (const auto current = state.fillPatterns.Current())
        pattern = *current;
    maskWidth =
        state.modes.attributeLineThickness > 0 ? state.modes.attributeLineThickness : thickness;
}

} // namespace tessera
