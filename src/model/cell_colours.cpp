#include "model/cell_colours.h"

#include "model/attribute.h"
#include "model/palette.h"

#include <utility>

namespace tessera {

TCellColours CellColours(uint8_t attribute, const TScreenMode& mode, const TUlaPlusPalette& palette,
                         bool flashPhase) {
    switch (mode.colours) {
    case TColourModel::UlaPlus:
        return {UlaPlusRgb(palette[UlaPlusInkIndex(attribute)]),
                UlaPlusRgb(palette[UlaPlusPaperIndex(attribute)])};
    case TColourModel::TimexHiRes:
        // Both colours are bright; the paper is the ink's complement.
        return {PaletteColour(1, mode.hiResInk), PaletteColour(1, 7 - (mode.hiResInk & 7))};
    case TColourModel::Standard:
        break;
    }
    int ink = InkOf(attribute), paper = PaperOf(attribute);
    if (flashPhase && FlashOf(attribute))
        std::swap(ink, paper);
    return {PaletteColour(BrightOf(attribute), ink), PaletteColour(BrightOf(attribute), paper)};
}

} // namespace tessera
