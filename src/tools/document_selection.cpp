// The document's selection mode, rectangle and floating overlay.
#include "tools/document.h"

#include <algorithm>

namespace tessera {

void TDocument::SetMode(TSelectionMode mode) {
    {
        TPaintLock lock(*this);
        if (mode == TSelectionMode::None && IsOverlayMode(selectionMode)) {
            StartChange();
            MergeOverlay(overlay, selectionMode, selection, overlayOptions, picture);
        } else if (mode != TSelectionMode::None) {
            // Every mode but None starts from the plain, clamped rectangle.
            selectionMode = TSelectionMode::Selection;
            SetRectangle(selection);
            if (mode == TSelectionMode::ColourOverlay) {
                TRect frame;
                overlay = TakeColourOverlay(picture, selection, frame);
                selection = frame;
            } else if (mode == TSelectionMode::TransparentOverlay) {
                overlay = TakeTransparentOverlay(picture, selection);
            }
        }
        selectionMode = mode;
    }
    SelectionChanged();
    RenderPicture();
}

void TDocument::SetRectangle(const TRect& r) {
    if (IsOverlayMode(selectionMode)) {
        selection = OverlayFrameAt(overlay, selectionMode, {r.left, r.top});
    } else {
        selection = {std::max(0, r.left), std::max(0, r.top), std::min(r.right, picture.Width()),
                     std::min(r.bottom, picture.Height())};
    }
    SelectionChanged();
    RenderPicture();
}

void TDocument::PlaceOverlay(TSelectionMode kind) {
    if (!IsOverlayMode(kind))
        return;
    selection = kind == TSelectionMode::ColourOverlay
                    ? ColourOverlayFrameAtPixels(overlay, placementPoint)
                    : OverlayFrameAt(overlay, kind, placementPoint);
    selectionMode = kind;
    SelectionChanged();
    RenderPicture();
}

bool TDocument::IsCellAligned() const {
    return selection.left % 8 == 0 && selection.top % 8 == 0 && selection.Width() % 8 == 0 &&
           selection.Height() % 8 == 0 && selectionMode != TSelectionMode::TransparentOverlay;
}

bool TDocument::OverFloatingOverlay(TPoint p) const {
    return IsOverlayMode(selectionMode) && selection.Contains(p);
}

void TDocument::RestoreUndo() {
    undo.RestorePicture(picture);
    {
        TPaintLock lock(*this);
        dragOffset_.reset();
        if (IsOverlayMode(undo.mode)) {
            overlay = undo.overlay;
            selectionMode = undo.mode;
            selection =
                OverlayFrameAt(overlay, undo.mode, {undo.selection.left, undo.selection.top});
        } else {
            // A floating overlay the snapshot does not know is dropped, not merged into the
            // restored picture, and the rectangle comes back exactly.
            overlay = {};
            selectionMode = undo.mode;
            selection = undo.selection;
        }
        toolPoints.Clear();
    }
    SelectionChanged();
    RenderPicture();
}

TSpectrumPicture TDocument::ShownPicture() const {
    TSpectrumPicture shown = picture;
    MergeOverlay(overlay, selectionMode, selection, overlayOptions, shown);
    return shown;
}

void TDocument::SelectionChanged() {
    if (onSelectionChanged)
        onSelectionChanged();
}

} // namespace tessera
