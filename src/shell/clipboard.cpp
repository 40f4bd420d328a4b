#include "shell/clipboard.h"

#include "pictures/tes_text.h"
#include "tools/area_operations.h"

#include <cstring>

namespace tessera {

namespace {

TColourImage ImageUnder(const TDocument& document, const TRect& r) {
    const TColourImage shown = document.PlainImage();
    TColourImage part(std::max(0, r.Width()), std::max(0, r.Height()));
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x)
            part.Row(y)[x] = shown.Contains(r.left + x, r.top + y)
                                 ? shown.Row(r.top + y)[r.left + x]
                                 : Rgb(0, 0, 0);
    return part;
}

std::string OverlayText(const TPictureOverlay& overlay) {
    const TOverlayMargins& m = overlay.margins;
    return WriteTesText(overlay.pixels, overlay.attributes,
                        {.left = m.left, .right = m.right, .top = m.top, .bottom = m.bottom});
}

} // namespace

bool IsSpectrumClipboardText(const std::string& text) {
    return text.compare(0, std::strlen(TesTitle), TesTitle) == 0;
}

TClipboardPicture CopySelection(TDocument& document) {
    const TRect r = document.selection;
    // A paste places the pixel area here, so a colour overlay's frame counts from its pixels;
    // otherwise its margins would shift every pasted copy.
    const TRect area = OverlayPixelArea(document.overlay, document.selectionMode, r);
    document.placementPoint =
        IsOverlayMode(document.selectionMode) ? TPoint{area.left, area.top} : TPoint{r.left, r.top};
    TClipboardPicture copy;
    copy.image = ImageUnder(document, r);
    switch (document.selectionMode) {
    case TSelectionMode::Selection: {
        // The text of the colour overlay the selection would make; the picture stays.
        TRect frame;
        copy.text = OverlayText(TakeColourOverlay(document.picture, r, frame));
        break;
    }
    case TSelectionMode::ColourOverlay:
        copy.text = OverlayText(document.overlay);
        break;
    case TSelectionMode::TransparentOverlay:
        copy.text = WritePixelsOnlyText(document.overlay.pixels);
        break;
    case TSelectionMode::None:
        break;
    }
    return copy;
}

void CutSelection(TDocument& document) {
    if (IsOverlayMode(document.selectionMode)) {
        document.SetMode(TSelectionMode::Selection);
        return;
    }
    if (document.selectionMode != TSelectionMode::Selection)
        return;
    // Both erasures go back with one undo: the second one must not take its own snapshot.
    RunPixelOperation(document, TAreaOperation::Erase);
    const TUndoSnapshot before = document.undo;
    RunAttributeOperation(document, TAreaOperation::Erase);
    document.undo = before;
}

bool PasteSpectrumText(TDocument& document, const std::string& text) {
    document.SetMode(TSelectionMode::None);
    TTesContent content;
    if (!ReadTesText(text, content))
        return false;
    document.overlay.pixels = std::move(content.pixels);
    document.overlay.attributes = std::move(content.attributes);
    const TTesMargins& m = content.margins;
    document.overlay.margins = {m.left, m.right, m.top, m.bottom};
    if (content.pixelsOnly) {
        document.overlay.attributes.clear();
        document.overlay.margins = {};
    }
    document.PlaceOverlay(content.pixelsOnly ? TSelectionMode::TransparentOverlay
                                             : TSelectionMode::ColourOverlay);
    return true;
}

void PasteConvertedBitmap(TDocument& document, const TSpectrumPicture& converted) {
    document.SaveUndo();
    document.SetMode(TSelectionMode::None);
    document.overlay = {converted.Pixels, converted.Attributes, {}};
    document.PlaceOverlay(TSelectionMode::ColourOverlay);
}

} // namespace tessera
