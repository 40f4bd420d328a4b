// Changing a picture's screen mode and ULAplus table in the editor: each one undo step.
#pragma once
#include "tools/document.h"

namespace tessera {

// Splits or merges the cells (see ChangeCellHeight); a floating overlay is merged first, as
// its cells would no longer fit the picture's.
void SetCellHeightCommand(TDocument& document, TCellHeight height);
// Gives the picture another mode as ConvertToMode does.
void SetScreenModeCommand(TDocument& document, const TScreenMode& mode);
void SetUlaPlusPaletteCommand(TDocument& document, const TUlaPlusPalette& palette);

} // namespace tessera
