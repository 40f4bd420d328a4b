// The zoom steps the editor offers: the zoom list's 100 % to 800 %, and beyond it the steps a
// wheel or a key reaches, up to 1600 %. Also the arithmetic that keeps a point of the picture
// under the mouse while the zoom changes, and the zoom that fits a picture into a view.
#pragma once

namespace tessera {

// The zoom list's last entry; zooms above it are reached by the wheel and the keys only.
constexpr int MaxListZoom = 8;

enum class TZoomDirection { In, Out };

bool IsZoomStep(int zoom);
// The next step from zoom in that direction; zoom itself at either end.
int NextZoomStep(int zoom, TZoomDirection direction);
// The largest step at which a picture of that size fits into the view, at least 100 %.
int FitZoom(int pictureWidth, int pictureHeight, int viewWidth, int viewHeight);
// The scroll position after a zoom change that keeps the picture point under cursor where it
// is, on one axis. canvasOffset is where the zoomed picture's edge lay in the view (minus the
// scroll position while scrolled, positive while a small picture sits centred); cursor is the
// mouse position in the view. The caller clamps the result to the scroll range.
int ScrollKeepingPoint(int canvasOffset, int cursor, int oldZoom, int newZoom);

} // namespace tessera
