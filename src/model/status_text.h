// The texts of the status bar's position and cell panels for a snapped picture position.
#pragma once
#include "model/display_state.h"
#include "model/picture.h"

#include <string>

namespace tessera {

std::string PositionText(TPoint p);                     // "X=%d  Y=%d"
std::string CellPositionText(TPoint p, int cellHeight); // "CX=%d  CY=%d", in 8 x N cells
// Character sets: "CHR$ code  text"; other pictures: the full attribute description and the
// attribute in hexadecimal, as "ink:0, paper:7, bright:0, flash:0 [38h]".
std::string CellInfoText(const TSpectrumPicture& picture, TPoint p, bool isCharacterSet);
// File types whose pictures are character sets (compared without regard to case).
bool IsCharacterSetFileType(const std::string& fileType);

} // namespace tessera
