// The drawing colours of the main tool bar's pickers; -1 is transparent (shown as 8) and
// leaves that part of a touched attribute unchanged.
#pragma once
#include <cstdint>

namespace tessera {

constexpr int Transparent = -1;

struct TDrawingColours {
    int ink = 0; // the pickers start empty; the first activation of the main window sets ink 0
    int paper = Transparent;
    int bright = Transparent;
    int flash = Transparent;
    bool operator==(const TDrawingColours&) const = default;
};

// The attribute with the colours put in; transparent parts keep those of a.
uint8_t ApplyColours(const TDrawingColours& colours, uint8_t a);
// Transparent ink as 0, paper as 7, bright and flash as 0: the attribute for erased cells.
uint8_t CurrentAttribute(const TDrawingColours& colours);

} // namespace tessera
