// Invert, erase and mirror, at once on a whole area: the pixels or the attribute cells of the
// target the selection mode decides. Each takes the undo snapshot and renders once.
#pragma once
#include "tools/document.h"

namespace tessera {

enum class TAreaOperation { Invert, Erase, FlipHorizontal, FlipVertical };

void RunPixelOperation(TDocument& document, TAreaOperation operation);
// Invert swaps ink and paper; erase writes the current drawing attribute.
void RunAttributeOperation(TDocument& document, TAreaOperation operation);

} // namespace tessera
