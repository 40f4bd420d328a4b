// Turning the picture into the 32-bit display image, and the markers drawn over it.
#pragma once
#include "common/colour_image.h"
#include "model/display_state.h"
#include "model/picture.h"

#include <functional>
#include <vector>

namespace tessera {

constexpr uint32_t BlackPen = Rgb(0, 0, 0);
constexpr uint32_t GreyPen = Rgb(128, 128, 128);
constexpr uint32_t RedPen = Rgb(255, 0, 0);

// Markers drawn after the colour conversion, in order: the selection and overlay frames, then
// the current tool's preview. Later layers fill them in; either may be empty.
struct TRenderHooks {
    std::function<void(TColourImage&)> drawFrames;
    std::function<void(TColourImage&)> drawToolPreview;
};

// Rebuilds the display image from the picture (already holding any merged overlay). Plain
// gives the export image: no grid, no colours-off, no flash exchange, no markers.
// isCharacterSet enables the highlighted character; showCursorCross the cross.
void RenderPicture(const TSpectrumPicture& picture, const TDisplayState& display, bool plain,
                   bool isCharacterSet, bool showCursorCross, const TRenderHooks& hooks,
                   TColourImage& image);

// Plain stretching: the source position (0 .. size - 1) that each of count target positions
// takes, without smoothing.
std::vector<int> StretchSources(int count, int size);

// The plain rendering stretched to width x height as StretchPlain would stretch it (each target
// pixel takes the source pixel its position maps to), without the full-size image in between:
// an export of a large picture at a small scale needs only the scaled image.
void RenderPlainStretched(const TSpectrumPicture& picture, int width, int height,
                          TColourImage& image);

// The marker pen mixes as NOT (pen XOR pixel) per channel: a black pen inverts.
constexpr uint32_t MixPen(uint32_t pen, uint32_t pixel) {
    return 0xFF000000u | (~(pen ^ pixel) & 0x00FFFFFFu);
}
void MarkPixel(TColourImage& image, int x, int y, uint32_t pen);
// Outlines pixels left .. right - 1 and top .. bottom - 1, each perimeter pixel once. Dotted
// draws two pixels, leaves two, along the perimeter.
void DrawMarkerRect(TColourImage& image, const TRect& rect, uint32_t pen, bool dotted);
void DrawCursorCross(TColourImage& image, TPoint at);

// Copies the part (x, y, w, h) of the zoomed display (every picture pixel a zoom x zoom block)
// into out, which becomes w x h; parts beyond the image stay black.
void ScaleDisplayRegion(const TColourImage& display, int zoom, int x, int y, int w, int h,
                        TColourImage& out);

} // namespace tessera
