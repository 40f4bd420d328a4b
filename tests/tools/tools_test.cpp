// The drawing tools driven through the document with paint-box positions at zoom 1.
#include "model/palette.h"
#include "tools/document.h"

#include "document_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tessera;
using tessera::test::ChangePicture;

namespace {

constexpr int T = Transparent;

int InkCount(const TMonoBitmap& layer) {
    int n = 0;
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x)
            n += layer.IsInk(x, y);
    return n;
}

int InkInCell(const TSpectrumPicture& picture, int cx, int cy) {
    int n = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            n += picture.Pixels.IsInk(cx * 8 + x, cy * 8 + y);
    return n;
}

// Press at the first point, move through the others, release at the last.
void Drag(TDocument& doc, std::vector<TPoint> points, bool right = false) {
    doc.MouseDown(points.front().x, points.front().y, right);
    for (size_t i = 1; i < points.size(); ++i)
        doc.MouseMove(points[i].x, points[i].y);
    doc.MouseUp(points.back().x, points.back().y);
}

void Click(TDocument& doc, TPoint p, bool right = false) {
    Drag(doc, {p}, right);
}

struct DrawingTest : ::testing::Test {
    void SetUp() override { doc.drawing.colours = {T, T, T, T}; }
    TDocument doc;
};

} // namespace

TEST_F(DrawingTest, LineColoursTheCellsItTouchesWithEitherButton) {
    for (bool right : {false, true}) {
        TDocument d;
        d.drawing.colours = {2, T, T, T};
        d.SelectTool(LineTool);
        Drag(d, {{4, 4}, {20, 4}}, right);
        EXPECT_EQ(d.Picture().AttributeAt(0, 0), 0x3A);
        EXPECT_EQ(d.Picture().AttributeAt(2, 0), 0x3A);
        EXPECT_EQ(d.Picture().AttributeAt(3, 0), 0x38) << "the end point is not drawn";
        EXPECT_EQ(d.Picture().Pixels.IsInk(10, 4), !right) << "right button draws paper";
        EXPECT_FALSE(d.Picture().Pixels.IsInk(20, 4));
        EXPECT_TRUE(d.file.modified);
    }
}

TEST_F(DrawingTest, TransparentColoursChangePixelsOnly) {
    Drag(doc, {{3, 3}, {30, 20}});
    EXPECT_GT(InkCount(doc.Picture().Pixels), 20);
    for (uint8_t a : doc.Picture().Attributes)
        ASSERT_EQ(a, DefaultAttribute);
}

TEST_F(DrawingTest, PixelsOffFreehandOnlyColoursCells) {
    doc.drawing.colours = {T, 4, 1, T};
    doc.drawing.modes.pixels = false;
    Drag(doc, {{2, 2}, {12, 2}, {12, 12}});
    EXPECT_EQ(InkCount(doc.Picture().Pixels), 0);
    const uint8_t coloured = MakeAttribute(0, 4, 1, 0);
    EXPECT_EQ(doc.Picture().AttributeAt(0, 0), coloured);
    EXPECT_EQ(doc.Picture().AttributeAt(1, 0), coloured);
    EXPECT_EQ(doc.Picture().AttributeAt(1, 1), coloured);
    EXPECT_EQ(doc.Picture().AttributeAt(0, 1), DefaultAttribute);
}

TEST_F(DrawingTest, InverseModeDrawsPaperAndTheRightButtonUndoesIt) {
    ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.Pixels.Fill(false); });
    doc.drawing.modes.inverse = true;
    Drag(doc, {{0, 5}, {10, 5}});
    EXPECT_FALSE(doc.Picture().Pixels.IsInk(5, 5));
    Drag(doc, {{0, 5}, {10, 5}}, true);
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(5, 5));
}

TEST_F(DrawingTest, AFreehandClickSetsOnePixel) {
    Click(doc, {9, 9});
    EXPECT_EQ(InkCount(doc.Picture().Pixels), 1);
    EXPECT_TRUE(doc.toolPoints.Empty());
    doc.SelectTool(LineTool);
    Click(doc, {40, 40});
    EXPECT_EQ(InkCount(doc.Picture().Pixels), 2) << "a line with P0 = P1 sets one pixel";
}

TEST_F(DrawingTest, SinglePixelColoursTheWholeCellAndWideMaskColoursABand) {
    doc.drawing.colours = {1, T, T, T};
    doc.drawing.modes.attributeLineThickness = 8;
    doc.SelectTool(LineTool);
    Drag(doc, {{20, 20}, {60, 20}});
    // The 8-pixel mask pen spans rows 17..24: cells of rows 2 and 3.
    EXPECT_EQ(InkOf(doc.Picture().AttributeAt(4, 2)), 1);
    EXPECT_EQ(InkOf(doc.Picture().AttributeAt(4, 3)), 1);
    EXPECT_EQ(InkOf(doc.Picture().AttributeAt(4, 1)), 0);
    EXPECT_EQ(InkOf(doc.Picture().AttributeAt(4, 4)), 0);
}

TEST_F(DrawingTest, ClearRectangleChangesNoPixelButColoursItsOutline) {
    doc.drawing.colours = {5, T, T, T};
    doc.drawing.lines.SetStyle(TLineStyle::Clear);
    doc.SelectTool(RectangleTool);
    Drag(doc, {{4, 4}, {36, 36}});
    EXPECT_EQ(InkCount(doc.Picture().Pixels), 0);
    EXPECT_EQ(InkOf(doc.Picture().AttributeAt(0, 0)), 5);
    EXPECT_EQ(InkOf(doc.Picture().AttributeAt(4, 4)), 5);
    EXPECT_EQ(InkOf(doc.Picture().AttributeAt(2, 2)), 0) << "inside not marked without Filling";
}

TEST_F(DrawingTest, RectangleIsTheSameDraggedEitherWay) {
    doc.SelectTool(RectangleTool);
    Drag(doc, {{30, 25}, {5, 3}});
    const TMonoBitmap backwards = doc.Picture().Pixels;
    ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.Pixels.Fill(true); });
    Drag(doc, {{5, 3}, {30, 25}});
    EXPECT_EQ(doc.Picture().Pixels, backwards);
    EXPECT_EQ(InkCount(backwards), 2 * 25 + 2 * 20);
}

TEST_F(DrawingTest, FilledEllipseUsesThePatternAndColoursItsInside) {
    doc.drawing.colours = {3, T, T, T};
    doc.drawing.modes.filling = true;
    doc.drawing.fillPatterns.SetCurrentIndex(16);
    doc.SelectTool(EllipseTool);
    Drag(doc, {{0, 0}, {64, 64}});
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(32, 32));
    EXPECT_FALSE(doc.Picture().Pixels.IsInk(1, 1)) << "outside the ellipse";
    EXPECT_EQ(InkOf(doc.Picture().AttributeAt(4, 4)), 3);
    Drag(doc, {{100, 0}, {164, 64}}, true);
    EXPECT_FALSE(doc.Picture().Pixels.IsInk(132, 32)) << "the right button negates the pattern";
}

TEST_F(DrawingTest, PolygonCloseRule) {
    doc.SelectTool(PolygonTool);
    Drag(doc, {{10, 10}, {50, 10}});
    Click(doc, {10, 10});
    EXPECT_EQ(doc.toolPoints.Size(), 3u) << "returning to the start is no close";
    EXPECT_EQ(InkCount(doc.Picture().Pixels), 0);
    Drag(doc, {{10, 10}, {30, 40}});
    Click(doc, {30, 40});
    EXPECT_TRUE(doc.toolPoints.Empty()) << "press-release on the last vertex closes";
    EXPECT_GT(InkCount(doc.Picture().Pixels), 60);
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(30, 10));
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(20, 25)) << "edge 30,40 -> 10,10";

    TDocument two;
    two.SelectTool(PolygonTool);
    Drag(two, {{10, 10}, {50, 10}});
    Click(two, {50, 10});
    EXPECT_TRUE(two.toolPoints.Empty()) << "two distinct presses and a close are drawn";
    EXPECT_TRUE(two.Picture().Pixels.IsInk(30, 10));
}

TEST_F(DrawingTest, TriangleWaitsForItsThirdPointAndToolChangeAbandonsIt) {
    doc.SelectTool(TriangleTool);
    Drag(doc, {{10, 10}, {50, 10}});
    EXPECT_EQ(InkCount(doc.Picture().Pixels), 0);
    EXPECT_STREQ(doc.toolPoints.StatusText(), "drawing");
    doc.SelectTool(TriangleTool);
    EXPECT_STREQ(doc.toolPoints.StatusText(), "idle");
    Drag(doc, {{10, 10}, {50, 10}});
    Drag(doc, {{30, 30}, {30, 40}});
    EXPECT_TRUE(doc.toolPoints.Empty());
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(30, 10));
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(40, 25)) << "edge 50,10 -> 30,40";
}

TEST_F(DrawingTest, EqualTriangleAndSquareLieAboveALeftToRightDrag) {
    for (int code : {EqualTriangleTool, SquareTool}) {
        TDocument d;
        d.SelectTool(code);
        Drag(d, {{20, 100}, {60, 100}});
        EXPECT_TRUE(d.Picture().Pixels.IsInk(40, 100));
        int above = 0, below = 0;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x)
                (y < 100 ? above : below) += d.Picture().Pixels.IsInk(x, y) && y != 100;
        EXPECT_GT(above, 40) << code;
        EXPECT_EQ(below, 0) << code;
    }
}

TEST_F(DrawingTest, FreehandLineJoinsStrokesUntilFinishedOnItsEnd) {
    doc.SelectTool(FreehandLineTool);
    Drag(doc, {{10, 10}, {20, 10}});
    Click(doc, {20, 30});
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(20, 20)) << "the press joined the chain";
    EXPECT_FALSE(doc.toolPoints.Empty());
    Click(doc, {20, 30});
    EXPECT_TRUE(doc.toolPoints.Empty()) << "a press-release on the end finishes the chain";
}

TEST_F(DrawingTest, FillWithSolidInkAndPatterns) {
    doc.drawing.colours = {6, T, T, T};
    doc.SelectTool(FillTool);
    ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.Pixels.Fill(false); });
    Click(doc, {4, 4});
    EXPECT_EQ(doc.Picture().Attributes[0], DefaultAttribute)
        << "filling ink with ink changes nothing and colours nothing";

    // Pattern 0 on ink turns it into paper and colours every cell.
    doc.drawing.modes.filling = true;
    doc.drawing.fillPatterns.SetCurrentIndex(0);
    Click(doc, {4, 4});
    EXPECT_EQ(InkCount(doc.Picture().Pixels), 0);
    EXPECT_EQ(InkOf(doc.Picture().AttributeAt(31, 23)), 6);
    ChangePicture(doc, [&](TSpectrumPicture& picture) {
        picture.Attributes.assign(doc.Picture().Attributes.size(), DefaultAttribute);
    });
    Click(doc, {4, 4});
    EXPECT_EQ(doc.Picture().Attributes[0], DefaultAttribute) << "empty pattern on paper";

    doc.drawing.fillPatterns.SetCurrentIndex(53); // 2 x 2 checkerboard
    Click(doc, {4, 4});
    EXPECT_EQ(InkCount(doc.Picture().Pixels), 256 * 192 / 2);
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(0, 0));
    EXPECT_FALSE(doc.Picture().Pixels.IsInk(2, 0));
}

TEST_F(DrawingTest, FillWithPixelsOffColoursExactlyTheAreasCells) {
    // A closed box of ink covering cells (1, 1) .. (2, 2), its inside in cells 1..2 only.
    for (int i = 9; i <= 22; ++i) {
        ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.Pixels.Set(i, 9, false); });
        ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.Pixels.Set(i, 22, false); });
        ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.Pixels.Set(9, i, false); });
        ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.Pixels.Set(22, i, false); });
    }
    const TMonoBitmap before = doc.Picture().Pixels;
    doc.drawing.colours = {T, 2, T, T};
    doc.drawing.modes.pixels = false;
    doc.SelectTool(FillTool);
    Click(doc, {15, 15});
    EXPECT_EQ(doc.Picture().Pixels, before);
    for (int cy = 0; cy < 4; ++cy)
        for (int cx = 0; cx < 4; ++cx) {
            const bool inside = cx >= 1 && cx <= 2 && cy >= 1 && cy <= 2;
            EXPECT_EQ(PaperOf(doc.Picture().AttributeAt(cx, cy)), inside ? 2 : 7) << cx << cy;
        }
}

TEST_F(DrawingTest, SprayBurstsStayInTheirSquareAndUseInkAlways) {
    doc.SelectTool(SprayTool);
    doc.drawing.modes.inverse = true;
    for (int size : {1, 5, 16}) {
        ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.Pixels.Fill(true); });
        doc.drawing.lines.SetSpraySize(size);
        Click(doc, {100, 100}, true);
        int n = 0;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x)
                if (doc.Picture().Pixels.IsInk(x, y)) {
                    ++n;
                    EXPECT_GE(x, 100 - size);
                    EXPECT_LT(x, 100 + size);
                    EXPECT_GE(y, 100 - size);
                    EXPECT_LT(y, 100 + size);
                }
        EXPECT_GE(n, 1) << "size 1: up to 2 pixels among (99..100, 99..100)";
        EXPECT_LE(n, 2 * size);
    }
    EXPECT_FALSE(doc.toolPoints.Empty()) << "the spray keeps its points";
}

TEST_F(DrawingTest, InvisibleInverterExchangesPixelsAndColours) {
    doc.SelectTool(InvisibleInverterTool);
    EXPECT_EQ(doc.Raster(), 8);
    for (int i = 0; i < 10; ++i)
        ChangePicture(doc, [&](TSpectrumPicture& picture) {
            picture.Pixels.Set(8 + i % 8, 8 + i / 8, false);
        });
    Click(doc, {13, 12});
    EXPECT_EQ(doc.Picture().AttributeAt(1, 1), 0x07);
    EXPECT_EQ(InkInCell(doc.Picture(), 1, 1), 54);
    EXPECT_EQ(doc.Picture().AttributeAt(0, 0), DefaultAttribute);
    doc.Undo();
    EXPECT_EQ(InkInCell(doc.Picture(), 1, 1), 10);
}

TEST_F(DrawingTest, InvertersInvertEachNewCellAndAgainOnReturn) {
    doc.SelectTool(PixelInverterTool);
    Drag(doc, {{0, 0}, {3, 3}, {9, 0}, {0, 0}});
    EXPECT_EQ(InkInCell(doc.Picture(), 0, 0), 0) << "inverted twice";
    EXPECT_EQ(InkInCell(doc.Picture(), 1, 0), 64);
    doc.SelectTool(AttributeInverterTool);
    Click(doc, {0, 0});
    EXPECT_EQ(doc.Picture().AttributeAt(0, 0), 0x07);
    EXPECT_EQ(InkInCell(doc.Picture(), 0, 0), 0);
    doc.SelectTool(FreehandTool);
    EXPECT_EQ(doc.Raster(), 1);
}

TEST_F(DrawingTest, PipetteSetsTheColoursAndTakesNoSnapshot) {
    ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.SetAttributeAt(2, 3, 0xD5); });
    int notices = 0;
    doc.drawingColoursChanged.Add([&] { ++notices; });
    Drag(doc, {{5, 5}, {9, 5}});
    const TMonoBitmap drawn = doc.Picture().Pixels;
    doc.SelectTool(PipetteTool);
    Click(doc, {20, 30});
    EXPECT_EQ(doc.drawing.colours, (TDrawingColours{5, 2, 1, 1}));
    EXPECT_EQ(notices, 1);
    doc.Undo();
    EXPECT_EQ(InkCount(doc.Picture().Pixels), 0) << "the snapshot is still the one before the line";
    EXPECT_NE(doc.Picture().Pixels, drawn);
}

TEST_F(DrawingTest, UndoTwiceGivesThePictureBeforeTheLineBothTimes) {
    // One level of undo, as the single snapshot was.
    doc.SetUndoLevels(1);
    doc.drawing.colours = {2, T, T, T};
    Drag(doc, {{1, 1}, {40, 1}});
    const TMonoBitmap first = doc.Picture().Pixels;
    doc.SelectTool(LineTool);
    Drag(doc, {{0, 20}, {50, 30}});
    doc.Undo();
    EXPECT_EQ(doc.Picture().Pixels, first);
    EXPECT_EQ(doc.Picture().AttributeAt(3, 2), DefaultAttribute);
    doc.Undo();
    EXPECT_EQ(doc.Picture().Pixels, first);
    EXPECT_EQ(doc.Picture().AttributeAt(0, 0), 0x3A) << "the freehand stroke stays";
}

TEST_F(DrawingTest, RubberWipesAnEightPixelBandInPaper) {
    ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.Pixels.Fill(false); });
    doc.SelectTool(RubberTool);
    Click(doc, {50, 50});
    EXPECT_EQ(InkCount(doc.Picture().Pixels), 256 * 192) << "a click without movement";
    Drag(doc, {{50, 50}, {80, 50}}, true);
    EXPECT_FALSE(doc.Picture().Pixels.IsInk(60, 47));
    EXPECT_FALSE(doc.Picture().Pixels.IsInk(60, 53));
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(60, 44));
    EXPECT_TRUE(doc.toolPoints.Empty());
}

TEST_F(DrawingTest, SelectorsSpanTheSelection) {
    doc.SelectTool(SelectorTool);
    Drag(doc, {{40, 30}, {10, 5}});
    EXPECT_EQ(doc.Selection(), (TRect{10, 5, 40, 30}));
    Drag(doc, {{60, 60}, {90, 60}});
    EXPECT_EQ(doc.Selection(), (TRect{10, 5, 40, 30})) << "a line is no selection";
    doc.SelectTool(Select8x8Tool);
    Drag(doc, {{41, 17}, {25, 17}});
    EXPECT_EQ(doc.Selection(), (TRect{32, 16, 40, 24})) << "cell (5, 2) to (3, 2) covers cell 4";
    EXPECT_TRUE(doc.toolPoints.Empty());
}

TEST_F(DrawingTest, PreviewFollowsTheMouseOnTheDisplayOnly) {
    doc.SelectTool(LineTool);
    doc.MouseDown(10, 10, false);
    doc.MouseMove(30, 10);
    EXPECT_EQ(InkCount(doc.Picture().Pixels), 0);
    EXPECT_EQ(doc.displayImage.At(10, 10), Rgb(0x37, 0x37, 0x37)) << "inverted white";
    EXPECT_EQ(doc.displayImage.At(12, 10), SpectrumPalette[7]) << "dotted";
    doc.MouseUp(30, 10);
    EXPECT_EQ(doc.displayImage.At(12, 10), SpectrumPalette[0]);
}

TEST_F(DrawingTest, ToolPointListReportsItsChanges) {
    std::vector<std::string> states;
    doc.toolPoints.onChanged = [&] { states.push_back(doc.toolPoints.StatusText()); };
    doc.SelectTool(LineTool);
    Drag(doc, {{0, 0}, {5, 5}});
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), "drawing");
    EXPECT_EQ(states.back(), "idle");
}

TEST_F(DrawingTest, RoundedRectangleCornersAreAQuarterOfItsSides) {
    doc.SelectTool(RoundRectangleTool);
    Drag(doc, {{0, 0}, {40, 20}});
    const TMonoBitmap& pixels = doc.Picture().Pixels;
    EXPECT_FALSE(pixels.IsInk(0, 0)) << "the corner is rounded off";
    EXPECT_FALSE(pixels.IsInk(1, 0));
    EXPECT_TRUE(pixels.IsInk(5, 0)) << "corner ellipse 10 wide: the top edge starts by x 5";
    EXPECT_TRUE(pixels.IsInk(0, 3)) << "corner ellipse 5 high: the left edge starts by y 3";
    EXPECT_TRUE(pixels.IsInk(20, 19));
    EXPECT_FALSE(pixels.IsInk(20, 20));
}

TEST_F(DrawingTest, CurveTakesFourPointsAndBendsToItsControlPoints) {
    doc.SelectTool(CurveTool);
    Drag(doc, {{10, 100}, {110, 100}});
    Drag(doc, {{30, 20}, {30, 20}});
    EXPECT_EQ(InkCount(doc.Picture().Pixels), 0);
    EXPECT_EQ(doc.toolPoints.Size(), 3u);
    Drag(doc, {{90, 20}, {90, 20}});
    EXPECT_TRUE(doc.toolPoints.Empty());
    int highest = 192;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x)
            if (doc.Picture().Pixels.IsInk(x, y))
                highest = std::min(highest, y);
    EXPECT_EQ(highest, 40) << "a cubic with both controls 80 above peaks 60 above";
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(10, 100));
    EXPECT_FALSE(doc.Picture().Pixels.IsInk(110, 100)) << "stops before its end point";
}

TEST_F(DrawingTest, InvertersShowNoCursorCross) {
    doc.display.snapRaster = 4;
    for (int code : {FreehandTool, PixelInverterTool}) {
        doc.SelectTool(code);
        ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.Pixels.Fill(true); });
        doc.MouseDown(16, 16, false);
        EXPECT_EQ(doc.display.cursorCross, (TPoint{16, 16}));
        // The arm at (14, 16), outside the inverted cell, changes only with a cross.
        const bool crossShown = doc.displayImage.At(14, 16) != SpectrumPalette[7];
        EXPECT_EQ(crossShown, code == FreehandTool) << code;
        doc.MouseUp(16, 16);
    }
}
