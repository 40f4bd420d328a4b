// Bringing pictures from Qt (a pasted bitmap) into the import: transparent parts over white,
// as the file decoders do.
#pragma once
#include "common/colour_image.h"

#include <QImage>

namespace tessera {

TColourImage ColourImageFromQImage(const QImage& image);
// The clipboard's bitmap; false (image untouched) when it holds none.
bool ClipboardColourImage(TColourImage& image);

} // namespace tessera
