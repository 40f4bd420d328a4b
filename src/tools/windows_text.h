// The Windows text tool's core: the text image made from rendered lines, its anchor, and
// stamping it into the pixel layer and the stroke mask, and the preview of a stamp.
#pragma once
#include "common/mono_bitmap.h"
#include "model/display_region.h"
#include "model/display_state.h"
#include "tools/sinclair_text_tool.h"

#include <vector>

namespace tessera {

enum TTextAlign { TextAlignStart = 0, TextAlignCentre = 1, TextAlignEnd = 2 };

struct TWindowsTextOptions {
    int horizontalAlign = TextAlignStart; // left, centre, right
    int verticalAlign = TextAlignStart;   // top, centre, bottom
    int direction = 0;
    int mode = TextModeNone;
};

// Stacks the rendered lines (each ink on white, as tall as its text height) into one image as
// wide as the widest line, each line placed by the horizontal alignment, then turns it by the
// direction.
TMonoBitmap ComposeTextImage(const std::vector<TMonoBitmap>& lines, int horizontalAlign,
                             int direction);

// The point of a Wi x Hi text image that lands on the click point.
TPoint TextAnchor(const TWindowsTextOptions& options, int imageWidth, int imageHeight);

class TWindowsText {
public:
    TWindowsTextOptions options;

    // Replaces the text image (a confirmed edit); the image is already turned.
    void SetImage(TMonoBitmap image) { image_ = std::move(image); }
    const TMonoBitmap& Image() const { return image_; }
    TPoint Anchor() const { return TextAnchor(options, image_.Width(), image_.Height()); }

    // Into the pixel layer at the click point: the mode's offsets first with the inverse flag
    // flipped, then the place itself.
    void Stamp(TMonoBitmap& pixels, TPoint at, const TTextStroke& stroke) const;
    // The image's whole rectangle marked in the stroke mask.
    void StampMask(TMonoBitmap& strokeMask, TPoint at) const;
    // A click: the text into the pixel layer when the Pixels switch is on, and the stroke mask
    // cleared and marked under the image's rectangle, whatever the fill setting. The caller
    // takes the undo snapshot first and applies the stroke attributes after.
    void Click(TMonoBitmap& pixels, TMonoBitmap& strokeMask, TPoint at,
               const TTextStroke& stroke) const;
    // What a click at at would give, drawn over the display of picture: the letters and the
    // cells under the image in the drawing colours.
    void DrawPreview(TDisplayRegion& display, const TSpectrumPicture& picture,
                     const TDisplayState& shown, const TDrawingColours& colours, TPoint at,
                     const TTextStroke& stroke) const;

private:
    TPoint TopLeft(TPoint at) const;

    TMonoBitmap image_;
};

} // namespace tessera
