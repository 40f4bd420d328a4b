// How the picture is shown: zoom, colour switches, flash phase, frames and the snap raster.
#pragma once

namespace tessera {

// 1600 %: the largest step the wheel and the keys reach (zoom_steps.h).
constexpr int MaxZoom = 16;
constexpr int FlashIntervalMs = 312;
constexpr int NoHighlightedCharacter = -1;

struct TPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TPoint&) const = default;
};

// Half-open: pixels Left .. Right - 1 and Top .. Bottom - 1.
struct TRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Contains(TPoint p) const {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool operator==(const TRect&) const = default;
};

struct TDisplayState {
    int zoom = 1;
    bool coloursOn = true;
    bool colourGrid = false;
    bool flashingEffect = true;
    bool flashPhase = false;
    bool showPictureLimits = false;
    bool showOverlayAttributeLimits = true;
    bool showOverlayPixelLimits = true;
    int snapRaster = 1;
    bool raster8 = false;
    int highlightedCharacter = NoHighlightedCharacter;
    TPoint cursorCross{-1, -1};
    // 2 bits -> 1, 4 -> 2, 8 -> 3, 15 -> 4, 16 -> 5, 24 -> 6, 32 -> 7, other -> 0.
    int displayDepthLevel = 7;
    // The part of the picture in view. When not empty, the display holds that part only (all
    // of the picture while empty): a large picture costs what its view shows. Whoever shows
    // the display renders again before showing any other part.
    TRect visibleArea;
};

int DisplayDepthLevel(int bitsPerPixel);

// Maps a paint-box position to a picture position: ((x div zoom) div raster) x raster.
TPoint SnapPoint(int x, int y, int zoom, int raster);

} // namespace tessera
