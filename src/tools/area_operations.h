// Invert, erase and mirror, at once on a whole area: the pixels or the attribute cells of the
// target the selection mode decides. Each is one undo step and renders once.
#pragma once
#include "tools/document_edit.h"

namespace tessera {

enum class TAreaOperation { Invert, Erase, FlipHorizontal, FlipVertical };

// What the Edit menu calls the step ("Undo Invert").
const char* AreaOperationName(TAreaOperation operation);

void RunPixelOperation(TDocument& document, TAreaOperation operation);
// Invert swaps ink and paper; erase writes the current drawing attribute.
void RunAttributeOperation(TDocument& document, TAreaOperation operation);
// The same within an edit that may hold more changes.
void ApplyPixelOperation(TEdit& edit, TAreaOperation operation);
void ApplyAttributeOperation(TEdit& edit, TAreaOperation operation);

} // namespace tessera
