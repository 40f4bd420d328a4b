// Moving a picture from one screen mode to another, as far as the two modes allow.
#pragma once
#include "model/picture.h"

namespace tessera {

// Gives the picture mode. Cells split without loss and merge as ChangeCellHeight merges them;
// a picture that turns ULAplus starts with the table that shows its colours unchanged, and
// one that leaves ULAplus keeps its attribute bytes. Hi-res doubles each pixel across (or
// halves the row, a pair showing ink when either of its pixels does) and keeps no colours.
void ConvertToMode(TSpectrumPicture& picture, const TScreenMode& mode);

} // namespace tessera
