// A tiny font built in the tests: each glyph says plainly where its ink is.
#pragma once
#include "tools/raster_font.h"

namespace tessera::test {

// 'A': one pixel at the cell's top-left; 'B': the whole cell; 'L': the left column and the
// bottom row; every other code blank.
inline TFontData MakeTestFont() {
    TFontData font(FontDataSize, 0);
    font['A' * 8] = 0x80;
    for (int row = 0; row < 8; ++row) {
        font['B' * 8 + row] = 0xFF;
        font['L' * 8 + row] = 0x80;
    }
    font['L' * 8 + 7] = 0xFF;
    return font;
}

inline TRasterFonts MakeTestFonts() {
    TRasterFonts fonts;
    for (TFontData& slot : fonts.bySlot)
        slot = MakeTestFont();
    return fonts;
}

} // namespace tessera::test
