#include "tools/document_edit.h"

#include "document_fixture.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

using namespace tessera;
using tessera::test::ChangePicture;

TEST(Document, FlashTickTogglesAndStopsInNormalPhase) {
    TDocument doc;
    int renders = 0;
    doc.displayChanged.Add([&] { ++renders; });
    doc.FlashTick();
    EXPECT_TRUE(doc.display.flashPhase);
    doc.SetFlashingEffect(false);
    doc.FlashTick();
    EXPECT_FALSE(doc.display.flashPhase) << "ends in the normal phase";
    doc.FlashTick();
    EXPECT_FALSE(doc.display.flashPhase);
    EXPECT_EQ(renders, 2) << "no render once the phase stopped";
}

TEST(Document, ZoomAndPaintLock) {
    TDocument doc;
    EXPECT_FALSE(doc.SetZoom(MaxZoom + 1));
    EXPECT_FALSE(doc.SetZoom(0));
    EXPECT_FALSE(doc.SetZoom(1));
    EXPECT_TRUE(doc.SetZoom(3));
    doc.display.snapRaster = 5;
    EXPECT_EQ(doc.SnapPoint(47, 47), (TPoint{15, 15}));
    doc.display.raster8 = true;
    EXPECT_EQ(doc.SnapPoint(47, 47), (TPoint{8, 8}));

    int renders = 0;
    doc.displayChanged.Add([&] { ++renders; });
    {
        TDocument::TPaintLock lock(doc);
        doc.RenderPicture();
        EXPECT_EQ(renders, 0);
        doc.RenderPicture(TRenderDemand::EvenIfLocked);
        EXPECT_EQ(renders, 1);
    }
    doc.RenderPicture();
    EXPECT_EQ(renders, 2);
}

TEST(Document, FileStateTexts) {
    TDocument doc;
    EXPECT_EQ(doc.FileNameLine(), "[<noname>]");
    EXPECT_EQ(doc.FileTypeText(), "*.scr-file");
    doc.SetCurrentFileName("/p/a.ch8");
    doc.SetCurrentFileType(".ch8");
    EXPECT_EQ(doc.FileNameLine(), "[/p/a.ch8]");
    EXPECT_EQ(doc.FileTypeText(), "*.ch8-file");
    EXPECT_TRUE(doc.IsCharacterSetType());
}

TEST(Document, NewPictureResetsSelectionAndHighlight) {
    TDocument doc;
    doc.display.highlightedCharacter = 5;
    EXPECT_FALSE(doc.NewPicture(100, 8));
    EXPECT_TRUE(doc.NewPicture(64, 32));
    EXPECT_EQ(doc.Selection(), (TRect{0, 0, 64, 32}));
    EXPECT_EQ(doc.display.highlightedCharacter, -1);
    EXPECT_EQ(doc.displayImage.Area().Width(), 64);
}

// With a part in view the display holds that part only, at the largest size too, through
// edits, flash ticks, a floating overlay and a scroll; without one it holds the whole picture.
TEST(Document, TheDisplayHoldsOnlyThePartInView) {
    TDocument doc;
    doc.display.visibleArea = {1000, 2000, 2601, 3003};
    ASSERT_TRUE(doc.NewPicture(MaxPictureSide, MaxPictureSide));
    const TRect widened{1000, 2000, 2608, 3008};
    EXPECT_EQ(doc.displayImage.Area(), widened);
    const auto checks = std::to_array<std::pair<const char*, std::function<void()>>>({
        {"edit",
         [&] { ChangePicture(doc, [](TSpectrumPicture& p) { p.Pixels.Set(1, 1, false); }); }},
        {"flash", [&] { doc.FlashTick(); }},
        {"overlay",
         [&] {
             doc.SetRectangle({0, 0, 4096, 4096});
             doc.SetMode(TSelectionMode::ColourOverlay);
         }},
        {"drag",
         [&] {
             doc.SetRectangle({1500, 2500, 0, 0});
         }},
    });
    for (const auto& [name, change] : checks) {
        change();
        EXPECT_EQ(doc.displayImage.Area(), widened) << name;
    }
    doc.display.visibleArea = {8000, 8100, 8300, 8400};
    doc.RenderPicture();
    EXPECT_EQ(doc.displayImage.Area(), (TRect{8000, 8096, 8192, 8192})) << "clipped to the picture";
    doc.display.visibleArea = {};
    doc.NewPicture(64, 32);
    EXPECT_EQ(doc.displayImage.Area(), (TRect{0, 0, 64, 32}));
}

TEST(Document, CursorCrossFollowsAHeldButtonAtCoarseRasters) {
    TDocument doc;
    doc.SetZoom(2);
    doc.MouseDown(20, 20, false);
    EXPECT_EQ(doc.MousePosition(), (TPoint{10, 10}));
    EXPECT_EQ(doc.display.cursorCross, (TPoint{-1, -1})) << "raster 1 shows no cross";
    doc.MouseUp(20, 20);
    doc.display.snapRaster = 4;
    doc.MouseDown(20, 20, false);
    EXPECT_EQ(doc.display.cursorCross, (TPoint{8, 8}));
    doc.MouseMove(40, 40);
    EXPECT_EQ(doc.display.cursorCross, (TPoint{20, 20}));
    doc.MouseUp(40, 40);
    EXPECT_EQ(doc.display.cursorCross, (TPoint{-1, -1}));
}

TEST(Document, AnEditMarksModifiedRecordsItsStepAndRendersOnceAtTheEnd) {
    TDocument doc;
    int renders = 0;
    doc.displayChanged.Add([&] { ++renders; });
    doc.stroke.Begin(doc.drawing, false);
    doc.stroke.colours = {2, 6, 1, 0};
    {
        TEdit edit = doc.BeginEdit("Dot");
        EXPECT_TRUE(doc.file.modified);
        EXPECT_EQ(doc.History().UndoName(), "Dot");
        edit.Pixels().Set(9, 9, false);
        edit.StrokeMask().Fill(true);
        edit.StrokeMask().Set(9, 9, false);
        doc.RenderPicture();
        EXPECT_EQ(renders, 0) << "no render while the edit lives";
    }
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(doc.Picture().AttributeAt(1, 1), MakeAttribute(2, 6, 1, 0))
        << "the cell the mask marks took the stroke's colours";
    EXPECT_EQ(doc.Picture().AttributeAt(0, 0), DefaultAttribute);

    // An edit that never takes the mask leaves the cells alone, whatever the mask holds.
    {
        TEdit edit = doc.BeginEdit("Pixel");
        edit.Pixels().Set(20, 20, false);
    }
    EXPECT_EQ(doc.Picture().AttributeAt(2, 2), DefaultAttribute);

    doc.Undo();
    EXPECT_FALSE(doc.Picture().Pixels.IsInk(20, 20));
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(9, 9));
    doc.Undo();
    EXPECT_FALSE(doc.Picture().Pixels.IsInk(9, 9));
    EXPECT_EQ(doc.Picture().AttributeAt(1, 1), DefaultAttribute);
    EXPECT_EQ(doc.History().RedoName(), "Dot");
}

TEST(Document, ChangesReachEveryListenerAndEveryPreviewPainter) {
    TDocument doc;
    int first = 0, second = 0;
    doc.displayChanged.Add([&] { ++first; });
    const TListenerId id = doc.displayChanged.Add([&] { ++second; });
    // The tool's own preview (a line's dotted path) and a painter added beside it both draw.
    doc.SelectTool(LineTool);
    doc.MouseDown(10, 10, false);
    doc.MouseMove(100, 10);
    bool painted = false;
    doc.previewPainters.Add([&](TDisplayRegion& display) {
        painted = true;
        display.Set(150, 150, Rgb(1, 2, 3));
    });
    doc.RenderPicture();
    EXPECT_TRUE(painted);
    EXPECT_EQ(doc.displayImage.At(150, 150), Rgb(1, 2, 3));
    EXPECT_NE(doc.displayImage.At(50, 10), doc.PlainImage().Row(10)[50])
        << "the tool's preview is still drawn";
    EXPECT_EQ(first, second);
    doc.displayChanged.Remove(id);
    doc.RenderPicture();
    EXPECT_EQ(first, second + 1);
}
