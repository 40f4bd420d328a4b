// The document's selection mode, rectangle and floating overlay.
#include "tools/document_edit.h"

#include <algorithm>

namespace tessera {

void TDocument::SetMode(TSelectionMode mode) {
    {
        TPaintLock lock(*this);
        if (mode == TSelectionMode::None && IsOverlayMode(selectionMode_)) {
            TEdit edit = BeginEdit("Merge Overlay");
            MergeOverlay(overlay_, selectionMode_, selection_, overlayOptions, edit.Picture());
        } else if (mode != TSelectionMode::None) {
            // Every mode but None starts from the plain, clamped rectangle.
            selectionMode_ = TSelectionMode::Selection;
            SetRectangle(selection_);
            if (mode == TSelectionMode::ColourOverlay) {
                TRect frame;
                overlay_ = TakeColourOverlay(picture_, selection_, frame);
                selection_ = frame;
            } else if (mode == TSelectionMode::TransparentOverlay) {
                overlay_ = TakeTransparentOverlay(picture_, selection_);
            }
        }
        selectionMode_ = mode;
    }
    SelectionChanged();
    RenderPicture();
}

void TDocument::SetRectangle(const TRect& r) {
    if (IsOverlayMode(selectionMode_)) {
        selection_ = OverlayFrameAt(overlay_, selectionMode_, {r.left, r.top});
    } else {
        selection_ = {std::max(0, r.left), std::max(0, r.top), std::min(r.right, picture_.Width()),
                      std::min(r.bottom, picture_.Height())};
    }
    SelectionChanged();
    RenderPicture();
}

void TDocument::PlaceOverlay(TSelectionMode kind) {
    if (!IsOverlayMode(kind))
        return;
    selection_ = kind == TSelectionMode::ColourOverlay
                     ? ColourOverlayFrameAtPixels(overlay_, placementPoint)
                     : OverlayFrameAt(overlay_, kind, placementPoint);
    selectionMode_ = kind;
    SelectionChanged();
    RenderPicture();
}

void TDocument::PasteOverlay(TPictureOverlay pasted, TSelectionMode kind, std::string name) {
    if (!IsOverlayMode(kind))
        return;
    {
        TPaintLock lock(*this);
        RecordSelectionStep(std::move(name));
        if (IsOverlayMode(selectionMode_)) {
            // The floating overlay lands in the picture within the paste's own step.
            MarkEdited();
            TEdit edit(*this);
            MergeOverlay(overlay_, selectionMode_, selection_, overlayOptions, edit.Picture());
        }
        overlay_ = std::move(pasted);
        PlaceOverlay(kind);
    }
    RenderPicture();
}

bool TDocument::IsCellAligned() const {
    return selection_.left % 8 == 0 && selection_.top % 8 == 0 && selection_.Width() % 8 == 0 &&
           selection_.Height() % 8 == 0 && selectionMode_ != TSelectionMode::TransparentOverlay;
}

bool TDocument::OverFloatingOverlay(TPoint p) const {
    return IsOverlayMode(selectionMode_) && selection_.Contains(p);
}

TSelectionState TDocument::CurrentSelectionState() const {
    // Only a floating overlay is worth keeping.
    return {selection_, selectionMode_,
            IsOverlayMode(selectionMode_) ? overlay_ : TPictureOverlay{}};
}

void TDocument::RestoreSelectionState(TSelectionState state) {
    selectionMode_ = state.mode;
    if (IsOverlayMode(state.mode)) {
        overlay_ = std::move(state.overlay);
        selection_ =
            OverlayFrameAt(overlay_, state.mode, {state.selection.left, state.selection.top});
    } else {
        // A floating overlay the step does not know is dropped, not merged into the restored
        // picture, and the rectangle comes back exactly.
        overlay_ = {};
        selection_ = state.selection;
    }
}

TSpectrumPicture TDocument::ShownPicture() const {
    TSpectrumPicture shown = picture_;
    MergeOverlay(overlay_, selectionMode_, selection_, overlayOptions, shown);
    return shown;
}

void TDocument::SelectionChanged() {
    selectionChanged();
}

} // namespace tessera
