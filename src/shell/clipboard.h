// What the editor puts on the clipboard and takes off it, free of any clipboard: a copy gives
// the TES text (pixels, attributes and an overlay's margins, exact) together with the picture
// as any program sees it; a paste turns either back into a floating overlay.
#pragma once
#include "common/colour_image.h"
#include "tools/document.h"

#include <string>

namespace tessera {

struct TClipboardPicture {
    std::string text;   // TES text, or the pixels-only text of a transparent overlay
    TColourImage image; // the shown colours under the selection rectangle
};

// True for a text another copy of the editor put there.
bool IsSpectrumClipboardText(const std::string& text);

// Sets the placement point to the top-left of the selection or of the overlay's pixel area;
// the picture is not changed. Only
// meaningful while the selection mode is not None.
TClipboardPicture CopySelection(TDocument& document);
// After a copy: a plain selection is erased (pixels to paper, its cells to the current
// attribute) as one undo step; a floating overlay is dropped.
void CutSelection(TDocument& document);
// Switches the selection off (merging a floating overlay), then floats the text's picture at
// the placement point, as one undo step; false when the text is no picture text (nothing else
// changed).
bool PasteSpectrumText(TDocument& document, const std::string& text);
// A converted bitmap, all margins 0, as a colour overlay at the placement point, as one undo
// step named stepName.
void PasteConvertedBitmap(TDocument& document, const TSpectrumPicture& converted,
                          const std::string& stepName);

} // namespace tessera
