// Turning the picture into the 32-bit display, and the markers drawn over it.
#pragma once
#include "common/colour_image.h"
#include "model/display_region.h"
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
    std::function<void(TDisplayRegion&)> drawFrames;
    std::function<void(TDisplayRegion&)> drawToolPreview;
};

// How a render shows the picture. Plain gives the export image: no grid, no colours-off, no
// flash exchange, no markers. A character set shows the highlighted character; the cursor
// cross shows where the display state puts it.
struct TRenderOptions {
    bool plain = false;
    bool characterSet = false;
    bool cursorCross = false;
};

// The picture a render takes its colours from: the whole picture, or the cells of a part of
// it (a copy with something merged in) that start at origin, a multiple of 8 both ways.
struct TRenderSource {
    const TSpectrumPicture& cells;
    TPoint origin;
    int width = 0; // the whole picture's size
    int height = 0;
};
TRenderSource WholePicture(const TSpectrumPicture& picture);

// The cells of picture that area touches (clipped to the picture), as a picture of its own
// placed at their top-left: what an overlay is merged into to show one part.
TRect CellsTouched(const TRect& area, int width, int height);
TSpectrumPicture CopyCells(const TSpectrumPicture& picture, const TRect& cells);

// Renders the part of the display that area touches, widened to whole cells and clipped to
// the picture, into region: exactly the pixels a whole render has there.
void RenderRegion(const TRenderSource& source, const TDisplayState& display,
                  const TRenderOptions& options, const TRenderHooks& hooks, const TRect& area,
                  TDisplayRegion& region);

// The whole display of the picture (already holding any merged overlay).
void RenderPicture(const TSpectrumPicture& picture, const TDisplayState& display,
                   const TRenderOptions& options, const TRenderHooks& hooks, TColourImage& image);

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
enum class TMarkerLine { Solid, Dotted };
void MarkPixel(TDisplayRegion& display, int x, int y, uint32_t pen);
// Outlines pixels left .. right - 1 and top .. bottom - 1, each perimeter pixel once. Dotted
// draws two pixels, leaves two, along the perimeter.
void DrawMarkerRect(TDisplayRegion& display, const TRect& rect, uint32_t pen, TMarkerLine line);
void DrawMarkerRect(TColourImage& image, const TRect& rect, uint32_t pen, TMarkerLine line);
void DrawCursorCross(TDisplayRegion& display, TPoint at);

// Copies the part (x, y, w, h) of the zoomed display (every picture pixel a zoom x zoom block)
// into out, which becomes w x h; parts beyond the display's region stay black.
void ScaleDisplayRegion(const TDisplayRegion& display, int zoom, int x, int y, int w, int h,
                        TColourImage& out);

} // namespace tessera
