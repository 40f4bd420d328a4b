// The commands of the selection tools window and the Selection menu.
#pragma once
#include "tools/document.h"

namespace tessera {

// On: the kept rectangle becomes the selection again; off: mode None (merging an overlay).
void ToggleSelection(TDocument& document, bool on);
void SelectAll(TDocument& document);
// Every edge to the nearest multiple of 8.
void AdjustSelection(TDocument& document);
// kind is ColourOverlay or TransparentOverlay.
void CreateOverlay(TDocument& document, TSelectionMode kind);
void MergeOverlayCommand(TDocument& document);
// The overlay is dropped; its frame stays as a plain selection.
void DeleteOverlay(TDocument& document);
// 90 clockwise, 180, 270 anticlockwise; only while an overlay floats.
void RotateOverlayCommand(TDocument& document, int angle);

// The selection window's edits. Left and Top move the rectangle, or with fixBottomRight move
// only that edge (never past the opposite one); Width and Height move the right/bottom edge.
void SetSelectionLeft(TDocument& document, int value, bool fixBottomRight);
void SetSelectionTop(TDocument& document, int value, bool fixBottomRight);
void SetSelectionWidth(TDocument& document, int value);
void SetSelectionHeight(TDocument& document, int value);

} // namespace tessera
