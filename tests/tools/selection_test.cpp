/*
 * Checks selection editing on a TDocument: moving or stretching the rectangle by one edge with
 * clamping to the picture, rounding it out to cells, the selector tool merging a floating overlay
 * before it selects, and toggling and selecting all. Select, from the support header, clears the
 * mode, sets the rectangle and turns selection on again.
 */
#include "selection_test_support.h"
#include "tools/selection_commands.h"

#include "document_fixture.h"

#include <gtest/gtest.h>

using namespace tessera;
using tessera::test::ChangePicture;
using tessera::test::Select;

TEST(Selection, LeftAndTopEditsMoveOrStretchByFixBottomRight) {
    TDocument doc;
    Select(doc, {10, 10, 50, 40});
    SetSelectionLeft(doc, 20, false);
    EXPECT_EQ(doc.Selection(), (TRect{20, 10, 60, 40})) << "the width stays";
    SetSelectionLeft(doc, 30, true);
    EXPECT_EQ(doc.Selection(), (TRect{30, 10, 60, 40})) << "the right edge stays";
    // Stretching left past the right edge stops at it, leaving a zero-width rectangle.
    SetSelectionLeft(doc, 100, true);
    EXPECT_EQ(doc.Selection(), (TRect{60, 10, 60, 40})) << "left stops on right";
    SetSelectionTop(doc, 50, true);
    EXPECT_EQ(doc.Selection(), (TRect{60, 40, 60, 40}));
    SetSelectionWidth(doc, 500);
    SetSelectionHeight(doc, 16);
    // The width is clamped at the 256-pixel picture edge; the height of 16 fits, so the bottom is
    // 40 + 16.
    EXPECT_EQ(doc.Selection(), (TRect{60, 40, 256, 56})) << "clamped to the picture";
}

TEST(Selection, AdjustRoundsEveryEdgeToTheNearestCellAndDecidesAlignment) {
    TDocument doc;
    Select(doc, {3, 5, 20, 12});
    EXPECT_FALSE(doc.IsCellAligned());
    AdjustSelection(doc);
    // Each edge goes to the nearest multiple of 8, halves upward: 3 to 0, 5 to 8, 20 to 24 and 12
    // to 16.
    EXPECT_EQ(doc.Selection(), (TRect{0, 8, 24, 16}));
    EXPECT_TRUE(doc.IsCellAligned());
    CreateOverlay(doc, TSelectionMode::TransparentOverlay);
    EXPECT_FALSE(doc.IsCellAligned()) << "a transparent overlay is never saved";
}

TEST(Selection, SelectorReleaseMergesFloatingOverlayAndSelects) {
    TDocument doc;
    Select(doc, {0, 0, 8, 8});
    ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.Pixels.Set(0, 0, false); });
    CreateOverlay(doc, TSelectionMode::TransparentOverlay);
    doc.SetRectangle({100, 100, 0, 0});
    doc.SelectTool(SelectorTool);
    doc.MouseDown(20, 30, false);
    doc.MouseMove(40, 50);
    doc.MouseUp(40, 50);
    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::Selection);
    EXPECT_EQ(doc.Selection(), (TRect{20, 30, 40, 50}));
    // The overlay's ink from (0, 0) was placed at (100, 100), so ink there shows the merge
    // happened before the new selection.
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(100, 100)) << "the overlay was merged first";

    doc.Undo();
    // One undo restores both the floating overlay and the unmerged picture.
    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::TransparentOverlay);
    EXPECT_FALSE(doc.Picture().Pixels.IsInk(100, 100));
}

TEST(Selection, ToggleKeepsTheRectangleAndSelectAllCoversThePicture) {
    TDocument doc;
    Select(doc, {5, 6, 7, 8});
    ToggleSelection(doc, false);
    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::None);
    ToggleSelection(doc, true);
    EXPECT_EQ(doc.Selection(), (TRect{5, 6, 7, 8}));
    SelectAll(doc);
    // The default picture is 256 x 192.
    EXPECT_EQ(doc.Selection(), (TRect{0, 0, 256, 192}));
    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::Selection);
}
