#include "tools/windows_text.h"

#include "common/rotation.h"
#include "tools/commit_preview.h"
#include "tools/sinclair_text_blit.h"

#include <algorithm>

namespace tessera {

TMonoBitmap ComposeTextImage(const std::vector<TMonoBitmap>& lines, int horizontalAlign,
                             int direction) {
    int width = 0, height = 0;
    for (const TMonoBitmap& line : lines) {
        width = std::max(width, line.Width());
        height += line.Height();
    }
    TMonoBitmap image(width, height);
    int top = 0;
    for (const TMonoBitmap& line : lines) {
        const int spare = width - line.Width();
        const int left = horizontalAlign == TextAlignCentre ? spare / 2
                         : horizontalAlign == TextAlignEnd  ? spare
                                                            : 0;
        BlitTextImage(image, line, left, top, false, false);
        top += line.Height();
    }
    switch (direction) {
    case 90:
        RotateBitmap90(image);
        break;
    case 180:
        RotateBitmap180(image);
        break;
    case 270:
        RotateBitmap270(image);
        break;
    default:
        break;
    }
    return image;
}

TPoint TextAnchor(const TWindowsTextOptions& options, int imageWidth, int imageHeight) {
    const int h = options.horizontalAlign, v = options.verticalAlign;
    int xCode = h, yCode = v;
    switch (options.direction) {
    case 90:
        xCode = 2 - v;
        yCode = h;
        break;
    case 180:
        xCode = 2 - h;
        yCode = 2 - v;
        break;
    case 270:
        xCode = v;
        yCode = 2 - h;
        break;
    default:
        break;
    }
    auto pick = [](int code, int size) { return code == 0 ? 0 : code == 1 ? size / 2 : size; };
    return {pick(xCode, imageWidth), pick(yCode, imageHeight)};
}

TPoint TWindowsText::TopLeft(TPoint at) const {
    const TPoint anchor = Anchor();
    return {at.x - anchor.x, at.y - anchor.y};
}

void TWindowsText::Stamp(TMonoBitmap& pixels, TPoint at, const TTextStroke& stroke) const {
    const TPoint place = TopLeft(at);
    for (const TPoint offset : TextModeOffsets(options.mode))
        BlitTextImage(pixels, image_, place.x + offset.x, place.y + offset.y, !stroke.inverse,
                      stroke.fill);
    BlitTextImage(pixels, image_, place.x, place.y, stroke.inverse, stroke.fill);
}

void TWindowsText::StampMask(TMonoBitmap& strokeMask, TPoint at) const {
    const TPoint place = TopLeft(at);
    FillTextRect(strokeMask, image_, place.x, place.y);
}

void TWindowsText::Click(TMonoBitmap& pixels, TMonoBitmap& strokeMask, TPoint at,
                         const TTextStroke& stroke) const {
    if (stroke.pixels)
        Stamp(pixels, at, stroke);
    strokeMask.Fill(true);
    StampMask(strokeMask, at);
}

void TWindowsText::DrawPreview(TDisplayRegion& display, const TSpectrumPicture& picture,
                               const TDisplayState& shown, const TDrawingColours& colours,
                               TPoint at, const TTextStroke& stroke) const {
    if (image_.Empty())
        return;
    DrawCommitPreview(
        picture, shown, colours,
        [&](TMonoBitmap& pixels, TMonoBitmap& strokeMask, TPoint shift) {
            Click(pixels, strokeMask, {at.x + shift.x, at.y + shift.y}, stroke);
        },
        display);
}

} // namespace tessera
