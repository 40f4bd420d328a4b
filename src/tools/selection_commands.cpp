#include "tools/selection_commands.h"

#include "tools/overlay_rotation.h"

#include <algorithm>

namespace tessera {

namespace {

int RoundTo8(int v) {
    // Floor division, so that negative edges of a dragged overlay round alike.
    const int shifted = v + 4;
    return (shifted >= 0 ? shifted / 8 : -((-shifted + 7) / 8)) * 8;
}

} // namespace

void ToggleSelection(TDocument& document, bool on) {
    document.SetMode(on ? TSelectionMode::Selection : TSelectionMode::None);
}

void SelectAll(TDocument& document) {
    document.SetMode(TSelectionMode::None);
    document.selection = {0, 0, document.picture.Width(), document.picture.Height()};
    document.SetMode(TSelectionMode::Selection);
}

void AdjustSelection(TDocument& document) {
    const TRect& s = document.selection;
    document.SetRectangle(
        {RoundTo8(s.left), RoundTo8(s.top), RoundTo8(s.right), RoundTo8(s.bottom)});
}

void CreateOverlay(TDocument& document, TSelectionMode kind) {
    if (!IsOverlayMode(kind))
        return;
    document.SaveUndo();
    document.SetMode(TSelectionMode::None);
    document.SetMode(kind);
}

void MergeOverlayCommand(TDocument& document) {
    document.SaveUndo();
    document.SetMode(TSelectionMode::None);
    document.SetMode(TSelectionMode::Selection);
}

void DeleteOverlay(TDocument& document) {
    document.SaveUndo();
    document.SetMode(TSelectionMode::Selection);
}

void RotateOverlayCommand(TDocument& document, int angle) {
    const TSelectionMode mode = document.selectionMode;
    if (!IsOverlayMode(mode))
        return;
    const TRect area = OverlayPixelArea(document.overlay, mode, document.selection);
    document.placementPoint = {area.left, area.top};
    document.StartChange();
    RotateOverlay(document.overlay, document.selection.Width() / 8, document.selection.Height() / 8,
                  angle, mode == TSelectionMode::ColourOverlay);
    document.PlaceOverlay(mode);
}

void SetSelectionLeft(TDocument& document, int value, bool fixBottomRight) {
    TRect r = document.selection;
    if (fixBottomRight) {
        r.left = std::min(value, r.right);
    } else {
        r.right += value - r.left;
        r.left = value;
    }
    document.SetRectangle(r);
}

void SetSelectionTop(TDocument& document, int value, bool fixBottomRight) {
    TRect r = document.selection;
    if (fixBottomRight) {
        r.top = std::min(value, r.bottom);
    } else {
        r.bottom += value - r.top;
        r.top = value;
    }
    document.SetRectangle(r);
}

void SetSelectionWidth(TDocument& document, int value) {
    TRect r = document.selection;
    r.right = r.left + value;
    document.SetRectangle(r);
}

void SetSelectionHeight(TDocument& document, int value) {
    TRect r = document.selection;
    r.bottom = r.top + value;
    document.SetRectangle(r);
}

} // namespace tessera
