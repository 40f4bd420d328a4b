#include "tools/drawing_colours.h"

namespace tessera {

uint8_t ApplyColours(const TDrawingColours& colours, uint8_t a) {
    if (colours.ink != Transparent)
        a = static_cast<uint8_t>((a & 0xF8) | (colours.ink & 7));
    if (colours.paper != Transparent)
        a = static_cast<uint8_t>((a & 0xC7) | ((colours.paper & 7) << 3));
    if (colours.bright != Transparent)
        a = static_cast<uint8_t>((a & 0xBF) | ((colours.bright & 1) << 6));
    if (colours.flash != Transparent)
        a = static_cast<uint8_t>((a & 0x7F) | ((colours.flash & 1) << 7));
    return a;
}

uint8_t CurrentAttribute(const TDrawingColours& colours) {
    auto value = [](int v, int ifTransparent) { return v == Transparent ? ifTransparent : v; };
    return static_cast<uint8_t>(value(colours.ink, 0) + 8 * value(colours.paper, 7) +
                                64 * value(colours.bright, 0) + 128 * value(colours.flash, 0));
}

} // namespace tessera
