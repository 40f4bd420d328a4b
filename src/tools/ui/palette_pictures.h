// The 16 x 16 pictures of the palette entries, drawn by the editor's own raster code so a
// palette shows exactly what the tools draw.
#pragma once
#include "tools/fill_pattern.h"
#include "tools/line_style.h"

#include <QPixmap>

namespace tessera {

constexpr int PalettePictureSize = 16;

// A square outline in the style.
QPixmap LineStylePicture(TLineStyle style);
// A horizontal black line of that width across the middle.
QPixmap LineThicknessPicture(int width);
// A black dot of that diameter in the middle.
QPixmap SprayPicture(int diameter);
// The pattern, ink black and paper white.
QPixmap PatternPicture(const TFillPattern& pattern);

} // namespace tessera
