// The 16 x 16 pictures of the palette entries, drawn by the editor's own raster code so a
// palette shows exactly what the tools draw. Each picture's pixels are whole device pixels on
// screens of twice and three times the density too, so they stay sharp.
#pragma once
#include "tools/fill_pattern.h"
#include "tools/line_style.h"

#include <QIcon>

namespace tessera {

constexpr int PalettePictureSize = 16;

// A square outline in the style.
QIcon LineStylePicture(TLineStyle style);
// A horizontal black line of that width across the middle.
QIcon LineThicknessPicture(int width);
// A black dot of that diameter in the middle.
QIcon SprayPicture(int diameter);
// The pattern, ink black and paper white.
QIcon PatternPicture(const TFillPattern& pattern);

} // namespace tessera
