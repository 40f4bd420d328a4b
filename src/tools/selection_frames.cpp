#include "tools/selection_frames.h"

#include "model/render.h"

namespace tessera {

namespace {

void DrawFrame(TColourImage& image, const TRect& rect, uint32_t pen, bool solidToo) {
    DrawMarkerRect(image, rect, pen, true);
    if (solidToo)
        DrawMarkerRect(image, rect, pen, false);
}

} // namespace

void DrawSelectionFrames(TSelectionMode mode, const TRect& selection,
                         const TPictureOverlay& overlay, const TDisplayState& display,
                         TColourImage& image) {
    const bool overlayMode = IsOverlayMode(mode);
    const bool framed =
        mode == TSelectionMode::Selection ||
        (mode == TSelectionMode::ColourOverlay && display.showOverlayAttributeLimits) ||
        (mode == TSelectionMode::TransparentOverlay && display.showOverlayPixelLimits);
    if (framed)
        DrawFrame(image, selection, BlackPen, overlayMode && display.flashPhase);
    if (mode == TSelectionMode::ColourOverlay && display.showOverlayPixelLimits)
        DrawFrame(image, OverlayPixelArea(overlay, mode, selection), RedPen, display.flashPhase);
}

} // namespace tessera
