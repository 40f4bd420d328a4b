// The Pixels, Filling and Inverse mode switches and the attribute line thickness option.
#pragma once

namespace tessera {

struct TDrawingModes {
    bool pixels = true;   // off: tools change attributes only
    bool filling = false; // on: closed shapes and the fill tool use the fill pattern
    bool inverse = false; // on: tools draw paper pixels instead of ink
    // 0: the mask pen is as wide as the line thickness; 1..8: always that many pixels.
    int attributeLineThickness = 0;
    bool operator==(const TDrawingModes&) const = default;
};

} // namespace tessera
