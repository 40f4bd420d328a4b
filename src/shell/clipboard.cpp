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

// The overlay's cells keep their height; the picture gives the rest of its colours.
std::string OverlayText(const TPictureOverlay& overlay, const TSpectrumPicture& picture) {
    const TOverlayMargins& m = overlay.margins;
    TTesColours colours{picture.Mode, picture.Palette};
    colours.mode.cellHeight = overlay.cellHeight;
    return WriteTesText(overlay.pixels, overlay.attributes,
                        {.left = m.left, .right = m.right, .top = m.top, .bottom = m.bottom},
                        colours);
}

} // namespace

bool IsSpectrumClipboardText(const std::string& text) {
    return text.compare(0, std::strlen(TesTitle), TesTitle) == 0;
}

TClipboardPicture CopySelection(TDocument& document) {
    const TRect r = document.Selection();
    // A paste places the pixel area here, so a colour overlay's frame counts from its pixels;
    // otherwise its margins would shift every pasted copy.
    const TRect area = OverlayPixelArea(document.Overlay(), document.SelectionMode(), r);
    document.placementPoint = IsOverlayMode(document.SelectionMode()) ? TPoint{area.left, area.top}
                                                                      : TPoint{r.left, r.top};
    TClipboardPicture copy;
    copy.image = ImageUnder(document, r);
    switch (document.SelectionMode()) {
    case TSelectionMode::Selection: {
        // The text of the colour overlay the selection would make; the picture stays.
        TRect frame;
        copy.text =
            OverlayText(TakeColourOverlay(document.Picture(), r, frame), document.Picture());
        break;
    }
    case TSelectionMode::ColourOverlay:
        copy.text = OverlayText(document.Overlay(), document.Picture());
        break;
    case TSelectionMode::TransparentOverlay:
        copy.text = WritePixelsOnlyText(document.Overlay().pixels);
        break;
    case TSelectionMode::None:
        break;
    }
    return copy;
}

void CutSelection(TDocument& document) {
    if (IsOverlayMode(document.SelectionMode())) {
        document.SetMode(TSelectionMode::Selection);
        return;
    }
    if (document.SelectionMode() != TSelectionMode::Selection)
        return;
    // Both erasures go back with one undo.
    TEdit edit = document.BeginEdit("Cut");
    ApplyPixelOperation(edit, TAreaOperation::Erase);
    ApplyAttributeOperation(edit, TAreaOperation::Erase);
}

bool PasteSpectrumText(TDocument& document, const std::string& text) {
    TTesContent content;
    if (!ReadTesText(text, content)) {
        document.SetMode(TSelectionMode::None);
        return false;
    }
    TPictureOverlay pasted;
    pasted.pixels = std::move(content.pixels);
    if (!content.pixelsOnly) {
        pasted.attributes = std::move(content.attributes);
        pasted.cellHeight = content.colours.mode.cellHeight;
        const TTesMargins& m = content.margins;
        pasted.margins = {m.left, m.right, m.top, m.bottom};
    }
    document.PasteOverlay(std::move(pasted),
                          content.pixelsOnly ? TSelectionMode::TransparentOverlay
                                             : TSelectionMode::ColourOverlay,
                          "Paste");
    return true;
}

void PasteConvertedBitmap(TDocument& document, const TSpectrumPicture& converted,
                          const std::string& stepName) {
    document.PasteOverlay({converted.Pixels, converted.Attributes, {}, converted.Mode.cellHeight},
                          TSelectionMode::ColourOverlay, stepName);
}

} // namespace tessera
