// Raster glyphs and Sinclair text: placement, scaling, directions, shading and the commit.
#include "model/render.h"
#include "text_test_font.h"
#include "tools/sinclair_text.h"
#include "tools/sinclair_text_tool.h"
#include "tools/stroke_attributes.h"

#include <gtest/gtest.h>
#include <set>

using namespace tessera;
using tessera::test::MakeTestFont;
using tessera::test::MakeTestFonts;

namespace {

std::set<std::pair<int, int>> InkPixels(const TMonoBitmap& bitmap) {
    std::set<std::pair<int, int>> ink;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (bitmap.IsInk(x, y))
                ink.insert({x, y});
    return ink;
}

TSinclairTextLayout Layout(int direction, int width = 8, int height = 8, int xSpace = 0,
                           int ySpace = 0) {
    return {direction, height, width, xSpace, ySpace};
}

} // namespace

TEST(SinclairText, GlyphPlacementInFourDirections) {
    // "AA" from (20, 20): the cell's top-left pixel of each glyph, turned with the text.
    struct Case {
        int direction;
        std::set<std::pair<int, int>> ink;
    };
    for (const Case& c : {Case{0, {{20, 20}, {28, 20}}}, Case{90, {{19, 20}, {19, 28}}},
                          Case{180, {{19, 19}, {11, 19}}}, Case{270, {{20, 19}, {20, 11}}}}) {
        TMonoBitmap target(48, 48);
        DrawSinclairText(target, "AA", MakeTestFont(), 8, Layout(c.direction), {}, 20, 20);
        EXPECT_EQ(InkPixels(target), c.ink) << c.direction << " degrees";
    }
}

TEST(SinclairText, LineBreakMovesAcrossTheLines) {
    struct Case {
        int direction;
        std::pair<int, int> secondLine;
    };
    // Height 8 and Y space 2: each new line 10 pixels further.
    for (const Case& c :
         {Case{0, {20, 30}}, Case{90, {9, 20}}, Case{180, {19, 9}}, Case{270, {30, 19}}}) {
        TMonoBitmap target(48, 48);
        DrawSinclairText(target, "A\rA", MakeTestFont(), 8, Layout(c.direction, 8, 8, 0, 2), {}, 20,
                         20);
        EXPECT_TRUE(InkPixels(target).count(c.secondLine)) << c.direction << " degrees";
        EXPECT_EQ(InkPixels(target).size(), 2u);
    }
}

TEST(SinclairText, ScaledGlyphsAndSpacing) {
    // Width 8, Height 16, X space 1: 8 x 16 boxes, 9 pixels apart.
    TMonoBitmap target(32, 20);
    DrawSinclairText(target, "BB", MakeTestFont(), 8, Layout(0, 8, 16, 1), {}, 0, 0);
    for (int x = 0; x < 20; ++x) {
        const bool inBox = x < 8 || (x >= 9 && x < 17);
        EXPECT_EQ(target.IsInk(x, 15), inBox) << x;
        EXPECT_FALSE(target.IsInk(x, 16));
    }

    // A 4-pixel glyph narrowed to 3 columns; its columns beyond 4 never appear.
    TMonoBitmap glyph;
    DrawGlyph(glyph, 'B', MakeTestFont(), 0, 4, 8, 3);
    EXPECT_EQ(glyph.Width(), 3);
    EXPECT_EQ(InkPixels(glyph).size(), 24u);
    DrawGlyph(glyph, 'B', MakeTestFont(), 0, 4, 8, 4);
    EXPECT_EQ(InkPixels(glyph).size(), 32u);

    // Turned glyphs swap the sides: Height x Width.
    DrawGlyph(glyph, 'B', MakeTestFont(), 90, 6, 16, 4);
    EXPECT_EQ(glyph.Width(), 16);
    EXPECT_EQ(glyph.Height(), 4);
}

TEST(SinclairText, MissingFontDrawsNothingButThePenAdvances) {
    TMonoBitmap glyph(5, 5);
    DrawGlyph(glyph, 'B', TFontData{}, 0, 8, 8, 8);
    EXPECT_TRUE(glyph.Empty());

    TMonoBitmap target(32, 8);
    DrawSinclairText(target, "BB", TFontData{}, 8, Layout(0), {}, 0, 0);
    EXPECT_TRUE(InkPixels(target).empty());
}

TEST(SinclairText, PixelOperations) {
    struct Case {
        bool inverse;
        bool fill;
        bool glyphPixel;  // (0, 0): ink in 'A'
        bool besideGlyph; // (1, 0): paper in 'A', ink before
        bool paperBeside; // (0, 1): paper in 'A', paper before
    };
    // (0, 0) and (1, 0) start as ink, the rest paper.
    for (const Case& c :
         {Case{false, false, true, true, false}, Case{false, true, true, false, false},
          Case{true, false, false, true, false}, Case{true, true, false, true, true}}) {
        TMonoBitmap target(8, 8);
        target.Set(1, 0, false);
        target.Set(0, 0, false);
        DrawSinclairText(target, "A", MakeTestFont(), 8, Layout(0), {true, c.fill, c.inverse}, 0,
                         0);
        EXPECT_EQ(target.IsInk(0, 0), c.glyphPixel) << c.inverse << c.fill;
        EXPECT_EQ(target.IsInk(1, 0), c.besideGlyph) << c.inverse << c.fill;
        EXPECT_EQ(target.IsInk(0, 1), c.paperBeside) << c.inverse << c.fill;
    }
}

TEST(SinclairText, ModeOffsets) {
    EXPECT_TRUE(TextModeOffsets(TextModeNone).empty());
    EXPECT_EQ(TextModeOffsets(TextModeShadeNE), (std::vector<TPoint>{{1, -1}}));
    EXPECT_EQ(TextModeOffsets(TextModeShadeSW), (std::vector<TPoint>{{-1, 1}}));
    const auto contour = TextModeOffsets(TextModeContour);
    ASSERT_EQ(contour.size(), 9u);
    EXPECT_EQ(contour[1], (TPoint{-1, 0})) << "dx in the outer loop";
    EXPECT_EQ(contour[4], (TPoint{0, 0}));
}

namespace {

struct CommitFixture {
    TSinclairTextTool tool;
    TRasterFonts fonts = MakeTestFonts();
    TMonoBitmap pixels{40, 40};
    TMonoBitmap mask{40, 40};

    void Type(const std::string& text) {
        for (char ch : text)
            ch == '\n' ? tool.buffer.ApplyKey(TTextKey::NewLine) : tool.buffer.Insert(ch);
    }
};

} // namespace

TEST(SinclairTextCommit, ShadeAndContourClearAroundTheGlyphs) {
    CommitFixture f;
    f.pixels.Fill(false);
    f.tool.SetOrigin({10, 10});
    f.tool.settings.mode = TextModeContour;
    f.Type("B");
    ASSERT_TRUE(f.tool.Commit(f.pixels, f.mask, f.fonts, {}));
    for (int x = 8; x <= 19; ++x) {
        const bool ring = x == 9 || x == 18;
        EXPECT_EQ(f.pixels.IsInk(x, 12), !ring) << x;
    }
    EXPECT_FALSE(f.pixels.IsInk(12, 9));
    EXPECT_TRUE(f.pixels.IsInk(12, 8));

    CommitFixture shade;
    shade.pixels.Fill(false);
    shade.tool.SetOrigin({10, 10});
    shade.tool.settings.mode = TextModeShadeSE;
    shade.Type("A");
    shade.tool.Commit(shade.pixels, shade.mask, shade.fonts, {});
    EXPECT_FALSE(shade.pixels.IsInk(11, 11));
    EXPECT_TRUE(shade.pixels.IsInk(10, 10));
    EXPECT_EQ(InkPixels(shade.pixels).size(), 40u * 40u - 1u);
}

TEST(SinclairTextCommit, MovesTheOriginBelowTheBlockAndEmptiesTheBuffer) {
    struct Case {
        int direction;
        TPoint origin;
    };
    for (const Case& c :
         {Case{0, {10, 40}}, Case{90, {-10, 20}}, Case{180, {10, 0}}, Case{270, {30, 20}}}) {
        CommitFixture f;
        f.tool.SetOrigin({10, 20});
        f.tool.settings.layout = Layout(c.direction, 8, 8, 0, 2);
        f.Type("A\nA");
        ASSERT_TRUE(f.tool.Commit(f.pixels, f.mask, f.fonts, {}));
        EXPECT_EQ(*f.tool.Origin(), c.origin) << c.direction << " degrees";
        EXPECT_EQ(f.tool.buffer.Text(), std::string(1, TextCursorMark));
    }
}

TEST(SinclairTextCommit, StrokeMaskMarksCharacterBoxesOnlyWhenFilling) {
    CommitFixture f;
    f.tool.SetOrigin({0, 0});
    f.tool.settings.colourCells = false;
    f.Type("AB\nA");
    f.mask.Fill(false);
    f.tool.Commit(f.pixels, f.mask, f.fonts, {false, false, true});
    EXPECT_TRUE(InkPixels(f.mask).empty()) << "without filling no cell takes colours";

    CommitFixture filled;
    filled.tool.SetOrigin({0, 0});
    filled.Type("AB\nA");
    filled.tool.Commit(filled.pixels, filled.mask, filled.fonts, {false, true, true});
    EXPECT_EQ(InkPixels(filled.mask).size(), 3u * 64u);
    EXPECT_TRUE(filled.mask.IsInk(15, 7));
    EXPECT_FALSE(filled.mask.IsInk(15, 8)) << "the second line has one character";

    // Colouring the cells without filling marks the letters' own pixels, even in inverse.
    for (const bool inverse : {false, true}) {
        CommitFixture letters;
        letters.tool.SetOrigin({0, 0});
        letters.tool.settings.colourCells = true;
        letters.Type("AB\nA");
        letters.tool.Commit(letters.pixels, letters.mask, letters.fonts, {inverse, false, true});
        EXPECT_EQ(InkPixels(letters.mask).size(), 1u + 64u + 1u) << inverse;
        EXPECT_TRUE(letters.mask.IsInk(0, 8)) << "the second line's A";
        EXPECT_FALSE(letters.mask.IsInk(1, 0)) << "beside the first A";
    }
}

TEST(SinclairTextCommit, PixelsOffChangesOnlyTheMask) {
    CommitFixture f;
    f.tool.SetOrigin({0, 0});
    f.Type("B");
    const TMonoBitmap before = f.pixels;
    f.tool.Commit(f.pixels, f.mask, f.fonts, {false, true, false});
    EXPECT_EQ(f.pixels, before);
    EXPECT_EQ(InkPixels(f.mask).size(), 64u);
}

TEST(SinclairTextCommit, NothingWithoutAnOrigin) {
    CommitFixture f;
    f.Type("B");
    EXPECT_FALSE(f.tool.AcceptsKeys());
    EXPECT_FALSE(f.tool.Commit(f.pixels, f.mask, f.fonts, {}));
    EXPECT_TRUE(InkPixels(f.pixels).empty());
    EXPECT_EQ(f.tool.buffer.TextWithoutMark(), "B");
}

// What the picture shows after the commit, rendered; and the preview over the picture before.
struct TPreviewCase {
    const char* name;
    TTextStroke stroke;
    bool colourCells;
    int mode;
};

TDisplayRegion Rendered(const TSpectrumPicture& picture) {
    TDisplayRegion region;
    RenderRegion(WholePicture(picture), {}, {}, {}, {0, 0, picture.Width(), picture.Height()},
                 region);
    return region;
}

TEST(SinclairTextPreview, ShowsWhatTheCommitGivesAndTheBlinkingCursor) {
    const TPreviewCase cases[] = {
        {"filling off: the cells keep their colours", {false, false, true}, false, TextModeNone},
        {"filling on", {false, true, true}, false, TextModeNone},
        {"coloured cells", {false, false, true}, true, TextModeContour},
        {"inverse, shaded", {true, false, true}, true, TextModeShadeSE},
        {"pixels off", {false, false, false}, true, TextModeNone},
    };
    const TRasterFonts fonts = MakeTestFonts();
    TDrawingColours red;
    red.ink = 2;
    red.paper = 2; // red on red: only the colours show whether the letters survive
    for (const TPreviewCase& c : cases) {
        TSpectrumPicture picture;
        ASSERT_TRUE(picture.NewPicture(32, 24));
        for (int cx = 0; cx < 4; ++cx)
            picture.SetAttributeAt(cx, 0, static_cast<uint8_t>(0x38 + cx)); // white paper
        TSinclairTextTool tool;
        tool.settings.mode = c.mode;
        tool.settings.colourCells = c.colourCells;
        tool.SetOrigin({3, 2});
        for (char ch : std::string("BA\nA"))
            ch == '\n' ? tool.buffer.ApplyKey(TTextKey::NewLine) : tool.buffer.Insert(ch);

        TDisplayRegion preview = Rendered(picture);
        tool.DrawPreview(preview, picture, {}, red, fonts, c.stroke);
        TSpectrumPicture committed = picture;
        TMonoBitmap mask(32, 24);
        TSinclairTextTool commit = tool;
        ASSERT_TRUE(commit.Commit(committed.Pixels, mask, fonts, c.stroke));
        ApplyStrokeAttributes(committed, mask, red);
        const TDisplayRegion result = Rendered(committed);
        // The cursor follows the second line's A: (11, 10) to (18, 17).
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 32; ++x)
                if (!(x >= 11 && x < 19 && y >= 10 && y < 18))
                    ASSERT_EQ(preview.At(x, y), result.At(x, y))
                        << c.name << " at " << x << ", " << y;
    }
}

TEST(SinclairTextPreview, CursorBlinksWithTheFlashPhase) {
    TSinclairTextTool tool;
    tool.SetOrigin({0, 0});
    const TRasterFonts fonts = MakeTestFonts();
    TSpectrumPicture picture;
    ASSERT_TRUE(picture.NewPicture(16, 8));
    TDisplayRegion on({0, 0, 16, 8}, Rgb(1, 2, 3)), off({0, 0, 16, 8}, Rgb(1, 2, 3));
    TDisplayState phase;
    phase.flashPhase = true;
    tool.DrawPreview(on, picture, phase, {}, fonts, {});
    phase.flashPhase = false;
    tool.DrawPreview(off, picture, phase, {}, fonts, {});
    // The cursor is a filled "L": its stem ink, the box around it paper; swapped when blinking.
    EXPECT_EQ(on.At(0, 3), Rgb(0, 0, 0));
    EXPECT_EQ(on.At(3, 3), Rgb(255, 255, 255));
    EXPECT_EQ(off.At(0, 3), Rgb(255, 255, 255));
    EXPECT_EQ(off.At(3, 3), Rgb(0, 0, 0));
    EXPECT_EQ(on.At(9, 3), Rgb(1, 2, 3)) << "nothing beyond the cursor";

    TSinclairTextTool noOrigin;
    TDisplayRegion untouched({0, 0, 16, 8}, Rgb(1, 2, 3));
    noOrigin.DrawPreview(untouched, picture, phase, {}, fonts, {});
    EXPECT_EQ(untouched, TDisplayRegion({0, 0, 16, 8}, Rgb(1, 2, 3)));
}
