#include "tools/selection_commands.h"

#include "tools/document_edit.h"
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
    document.SetRectangle({0, 0, document.Picture().Width(), document.Picture().Height()});
    document.SetMode(TSelectionMode::Selection);
}

void AdjustSelection(TDocument& document) {
    const TRect& s = document.Selection();
    document.SetRectangle(
        {RoundTo8(s.left), RoundTo8(s.top), RoundTo8(s.right), RoundTo8(s.bottom)});
}

void CreateOverlay(TDocument& document, TSelectionMode kind) {
    if (!IsOverlayMode(kind))
        return;
    document.RecordSelectionStep("Overlay");
    document.SetMode(TSelectionMode::None);
    document.SetMode(kind);
}

void MergeOverlayCommand(TDocument& document) {
    document.RecordSelectionStep("Merge Overlay");
    document.SetMode(TSelectionMode::None);
    document.SetMode(TSelectionMode::Selection);
}

void DeleteOverlay(TDocument& document) {
    document.RecordSelectionStep("Delete Overlay");
    document.SetMode(TSelectionMode::Selection);
}

void RotateOverlayCommand(TDocument& document, int angle) {
    const TSelectionMode mode = document.SelectionMode();
    if (!IsOverlayMode(mode))
        return;
    const TRect area = OverlayPixelArea(document.Overlay(), mode, document.Selection());
    document.placementPoint = {area.left, area.top};
    TEdit edit = document.BeginEdit("Rotate");
    RotateOverlay(edit.Overlay(), document.Selection().Width(), document.Selection().Height(),
                  angle, mode == TSelectionMode::ColourOverlay);
    document.PlaceOverlay(mode);
}

void SetSelectionLeft(TDocument& document, int value, bool fixBottomRight) {
    TRect r = document.Selection();
    if (fixBottomRight) {
        r.left = std::min(value, r.right);
    } else {
        r.right += value - r.left;
        r.left = value;
    }
    document.SetRectangle(r);
}

void SetSelectionTop(TDocument& document, int value, bool fixBottomRight) {
    TRect r = document.Selection();
    if (fixBottomRight) {
        r.top = std::min(value, r.bottom);
    } else {
        r.bottom += value - r.top;
        r.top = value;
    }
    document.SetRectangle(r);
}

void SetSelectionWidth(TDocument& document, int value) {
    TRect r = document.Selection();
    r.right = r.left + value;
    document.SetRectangle(r);
}

void SetSelectionHeight(TDocument& document, int value) {
    TRect r = document.Selection();
    r.bottom = r.top + value;
    document.SetRectangle(r);
}

} // namespace tessera
