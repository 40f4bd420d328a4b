/*
 * Checks floating overlays through a TDocument: lifting a selection into a colour or transparent
 * overlay, merging it back with chosen attribute parts, dragging it partly off the picture,
 * rotating it, deleting it, undoing creation and merging, and how the display shows it. A colour
 * overlay's frame is widened to whole 8 x 8 cells while its margins record where the pixel area
 * lies inside that frame. The picture itself only changes when the overlay is merged; until then
 * the display alone shows the overlay on top.
 */
#include "selection_test_support.h"
#include "tools/selection_commands.h"

#include "document_fixture.h"

#include <gtest/gtest.h>

using namespace tessera;
using tessera::test::ChangePicture;
using tessera::test::FillPattern;
using tessera::test::Select;

TEST(Overlay, ColourOverlayFromUnalignedSelectionWidensFrameAndKeepsMargins) {
    TDocument doc;
    ChangePicture(doc, FillPattern);
    const TSpectrumPicture before = doc.Picture();
    Select(doc, {3, 5, 20, 9});
    CreateOverlay(doc, TSelectionMode::ColourOverlay);

    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::ColourOverlay);
    // Each edge moves outward to the next cell boundary: left 3 to 0, top 5 to 0, right 20 to 24,
    // bottom 9 to 16.
    EXPECT_EQ(doc.Selection(), (TRect{0, 0, 24, 16}));
    // The margins are the distances from the frame to the pixel area: left 3 - 0, right 24 - 20,
    // top 5 - 0 and bottom 16 - 9, leaving a 17 x 4 pixel area.
    EXPECT_EQ(doc.Overlay().margins,
              (TOverlayMargins{.left = 3, .right = 4, .top = 5, .bottom = 7}));
    ASSERT_EQ(doc.Overlay().pixels.Width(), 17);
    ASSERT_EQ(doc.Overlay().pixels.Height(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 17; ++x)
            ASSERT_EQ(doc.Overlay().pixels.Get(x, y), before.Pixels.Get(3 + x, 5 + y));
    // The frame covers 3 x 2 cells, and their attributes are stored row by row.
    EXPECT_EQ(doc.Overlay().attributes,
              (std::vector<uint8_t>{before.AttributeAt(0, 0), before.AttributeAt(1, 0),
                                    before.AttributeAt(2, 0), before.AttributeAt(0, 1),
                                    before.AttributeAt(1, 1), before.AttributeAt(2, 1)}));
    EXPECT_EQ(doc.Picture().Pixels, before.Pixels) << "making an overlay leaves the picture";
    // The overlay's right and bottom edges are exclusive, so x 23 is inside and x 24 is not.
    EXPECT_EQ(doc.OverFloatingOverlay({23, 15}), true);
    EXPECT_EQ(doc.OverFloatingOverlay({24, 15}), false);
}

struct TPartCase {
    TOverlayOptions options;
    uint8_t expected; // picture 0x00 merged with overlay 0xFF
};

TEST(Overlay, MergeTakesOnlyEnabledAttributeParts) {
    // Picture 0x00 and overlay 0xFF make each case show which bit groups were copied; default
    // options take all four parts, giving 0xFF.
    const TPartCase cases[] = {
        {{.ink = false, .paper = true, .bright = false, .flash = false}, 0x38},
        {{.ink = true, .paper = false, .bright = false, .flash = false}, 0x07},
        {{.ink = false, .paper = false, .bright = true, .flash = true}, 0xC0},
        {{}, 0xFF},
    };
    for (const TPartCase& c : cases) {
        TSpectrumPicture picture;
        // A 16 x 16 picture is 2 x 2 cells, which is why four attributes are assigned; the frame
        // {8, 8, 16, 16} covers cell (1, 1) only.
        picture.NewPicture(16, 16);
        picture.Attributes.assign(4, 0x00);
        TPictureOverlay overlay;
        overlay.pixels.Resize(8, 8);
        overlay.attributes = {0xFF};
        MergeOverlay(overlay, TSelectionMode::ColourOverlay, {8, 8, 16, 16}, c.options, picture);
        EXPECT_EQ(picture.AttributeAt(1, 1), c.expected);
        EXPECT_EQ(picture.AttributeAt(0, 0), 0x00) << "cells outside the frame stay";
    }
}

TEST(Overlay, TransparentMergeAddsInkAndKeepsPictureInk) {
    TSpectrumPicture picture;
    picture.NewPicture(8, 8);
    // Setting a pixel false makes it ink, as IsInk shows; overlay pixel (1, 0) is ink and (0, 0)
    // stays paper.
    picture.Pixels.Set(0, 0, false); // picture ink under overlay paper
    TPictureOverlay overlay;
    overlay.pixels.Resize(2, 1);
    overlay.pixels.Set(1, 0, false);
    const std::vector<uint8_t> attributes = picture.Attributes;

    TOverlayOptions options;
    options.transparentPixels = true;
    MergeOverlay(overlay, TSelectionMode::TransparentOverlay, {0, 0, 2, 1}, options, picture);
    EXPECT_TRUE(picture.Pixels.IsInk(0, 0));
    EXPECT_TRUE(picture.Pixels.IsInk(1, 0));
    EXPECT_EQ(picture.Attributes, attributes) << "a transparent overlay never colours";

    // Full-covered: overlay paper wins over picture ink.
    options.transparentPixels = false;
    // With transparentPixels false, the overlay's paper pixel at (0, 0) overwrites the picture's
    // ink.
    MergeOverlay(overlay, TSelectionMode::TransparentOverlay, {0, 0, 2, 1}, options, picture);
    EXPECT_FALSE(picture.Pixels.IsInk(0, 0));
}

TEST(Overlay, DraggedPartlyOutsideMergesOnlyItsInsidePart) {
    TDocument doc;
    doc.NewPicture(32, 16);
    Select(doc, {0, 0, 24, 8});
    ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.Pixels.Fill(false); }); // all ink
    // A 32 x 16 picture has 4 x 2 cells, so eight attributes; the overlay made from {0, 0, 24, 8}
    // spans three cells.
    ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.Attributes.assign(8, 0x11); });
    CreateOverlay(doc, TSelectionMode::ColourOverlay);
    {
        TEdit edit = doc.BeginEdit("Test");
        edit.Overlay().pixels.Fill(true);
        edit.Overlay().attributes = {0x21, 0x22, 0x23};
    }

    // Drag by mouse to Left = -16: only the third cell lands in the picture.
    doc.MouseDown(2, 2, false);
    // The mouse moves by (-16, +8), so the frame goes from {0, 0, 24, 8} to {-16, 8, 8, 16}; only
    // the overlay's third cell, covering x 0 to 7 on cell row 1, falls inside the picture.
    doc.MouseMove(-14, 10);
    doc.MouseUp(-14, 10);
    EXPECT_EQ(doc.Selection(), (TRect{-16, 8, 8, 16}));
    // Leaving overlay mode merges the overlay, so the checks below see the merged picture.
    doc.SetMode(TSelectionMode::None);

    EXPECT_EQ(doc.Picture().AttributeAt(0, 1), 0x23);
    for (int cx = 1; cx < 4; ++cx)
        EXPECT_EQ(doc.Picture().AttributeAt(cx, 1), 0x11) << cx;
    EXPECT_EQ(doc.Picture().AttributeAt(0, 0), 0x11);
    for (int x = 0; x < 32; ++x) {
        // Row 8 takes the overlay's paper for x below 8 and keeps the picture's ink from x 8 on.
        EXPECT_EQ(doc.Picture().Pixels.IsInk(x, 8), x >= 8) << x;
        EXPECT_TRUE(doc.Picture().Pixels.IsInk(x, 0)) << "rows above the overlay stay";
    }
}

TEST(Overlay, Rotating90Then270RestoresPixelsAttributesAndMargins) {
    TDocument doc;
    ChangePicture(doc, FillPattern);
    Select(doc, {3, 5, 20, 9});
    CreateOverlay(doc, TSelectionMode::ColourOverlay);
    const TPictureOverlay made = doc.Overlay();
    const TRect frame = doc.Selection();

    RotateOverlayCommand(doc, 90);
    EXPECT_EQ(doc.Overlay().pixels.Width(), 4);
    // Rotating by 90 turns the margins clockwise: the old bottom 7 becomes the left, left 3 the
    // top, top 5 the right and right 4 the bottom; the 24 x 16 frame becomes 16 x 24.
    EXPECT_EQ(doc.Overlay().margins,
              (TOverlayMargins{.left = 7, .right = 5, .top = 3, .bottom = 4}));
    EXPECT_EQ(doc.Selection().Width(), 16);
    EXPECT_EQ(doc.Selection().Height(), 24);
    // After rotation the attribute grid is two cells wide, so index 1 is the top-right cell.
    EXPECT_EQ(doc.Overlay().attributes[1], made.attributes[0])
        << "the top-left cell moves to the top-right";
    EXPECT_TRUE(doc.file.modified);

    RotateOverlayCommand(doc, 270);
    EXPECT_EQ(doc.Overlay(), made);
    EXPECT_EQ(doc.Selection(), frame) << "re-placed at the pixel area's top-left";

    RotateOverlayCommand(doc, 180);
    RotateOverlayCommand(doc, 180);
    EXPECT_EQ(doc.Overlay(), made);
}

TEST(Overlay, DeleteKeepsFrameAsSelectionAndUndoBringsOverlayBack) {
    TDocument doc;
    ChangePicture(doc, FillPattern);
    const TSpectrumPicture before = doc.Picture();
    Select(doc, {8, 8, 24, 16});
    CreateOverlay(doc, TSelectionMode::TransparentOverlay);
    // While the overlay floats, this call places only its top-left; the frame keeps its 16 x 8
    // size, as {40, 40, 56, 48} shows.
    doc.SetRectangle({40, 40, 0, 0});
    const TPictureOverlay overlay = doc.Overlay();

    // Deleting discards the overlay without merging it, so the pixels stay as they were before it
    // was made.
    DeleteOverlay(doc);
    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::Selection);
    EXPECT_EQ(doc.Selection(), (TRect{40, 40, 56, 48}));
    EXPECT_EQ(doc.Picture().Pixels, before.Pixels);

    doc.Undo();
    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::TransparentOverlay);
    EXPECT_EQ(doc.Selection(), (TRect{40, 40, 56, 48}));
    EXPECT_EQ(doc.Overlay(), overlay);
}

TEST(Overlay, UndoAfterCreatingDropsTheOverlayAndUndoAfterMergeBringsItBack) {
    TDocument doc;
    ChangePicture(doc, FillPattern);
    const TSpectrumPicture before = doc.Picture();
    Select(doc, {8, 8, 16, 16});
    CreateOverlay(doc, TSelectionMode::ColourOverlay);
    doc.Undo();
    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::Selection);
    EXPECT_EQ(doc.Selection(), (TRect{8, 8, 16, 16}));

    CreateOverlay(doc, TSelectionMode::ColourOverlay);
    doc.SetRectangle({0, 0, 0, 0});
    MergeOverlayCommand(doc);
    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::Selection);
    // The overlay lifted from cell (1, 1) now sits at cell (0, 0), so merging copies that cell's
    // attribute there.
    EXPECT_EQ(doc.Picture().AttributeAt(0, 0), before.AttributeAt(1, 1));
    doc.Undo();
    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::ColourOverlay);
    EXPECT_EQ(doc.Selection(), (TRect{0, 0, 8, 8}));
    EXPECT_EQ(doc.Picture().Attributes, before.Attributes);
}

TEST(Overlay, DisplayAndPlainImageShowTheOverlayMergedWithoutChangingThePicture) {
    TDocument doc;
    Select(doc, {0, 0, 8, 8});
    ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.Pixels.Set(0, 0, false); });
    CreateOverlay(doc, TSelectionMode::ColourOverlay);
    doc.SetRectangle({16, 0, 0, 0});
    // Pixel 1 of row 0 is paper in both picture and overlay, so its colour serves as the paper
    // colour.
    const uint32_t paper = doc.PlainImage().Row(0)[1];
    EXPECT_NE(doc.PlainImage().Row(0)[16], paper) << "the overlay's ink pixel is shown";
    EXPECT_EQ(doc.PlainImage().Row(0)[0], doc.PlainImage().Row(0)[16]);
    // Get returns true for paper, so the picture at (16, 0) is still paper; only the rendered
    // image shows the overlay's ink.
    EXPECT_TRUE(doc.Picture().Pixels.Get(16, 0)) << "only the display holds the merge";
}

TEST(Overlay, FramesMarkTheSelectionAndAColourOverlaysPixelArea) {
    TDocument doc;
    Select(doc, {3, 5, 20, 9});
    const uint32_t white = doc.PlainImage().Row(0)[0];
    doc.RenderPicture();
    // Before any overlay only the selection frame is drawn, through (3, 5) but not (0, 0).
    EXPECT_NE(doc.displayImage.At(3, 5), white) << "the selection's dotted frame";
    EXPECT_EQ(doc.displayImage.At(0, 0), white);

    CreateOverlay(doc, TSelectionMode::ColourOverlay);
    doc.RenderPicture();
    EXPECT_NE(doc.displayImage.At(0, 0), white) << "the attribute frame";
    // The colour overlay adds a cell-aligned frame through (0, 0) and a red frame round the pixel
    // area at (3, 5); the red frame is mixed with the pixel below it, and the display flag turns
    // it off.
    EXPECT_EQ(doc.displayImage.At(3, 5), MixPen(RedPen, white)) << "the red pixel-area frame";
    doc.display.showOverlayPixelLimits = false;
    doc.RenderPicture();
    EXPECT_EQ(doc.displayImage.At(3, 5), white);
}

// A part of the display shows a floating overlay exactly as the whole display does, wherever
// the part and the overlay lie: off cells, partly beyond the picture, across the part's edge.
TEST(Overlay, APartOfTheDisplayShowsTheOverlayAsTheWholeDoes) {
    for (const TSelectionMode kind :
         {TSelectionMode::ColourOverlay, TSelectionMode::TransparentOverlay}) {
        for (const TPoint at : {TPoint{5, 13}, TPoint{-6, 150}, TPoint{243, -3}}) {
            TDocument doc;
            ChangePicture(doc, FillPattern);
            Select(doc, {3, 5, 40, 30});
            CreateOverlay(doc, kind);
            // Only the top-left matters here, as in the other tests that place a floating overlay.
            doc.SetRectangle({at.x, at.y, at.x + 1, at.y + 1});
            const TDisplayRegion whole = doc.RenderRegion({0, 0, 256, 192});
            for (const TRect area : {TRect{9, 17, 30, 40}, TRect{0, 140, 20, 192},
                                     TRect{230, 0, 256, 20}, TRect{1, 1, 255, 191}}) {
                const TDisplayRegion part = doc.RenderRegion(area);
                ASSERT_FALSE(part.Empty());
                // The rendered part may cover a different area from the one asked for, so the
                // comparison uses the area the part reports.
                const TRect& r = part.Area();
                for (int y = r.top; y < r.bottom; ++y)
                    for (int x = r.left; x < r.right; ++x)
                        ASSERT_EQ(part.At(x, y), whole.At(x, y))
                            << x << ", " << y << " with the overlay at " << at.x << ", " << at.y;
            }
        }
    }
}
