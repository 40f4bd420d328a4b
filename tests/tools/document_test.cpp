#include "tools/document.h"

#include <gtest/gtest.h>

using namespace tessera;

TEST(Document, FlashTickTogglesAndStopsInNormalPhase) {
    TDocument doc;
    int renders = 0;
    doc.onDisplayChanged = [&] { ++renders; };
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
    doc.onDisplayChanged = [&] { ++renders; };
    {
        TDocument::TPaintLock lock(doc);
        doc.RenderPicture();
        EXPECT_EQ(renders, 0);
        doc.RenderPicture(true);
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
    EXPECT_EQ(doc.selection, (TRect{0, 0, 64, 32}));
    EXPECT_EQ(doc.display.highlightedCharacter, -1);
    EXPECT_EQ(doc.displayImage.Width(), 64);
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
