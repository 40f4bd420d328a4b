#include "model/palette.h"
#include "model/render.h"
#include "model/status_text.h"

#include <gtest/gtest.h>

using namespace tessera;

namespace {
TColourImage Render(const TSpectrumPicture& p, const TDisplayState& d, bool plain = false,
                    bool charset = false) {
    TColourImage image;
    RenderPicture(p, d, plain, charset, true, {}, image);
    return image;
}
} // namespace

TEST(Render, ColoursOfInkAndPaper) {
    TSpectrumPicture p;
    p.SetAttributeAt(0, 0, MakeAttribute(2, 5, 1, 0));
    p.Pixels.Set(0, 0, false);
    TColourImage image = Render(p, {});
    EXPECT_EQ(image.At(0, 0), PaletteColour(1, 2));
    EXPECT_EQ(image.At(1, 0), PaletteColour(1, 5));
    EXPECT_EQ(image.At(8, 0), PaletteColour(0, 7));
}

TEST(Render, ColourGridAlternatesFromTheBottomLeft) {
    TDisplayState d;
    d.colourGrid = true;
    TSpectrumPicture screen;
    TColourImage image = Render(screen, d);
    EXPECT_EQ(image.At(0, 0), PaletteColour(1, 7)) << "top-left cell shows 0x78";
    EXPECT_EQ(image.At(0, 191), PaletteColour(0, 7)) << "bottom-left cell shows 0x38";
    TSpectrumPicture charset;
    charset.NewPicture(128, 128);
    EXPECT_EQ(Render(charset, d).At(0, 0), PaletteColour(1, 7));
    EXPECT_EQ(Render(charset, d, true).At(0, 0), PaletteColour(0, 7)) << "plain ignores the grid";
}

TEST(Render, FlashPhaseAndColoursOff) {
    TSpectrumPicture p;
    p.SetAttributeAt(0, 0, 0xB8);
    p.Pixels.Set(0, 0, false);
    TDisplayState d;
    TColourImage normal = Render(p, d);
    EXPECT_EQ(normal.At(0, 0), PaletteColour(0, 0));
    EXPECT_EQ(normal.At(1, 0), PaletteColour(0, 7));
    d.flashPhase = true;
    TColourImage flashed = Render(p, d);
    EXPECT_EQ(flashed.At(0, 0), PaletteColour(0, 7));
    EXPECT_EQ(flashed.At(1, 0), PaletteColour(0, 0));
    EXPECT_EQ(flashed.At(8, 0), normal.At(8, 0)) << "0x38 never changes";
    EXPECT_EQ(Render(p, d, true), normal) << "plain shows no flash exchange";
    d.coloursOn = false;
    EXPECT_EQ(Render(p, d).At(0, 0), PaletteColour(0, 0)) << "colours off do not flash";
}

TEST(Render, HighlightedCharacterOnlyOnCharacterSets) {
    TSpectrumPicture p;
    p.NewPicture(128, 128);
    TDisplayState d;
    d.highlightedCharacter = 17; // column 1, row 1
    TColourImage set = Render(p, d, false, true);
    EXPECT_EQ(set.At(8, 8), Rgb(0x37, 0x37, 0x37)) << "white paper inverted";
    EXPECT_EQ(set.At(16, 8), PaletteColour(0, 7));
    EXPECT_EQ(Render(p, d, false, false).At(8, 8), PaletteColour(0, 7));
}

TEST(Render, CursorCrossKeepsItsCentre) {
    TSpectrumPicture p;
    TDisplayState d;
    d.cursorCross = {10, 10};
    TColourImage image = Render(p, d);
    const uint32_t white = PaletteColour(0, 7);
    EXPECT_EQ(image.At(10, 10), white);
    EXPECT_NE(image.At(8, 10), white);
    EXPECT_NE(image.At(10, 12), white);
    EXPECT_EQ(image.At(13, 10), white);
}

// With a visible area only the cells it touches take their colours; the markers are whole.
TEST(Render, VisibleAreaConvertsOnlyTheCellsItTouches) {
    TSpectrumPicture p;
    p.SetAttributeAt(1, 1, MakeAttribute(2, 5, 0, 0));
    p.SetAttributeAt(2, 1, MakeAttribute(4, 1, 0, 0));
    TDisplayState d;
    d.cursorCross = {100, 100};
    d.visibleArea = {9, 10, 17, 11}; // reaches one pixel into cell column 2
    const uint32_t stale = Rgb(1, 2, 3);
    TColourImage image(256, 192, stale);
    RenderPicture(p, d, false, false, true, {}, image);
    EXPECT_EQ(image.At(8, 8), PaletteColour(0, 5)) << "cell (1, 1) whole";
    EXPECT_EQ(image.At(23, 15), PaletteColour(0, 1)) << "cell (2, 1) whole";
    EXPECT_EQ(image.At(7, 8), stale);
    EXPECT_EQ(image.At(24, 8), stale);
    EXPECT_EQ(image.At(8, 16), stale);
    EXPECT_EQ(image.At(98, 100), MixPen(BlackPen, stale)) << "markers outside are drawn too";
    EXPECT_EQ(Render(p, d, true).At(0, 0), PaletteColour(0, 7)) << "plain renders everything";
}

TEST(Render, MarkerRectanglesTouchEachPixelOnce) {
    TColourImage image(10, 10, Rgb(0xC8, 0xC8, 0xC8));
    DrawMarkerRect(image, {2, 2, 6, 5}, BlackPen, false);
    int changed = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            changed += image.At(x, y) != Rgb(0xC8, 0xC8, 0xC8);
    EXPECT_EQ(changed, 2 * 4 + 2 * 1) << "perimeter of a 4 x 3 rectangle";
    EXPECT_EQ(image.At(2, 2), Rgb(0x37, 0x37, 0x37));
    EXPECT_EQ(image.At(6, 2), Rgb(0xC8, 0xC8, 0xC8)) << "right edge is exclusive";
    // Solid over dotted exchanges dashes and gaps.
    TColourImage a(12, 12, Rgb(200, 200, 200));
    DrawMarkerRect(a, {0, 0, 12, 12}, BlackPen, true);
    TColourImage dotted = a;
    DrawMarkerRect(a, {0, 0, 12, 12}, BlackPen, false);
    EXPECT_NE(dotted.At(0, 0), a.At(0, 0));
    EXPECT_NE(dotted.At(2, 0), a.At(2, 0));
    EXPECT_NE(dotted.At(0, 0), dotted.At(2, 0));
}

TEST(Zoom, SnapAndScale) {
    EXPECT_EQ(SnapPoint(47, 47, 3, 5), (TPoint{15, 15}));
    EXPECT_EQ(SnapPoint(63, 7, 8, 1), (TPoint{7, 0}));
    EXPECT_EQ(SnapPoint(100, 100, 1, 8), (TPoint{96, 96}));

    TColourImage display(4, 2, Rgb(1, 1, 1));
    display.Set(1, 0, Rgb(9, 9, 9));
    TColourImage out;
    ScaleDisplayRegion(display, 3, 2, 1, 5, 4, out);
    ASSERT_EQ(out.Width(), 5);
    EXPECT_EQ(out.At(0, 0), Rgb(1, 1, 1)); // x 2 -> source 0
    EXPECT_EQ(out.At(1, 0), Rgb(9, 9, 9)); // x 3 -> source 1
    EXPECT_EQ(out.At(3, 1), Rgb(9, 9, 9)); // y 2, x 5
    EXPECT_EQ(out.At(1, 2), Rgb(1, 1, 1)); // y 3 -> source row 1
    ScaleDisplayRegion(display, 3, 10, 5, 4, 4, out);
    EXPECT_EQ(out.At(3, 3), Rgb(0, 0, 0)) << "beyond the picture stays black";
}

TEST(StatusText, Panels) {
    TSpectrumPicture p;
    EXPECT_EQ(PositionText({17, 9}), "X=17  Y=9");
    EXPECT_EQ(CellPositionText({17, 9}), "CX=2  CY=1");
    EXPECT_EQ(CellInfoText(p, {0, 0}, false), "ink:0, paper:7, bright:0, flash:0 [38h]");
    p.SetAttributeAt(1, 0, 0xC5);
    EXPECT_EQ(CellInfoText(p, {8, 0}, false), "ink:5, paper:0, bright:1, flash:1 [C5h]");
    EXPECT_EQ(CellInfoText(p, {0, 0}, true), "CHR$ 0  ");
    EXPECT_EQ(CellInfoText(p, {0, 16}, true), "CHR$ 32  space");
    EXPECT_EQ(CellInfoText(p, {8, 32}, true), "CHR$ 65  \"A\"");
    EXPECT_TRUE(IsCharacterSetFileType("Ch8"));
    EXPECT_FALSE(IsCharacterSetFileType("scr"));
}
