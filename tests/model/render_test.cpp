#include "model/palette.h"
#include "model/render.h"
#include "model/status_text.h"

#include <gtest/gtest.h>

using namespace tessera;

namespace {
TColourImage Render(const TSpectrumPicture& p, const TDisplayState& d, bool plain = false,
                    bool charset = false) {
    TColourImage image;
    RenderPicture(p, d, {.plain = plain, .characterSet = charset, .cursorCross = true}, {}, image);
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

// A part of the display holds exactly what the whole display has there, whatever the part:
// colours of the cells it touches, and the markers of the whole picture clipped to it.
TEST(Render, APartShowsWhatTheWholeShowsThere) {
    for (const char* modeName : {"8x8", "8x2", "8x1", "ulaplus"}) {
        SCOPED_TRACE(modeName);
        TSpectrumPicture p;
        p.NewPicture(128, 64, *ParseModeName(modeName));
        for (int i = 0; i < static_cast<int>(p.Attributes.size()); ++i)
            p.SetAttributeAt(i % 16, i / 16, static_cast<uint8_t>(i * 37 + 5));
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 128; ++x)
                p.Pixels.Set(x, y, (x * 7 + y * 3) % 5 < 2);
        TDisplayState shown;
        shown.cursorCross = {40, 23};
        shown.showPictureLimits = true;
        shown.highlightedCharacter = 21;
        TDisplayState grid = shown;
        grid.colourGrid = true;
        TDisplayState flashing = shown;
        flashing.flashPhase = true;
        TDisplayState coloursOff = shown;
        coloursOff.coloursOn = false;
        const TRenderOptions options{.characterSet = true, .cursorCross = true};
        const TRenderHooks hooks{
            .drawFrames =
                [](TDisplayRegion& d) {
                    DrawMarkerRect(d, {3, 5, 61, 40}, RedPen, TMarkerLine::Dotted);
                },
            .drawToolPreview = [](TDisplayRegion& d) { d.Set(127, 63, Rgb(1, 2, 3)); }};
        for (const TDisplayState& display : {shown, grid, flashing, coloursOff}) {
            TColourImage whole;
            RenderPicture(p, display, options, hooks, whole);
            for (const TRect area : {TRect{9, 10, 17, 11}, TRect{-20, -5, 45, 30},
                                     TRect{33, 17, 200, 99}, TRect{0, 0, 128, 64}}) {
                TDisplayRegion part;
                RenderRegion(WholePicture(p), display, options, hooks, area, part);
                const TRect widened = CellsTouched(area, 128, 64);
                ASSERT_EQ(part.Area(), widened) << "widened to whole cells within the picture";
                for (int y = widened.top; y < widened.bottom; ++y)
                    for (int x = widened.left; x < widened.right; ++x)
                        ASSERT_EQ(part.At(x, y), whole.At(x, y))
                            << x << ", " << y << " of " << area.left << ", " << area.top;
            }
        }
        TDisplayRegion outside;
        RenderRegion(WholePicture(p), shown, options, hooks, {130, 0, 140, 8}, outside);
        EXPECT_TRUE(outside.Empty()) << "nothing of the picture in view";
    }
}

// A copy of some cells renders as that part of the whole picture.
TEST(Render, CopiedCellsRenderInPlace) {
    TSpectrumPicture p;
    p.SetAttributeAt(5, 3, MakeAttribute(2, 6, 1, 0));
    p.Pixels.Set(43, 25, false);
    const TRect cells{32, 16, 64, 40};
    const TSpectrumPicture part = CopyCells(p, cells);
    ASSERT_EQ(part.Width(), 32);
    ASSERT_EQ(part.Height(), 24);
    TDisplayRegion fromPart, fromWhole;
    TDisplayState grid;
    grid.colourGrid = true;
    for (const TDisplayState& display : {TDisplayState{}, grid}) {
        RenderRegion({part, {32, 16}, 256, 192}, display, {}, {}, cells, fromPart);
        RenderRegion(WholePicture(p), display, {}, {}, cells, fromWhole);
        EXPECT_EQ(fromPart, fromWhole);
    }
    RenderRegion({part, {32, 16}, 256, 192}, TDisplayState{}, {}, {}, cells, fromPart);
    EXPECT_EQ(fromPart.At(43, 25), PaletteColour(1, 2)) << "ink of cell (5, 3)";
    EXPECT_EQ(fromPart.At(44, 25), PaletteColour(1, 6));
}

TEST(Render, MarkerRectanglesTouchEachPixelOnce) {
    TColourImage image(10, 10, Rgb(0xC8, 0xC8, 0xC8));
    DrawMarkerRect(image, {2, 2, 6, 5}, BlackPen, TMarkerLine::Solid);
    int changed = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            changed += image.At(x, y) != Rgb(0xC8, 0xC8, 0xC8);
    EXPECT_EQ(changed, 2 * 4 + 2 * 1) << "perimeter of a 4 x 3 rectangle";
    EXPECT_EQ(image.At(2, 2), Rgb(0x37, 0x37, 0x37));
    EXPECT_EQ(image.At(6, 2), Rgb(0xC8, 0xC8, 0xC8)) << "right edge is exclusive";
    // Solid over dotted exchanges dashes and gaps.
    TColourImage a(12, 12, Rgb(200, 200, 200));
    DrawMarkerRect(a, {0, 0, 12, 12}, BlackPen, TMarkerLine::Dotted);
    TColourImage dotted = a;
    DrawMarkerRect(a, {0, 0, 12, 12}, BlackPen, TMarkerLine::Solid);
    EXPECT_NE(dotted.At(0, 0), a.At(0, 0));
    EXPECT_NE(dotted.At(2, 0), a.At(2, 0));
    EXPECT_NE(dotted.At(0, 0), dotted.At(2, 0));
}

TEST(Zoom, SnapAndScale) {
    EXPECT_EQ(SnapPoint(47, 47, 3, 5), (TPoint{15, 15}));
    EXPECT_EQ(SnapPoint(63, 7, 8, 1), (TPoint{7, 0}));
    EXPECT_EQ(SnapPoint(100, 100, 1, 8), (TPoint{96, 96}));

    TDisplayRegion display({0, 0, 4, 2}, Rgb(1, 1, 1));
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
    // A part placed at (10, 4) of the picture: zoomed, it starts at (30, 12).
    TDisplayRegion part({10, 4, 12, 6}, Rgb(5, 5, 5));
    part.Set(11, 5, Rgb(7, 7, 7));
    ScaleDisplayRegion(part, 3, 28, 11, 10, 8, out);
    EXPECT_EQ(out.At(1, 0), Rgb(0, 0, 0)) << "left of and above the part";
    EXPECT_EQ(out.At(2, 1), Rgb(5, 5, 5));
    EXPECT_EQ(out.At(5, 4), Rgb(7, 7, 7));
    EXPECT_EQ(out.At(7, 6), Rgb(7, 7, 7));
    EXPECT_EQ(out.At(8, 7), Rgb(0, 0, 0)) << "right of and below the part";
}

TEST(StatusText, Panels) {
    TSpectrumPicture p;
    EXPECT_EQ(PositionText({17, 9}), "X=17  Y=9");
    EXPECT_EQ(CellPositionText({17, 9}, 8), "CX=2  CY=1");
    EXPECT_EQ(CellInfoText(p, {0, 0}, false), "ink:0, paper:7, bright:0, flash:0 [38h]");
    p.SetAttributeAt(1, 0, 0xC5);
    EXPECT_EQ(CellInfoText(p, {8, 0}, false), "ink:5, paper:0, bright:1, flash:1 [C5h]");
    EXPECT_EQ(CellInfoText(p, {0, 0}, true), "CHR$ 0  ");
    EXPECT_EQ(CellInfoText(p, {0, 16}, true), "CHR$ 32  space");
    EXPECT_EQ(CellInfoText(p, {8, 32}, true), "CHR$ 65  \"A\"");
    EXPECT_TRUE(IsCharacterSetFileType("Ch8"));
    EXPECT_FALSE(IsCharacterSetFileType("scr"));
}
