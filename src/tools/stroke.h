// The values one stroke uses, taken at its mouse-button press, and the pens and brush they
// give; changing a picker during the stroke changes nothing until the next press.
#pragma once
#include "tools/bitmap_paint.h"
#include "tools/drawing_state.h"

namespace tessera {

struct TStroke {
    TDrawingColours colours;
    bool inverse = false; // the effective inverse: the mode, negated for the right button
    bool pixels = true;
    bool filling = false;
    TLineStyle style = TLineStyle::Solid;
    int thickness = 1;
    int spraySize = InitialSpraySize;
    TFillPattern pattern = SolidInkPattern;
    int maskWidth = 1;

    // Reads the state; the pattern is kept when no fill pattern is chosen.
    void Begin(const TDrawingState& state, bool rightButton);

    TPen PixelPen() const { return {thickness, style}; }
    // Always solid, so the cells along a clear line are still coloured.
    TPen MaskPen() const { return {maskWidth, TLineStyle::Solid}; }
    // Inside a closed shape: the pattern copied, or negated in inverse.
    TBrush ShapeBrush() const { return {pattern, inverse}; }
};

} // namespace tessera
