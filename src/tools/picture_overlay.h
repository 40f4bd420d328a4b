// The floating overlay: a copied piece of picture that is moved and rotated before it is merged
// back. A colour overlay carries the attributes of every cell its frame covers; its pixel area
// lies inside the frame by the four margins.
#pragma once
#include "common/mono_bitmap.h"
#include "model/display_state.h"
#include "model/picture.h"
#include "tools/selection_mode.h"

#include <cstdint>
#include <vector>

namespace tessera {

struct TOverlayMargins {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const TOverlayMargins&) const = default;
};

struct TPictureOverlay {
    TMonoBitmap pixels;
    std::vector<uint8_t> attributes; // one per cell of the frame, row by row (colour overlay)
    TOverlayMargins margins;
    // The pixel rows of the cells its attributes stand for: a merge into a picture of another
    // cell height gives each of the picture's cells the attribute at its top row.
    TCellHeight cellHeight = TCellHeight::Eight;
    bool operator==(const TPictureOverlay&) const = default;
};

// The overlay options of the selection tools window, read at every merge and render.
struct TOverlayOptions {
    bool transparentPixels = false; // false: full-covered pixels
    bool ink = true;
    bool paper = true;
    bool bright = true;
    bool flash = true;
};

// The frame of an overlay placed with its pixel area at (x, y), or with the frame at (x, y).
TRect ColourOverlayFrameAtPixels(const TPictureOverlay& overlay, TPoint pixelTopLeft);
TRect OverlayFrameAt(const TPictureOverlay& overlay, TSelectionMode mode, TPoint frameTopLeft);
// Where the overlay's pixels lie for a frame: inside the margins for a colour overlay.
TRect OverlayPixelArea(const TPictureOverlay& overlay, TSelectionMode mode, const TRect& frame);

// Merges the overlay floating in frame into the picture, clipped to the picture: the pixels
// by the options' covering mode, and for a colour overlay the enabled attribute parts. When
// picture holds only the part of the whole picture from origin on (multiples of 8), that part
// receives exactly what a merge into the whole picture puts there.
void MergeOverlay(const TPictureOverlay& overlay, TSelectionMode mode, const TRect& frame,
                  const TOverlayOptions& options, TSpectrumPicture& picture, TPoint origin = {});

// A colour overlay cut from the picture at s (already clamped): pixels of s, frame s widened
// outwards to whole cells, the attributes of the frame's cells. frame receives the widened s.
TPictureOverlay TakeColourOverlay(const TSpectrumPicture& picture, const TRect& s, TRect& frame);
// The pixels of s only.
TPictureOverlay TakeTransparentOverlay(const TSpectrumPicture& picture, const TRect& s);
// s with left and top rounded down and right and bottom rounded up to multiples of 8.
TRect WidenToCells(const TRect& s);

// Copies w x h pixels from (sx, sy) of source to (dx, dy) of target; parts outside either
// are skipped.
void CopyPixels(const TMonoBitmap& source, int sx, int sy, int w, int h, TMonoBitmap& target,
                int dx, int dy);

} // namespace tessera
