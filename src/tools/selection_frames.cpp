#include "tools/selection_frames.h"

#include "model/render.h"

namespace tessera {

namespace {

void DrawFrame(TDisplayRegion& display, const TRect& rect, uint32_t pen, bool solidToo) {
    DrawMarkerRect(display, rect, pen, TMarkerLine::Dotted);
    if (solidToo)
        DrawMarkerRect(display, rect, pen, TMarkerLine::Solid);
}

} // namespace

void DrawSelectionFrames(TSelectionMode mode, const TRect& selection,
                         const TPictureOverlay& overlay, const TDisplayState& display,
                         TDisplayRegion& shown) {
    const bool overlayMode = IsOverlayMode(mode);
    const bool framed =
        mode == TSelectionMode::Selection ||
        (mode == TSelectionMode::ColourOverlay && display.showOverlayAttributeLimits) ||
        (mode == TSelectionMode::TransparentOverlay && display.showOverlayPixelLimits);
    if (framed)
        DrawFrame(shown, selection, BlackPen, overlayMode && display.flashPhase);
    if (mode == TSelectionMode::ColourOverlay && display.showOverlayPixelLimits)
        DrawFrame(shown, OverlayPixelArea(overlay, mode, selection), RedPen, display.flashPhase);
}

} // namespace tessera
