// The picture a selection or a colour overlay stands for, as Save Selection and New File from
// Selection write it.
#pragma once
#include "tools/document.h"

namespace tessera {

// The selection's pixels with the attributes of the cells it covers (the selection must lie
// on whole cells), or a colour overlay's frame with its pixels inside the margins and its own
// attributes. False for a transparent overlay, mode None and an unaligned selection.
bool SelectionPicture(const TDocument& document, TSpectrumPicture& out);
// The selection widened outwards to whole cells, with its pixels and the cells' attributes.
bool WidenedSelectionPicture(const TDocument& document, TSpectrumPicture& out);

} // namespace tessera
