// The installed-font text: composing lines, the anchor in four directions, stamping.
#include "model/render.h"
#include "tools/stroke_attributes.h"
#include "tools/windows_text.h"

#include <gtest/gtest.h>

using namespace tessera;

namespace {

// A rendered line of the given size with ink in its first column only.
TMonoBitmap Line(int width, int height) {
    TMonoBitmap line(width, height);
    for (int y = 0; y < height; ++y)
        line.Set(0, y, false);
    return line;
}

int FirstInkColumn(const TMonoBitmap& image, int y) {
    for (int x = 0; x < image.Width(); ++x)
        if (image.IsInk(x, y))
            return x;
    return -1;
}

} // namespace

TEST(WindowsText, ComposeAlignsShorterLines) {
    struct Case {
        int align;
        int shortLineAt;
    };
    // Lines of 5 and 10 pixels ("AB" and "ABCD"): the short one (10 - 5) / 2 = 2 in when centred.
    for (const Case c :
         {Case{TextAlignStart, 0}, Case{TextAlignCentre, 2}, Case{TextAlignEnd, 5}}) {
        const TMonoBitmap image = ComposeTextImage({Line(5, 3), Line(10, 4)}, c.align, 0);
        ASSERT_EQ(image.Width(), 10);
        ASSERT_EQ(image.Height(), 7);
        EXPECT_EQ(FirstInkColumn(image, 0), c.shortLineAt) << c.align;
        EXPECT_EQ(FirstInkColumn(image, 3), 0) << "the second line starts below the first";
    }
    const TMonoBitmap turned = ComposeTextImage({Line(5, 3), Line(10, 4)}, TextAlignStart, 90);
    EXPECT_EQ(turned.Width(), 7);
    EXPECT_EQ(turned.Height(), 10);
    EXPECT_TRUE(turned.IsInk(6, 0)) << "a quarter turn clockwise puts the first line right";
    EXPECT_TRUE(ComposeTextImage({}, TextAlignStart, 0).Empty());
}

TEST(WindowsText, AnchorTable) {
    struct Case {
        int direction, h, v;
        TPoint anchor;
    };
    // A 10 x 6 image.
    const Case cases[] = {
        {0, 0, 0, {0, 0}},   {0, 2, 0, {10, 0}},   {0, 1, 1, {5, 3}},    {0, 0, 2, {0, 6}},
        {90, 0, 0, {10, 0}}, {90, 1, 2, {0, 3}},   {180, 0, 0, {10, 6}}, {180, 2, 1, {0, 3}},
        {270, 0, 0, {0, 6}}, {270, 2, 2, {10, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextAnchor({c.h, c.v, c.direction, TextModeNone}, 10, 6), c.anchor)
            << c.direction << " h" << c.h << " v" << c.v;
}

TEST(WindowsText, RightAlignedTextEndsAtTheClick) {
    TWindowsText text;
    text.options.horizontalAlign = TextAlignEnd;
    TMonoBitmap image(4, 2, false);
    text.SetImage(image);
    TMonoBitmap pixels(20, 20);
    TMonoBitmap mask(20, 20);
    text.Click(pixels, mask, {10, 5}, {});
    EXPECT_TRUE(pixels.IsInk(6, 5));
    EXPECT_TRUE(pixels.IsInk(9, 6));
    EXPECT_FALSE(pixels.IsInk(10, 5));
    EXPECT_FALSE(pixels.IsInk(5, 5));
    EXPECT_FALSE(pixels.IsInk(6, 4));
}

TEST(WindowsText, PixelsOffMarksOnlyTheRectangle) {
    TWindowsText text;
    TMonoBitmap image(6, 3);
    image.Set(2, 1, false);
    text.SetImage(image);
    TMonoBitmap pixels(20, 20);
    const TMonoBitmap before = pixels;
    TMonoBitmap mask(20, 20, false);
    text.Click(pixels, mask, {4, 4}, {false, false, false});
    EXPECT_EQ(pixels, before);
    int marked = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            marked += mask.IsInk(x, y);
    EXPECT_EQ(marked, 18) << "the old marks are cleared, the whole rectangle marked";
    EXPECT_TRUE(mask.IsInk(4, 4));
    EXPECT_TRUE(mask.IsInk(9, 6));
}

TEST(WindowsText, ContourClearsARingBeforeTheText) {
    TWindowsText text;
    text.options.mode = TextModeContour;
    TMonoBitmap image(3, 3);
    image.Set(1, 1, false);
    text.SetImage(image);
    TMonoBitmap pixels(10, 10, false);
    TMonoBitmap mask(10, 10);
    text.Click(pixels, mask, {3, 3}, {});
    EXPECT_TRUE(pixels.IsInk(4, 4));
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx || dy) {
                EXPECT_FALSE(pixels.IsInk(4 + dx, 4 + dy)) << dx << "," << dy;
            }
        }
    }
    EXPECT_TRUE(pixels.IsInk(2, 4)) << "two pixels away stays";
}

TEST(WindowsText, PreviewShowsWhatTheClickGives) {
    TWindowsText text;
    TMonoBitmap image(10, 3);
    image.Set(0, 0, false);
    image.Set(9, 2, false);
    text.SetImage(image);
    TDrawingColours red;
    red.ink = 2;
    TSpectrumPicture picture;
    ASSERT_TRUE(picture.NewPicture(32, 16));
    const auto rendered = [](const TSpectrumPicture& p) {
        TDisplayRegion region;
        RenderRegion(WholePicture(p), {}, {}, {}, {0, 0, p.Width(), p.Height()}, region);
        return region;
    };
    for (const TTextStroke stroke :
         {TTextStroke{}, TTextStroke{true, true, true}, TTextStroke{false, false, false}}) {
        TDisplayRegion preview = rendered(picture);
        text.DrawPreview(preview, picture, {}, red, {5, 6}, stroke);
        TSpectrumPicture clicked = picture;
        TMonoBitmap mask(32, 16);
        text.Click(clicked.Pixels, mask, {5, 6}, stroke);
        ApplyStrokeAttributes(clicked, mask, red);
        EXPECT_EQ(preview, rendered(clicked)) << stroke.inverse << stroke.fill << stroke.pixels;
    }
    TDisplayRegion untouched = rendered(picture);
    TWindowsText().DrawPreview(untouched, picture, {}, red, {5, 6}, {});
    EXPECT_EQ(untouched, rendered(picture)) << "no text image, nothing placed";
}
