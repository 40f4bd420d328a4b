#include "common/parallel_bands.h"
#include "selection_test_support.h"
#include "tools/area_operations.h"
#include "tools/attribute_replace.h"
#include "tools/roll_step.h"
#include "tools/selection_commands.h"

#include "document_fixture.h"

#include <gtest/gtest.h>

using namespace tessera;
using tessera::test::ChangePicture;
using tessera::test::FillPattern;
using tessera::test::Select;

namespace {
constexpr TRollDirection North{0, -1};
constexpr TRollDirection NorthWest{-1, -1};
constexpr TRollDirection East{1, 0};
} // namespace

TEST(Roll, RollingUp192TimesGivesThePictureBackAndScrollingLeavesPaper) {
    TDocument doc;
    ChangePicture(doc, FillPattern);
    const TSpectrumPicture before = doc.Picture();
    for (int i = 0; i < 192; ++i) {
        RollStep(doc, North, {});
        if (i == 0) {
            ASSERT_NE(doc.Picture().Pixels, before.Pixels);
        }
    }
    EXPECT_EQ(doc.Picture().Pixels, before.Pixels);
    EXPECT_EQ(doc.Picture().Attributes, before.Attributes);

    RollStep(doc, North, {.scrolling = true});
    for (int x = 0; x < 256; ++x)
        ASSERT_FALSE(doc.Picture().Pixels.IsInk(x, 191)) << x;
    for (int x = 0; x < 256; ++x)
        ASSERT_EQ(doc.Picture().Pixels.Get(x, 0), before.Pixels.Get(x, 1)) << x;
}

TEST(Roll, PixelsAndColoursStepMovesEightPixelsAndOneCellAndUndoesInOne) {
    TDocument doc;
    ChangePicture(doc, FillPattern);
    const TSpectrumPicture before = doc.Picture();
    RollStep(doc, East, {.pixels = true, .colours = true});
    for (int x = 0; x < 256; ++x)
        ASSERT_EQ(doc.Picture().Pixels.Get((x + 8) % 256, 3), before.Pixels.Get(x, 3)) << x;
    for (int cx = 0; cx < 32; ++cx)
        ASSERT_EQ(doc.Picture().AttributeAt((cx + 1) % 32, 2), before.AttributeAt(cx, 2)) << cx;
    EXPECT_TRUE(doc.file.modified);

    doc.Undo();
    EXPECT_EQ(doc.Picture().Pixels, before.Pixels);
    EXPECT_EQ(doc.Picture().Attributes, before.Attributes);
}

TEST(Roll, NorthWestPixelStepMovesOneUpAndOneLeftInsideTheSelection) {
    TDocument doc;
    Select(doc, {8, 8, 24, 24});
    ChangePicture(doc, [&](TSpectrumPicture& picture) {
        picture.Pixels.Set(8, 8, false);
    }); // wraps to the far corner
    ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.Pixels.Set(12, 13, false); });
    ChangePicture(doc, [&](TSpectrumPicture& picture) {
        picture.Pixels.Set(30, 30, false);
    }); // outside, stays
    RollStep(doc, NorthWest, {});
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(11, 12));
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(23, 23));
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(30, 30));
    EXPECT_FALSE(doc.Picture().Pixels.IsInk(12, 13));
    EXPECT_FALSE(doc.Picture().Pixels.IsInk(8, 8));
}

TEST(Roll, ColoursOfAOneCellHighSelectionDoNotMoveVertically) {
    TDocument doc;
    ChangePicture(doc, FillPattern);
    const std::vector<uint8_t> before = doc.Picture().Attributes;
    Select(doc, {0, 8, 64, 16});
    RollStep(doc, North, {.scrolling = true, .pixels = false, .colours = true});
    RollStep(doc, {0, 1}, {.scrolling = true, .pixels = false, .colours = true});
    EXPECT_EQ(doc.Picture().Attributes, before);
    RollStep(doc, East, {.scrolling = true, .pixels = false, .colours = true});
    EXPECT_EQ(doc.Picture().AttributeAt(0, 1), CurrentAttribute(doc.drawing.colours));
    EXPECT_EQ(doc.Picture().AttributeAt(1, 1), before[32]);
    EXPECT_EQ(doc.Picture().AttributeAt(8, 1), before[40]) << "cells right of the range stay";
}

struct TReplaceCase {
    TAttributePattern source, destination;
    uint8_t before, after;
};

TEST(Replace, ChangesOnlyMatchingCellsAndOnlyGivenParts) {
    const TReplaceCase cases[] = {
        {{}, {.ink = 2}, 0xC7, 0xC2},
        {{.paper = 7}, {.paper = 1}, 0x3A, 0x0A},
        {{.paper = 7}, {.paper = 1}, 0x30, 0x30},
        {{.ink = 1, .bright = 1}, {.bright = 0, .flash = 1}, 0x41, 0x81},
        {{.ink = 1, .bright = 1}, {.bright = 0, .flash = 1}, 0x01, 0x01},
    };
    for (const TReplaceCase& c : cases) {
        TDocument doc;
        ChangePicture(doc, [&](TSpectrumPicture& picture) {
            picture.Attributes.assign(doc.Picture().Attributes.size(), c.before);
        });
        ReplaceAttributes(doc, c.source, c.destination);
        EXPECT_EQ(int(doc.Picture().AttributeAt(5, 5)), int(c.after)) << int(c.before);
        doc.Undo();
        EXPECT_EQ(doc.Picture().AttributeAt(5, 5), c.before);
    }
}

TEST(AreaOperations, AttributeOperationsWorkOnTheCellRange) {
    TDocument doc;
    ChangePicture(doc, FillPattern);
    const TSpectrumPicture before = doc.Picture();
    Select(doc, {9, 8, 24, 17}); // cells 1..2 by 1..2
    doc.drawing.colours = {.ink = 7, .paper = Transparent};
    RunAttributeOperation(doc, TAreaOperation::Erase);
    EXPECT_EQ(doc.Picture().AttributeAt(1, 1), 0x3F);
    EXPECT_EQ(doc.Picture().AttributeAt(2, 2), 0x3F);
    EXPECT_EQ(doc.Picture().AttributeAt(3, 1), before.AttributeAt(3, 1));
    EXPECT_EQ(doc.Picture().AttributeAt(0, 1), before.AttributeAt(0, 1));

    ChangePicture(doc, [&](TSpectrumPicture& picture) { picture = before; });
    RunAttributeOperation(doc, TAreaOperation::FlipHorizontal);
    EXPECT_EQ(doc.Picture().AttributeAt(1, 2), before.AttributeAt(2, 2));
    RunAttributeOperation(doc, TAreaOperation::FlipVertical);
    EXPECT_EQ(doc.Picture().AttributeAt(1, 1), before.AttributeAt(2, 2));
    RunAttributeOperation(doc, TAreaOperation::Invert);
    EXPECT_EQ(doc.Picture().AttributeAt(1, 1), SwapInkPaper(before.AttributeAt(2, 2)));
}

TEST(AreaOperations, PixelFlipsMirrorTheSelectionOnly) {
    TDocument doc;
    ChangePicture(doc, FillPattern);
    const TSpectrumPicture before = doc.Picture();
    Select(doc, {10, 20, 15, 23});
    RunPixelOperation(doc, TAreaOperation::FlipHorizontal);
    for (int x = 10; x < 15; ++x)
        EXPECT_EQ(doc.Picture().Pixels.Get(x, 21), before.Pixels.Get(24 - x, 21)) << x;
    EXPECT_EQ(doc.Picture().Pixels.Get(15, 21), before.Pixels.Get(15, 21));
    RunPixelOperation(doc, TAreaOperation::FlipHorizontal);
    RunPixelOperation(doc, TAreaOperation::FlipVertical);
    for (int y = 20; y < 23; ++y)
        EXPECT_EQ(doc.Picture().Pixels.Get(12, y), before.Pixels.Get(12, 42 - y)) << y;
    RunPixelOperation(doc, TAreaOperation::Erase);
    EXPECT_FALSE(doc.Picture().Pixels.IsInk(10, 20));
}

// Whole rows (pairs of rows for a vertical flip) are changed a byte at a time and shared among
// the cores: each pixel still ends where the operation sends it, whatever the split.
TEST(AreaOperations, PixelOperationsMoveEachPixelWhereverTheAreaLiesAndHoweverSplit) {
    struct TCase {
        TAreaOperation operation;
        TRect area;
    };
    const TCase cases[] = {
        {TAreaOperation::FlipHorizontal, {0, 0, 256, 192}},
        {TAreaOperation::FlipHorizontal, {3, 5, 250, 190}},
        {TAreaOperation::FlipHorizontal, {9, 1, 10, 100}},
        {TAreaOperation::FlipVertical, {0, 0, 256, 192}},
        {TAreaOperation::FlipVertical, {13, 2, 200, 191}},
        {TAreaOperation::FlipVertical, {5, 40, 77, 41}},
        {TAreaOperation::Invert, {7, 9, 129, 170}},
        {TAreaOperation::Erase, {1, 0, 255, 192}},
    };
    for (const TCase& c : cases)
        for (unsigned bands : {1u, 3u, 8u}) {
            const TBandCount count(bands);
            TDocument doc;
            ChangePicture(doc, FillPattern);
            const TMonoBitmap before = doc.Picture().Pixels;
            Select(doc, c.area);
            RunPixelOperation(doc, c.operation);
            const TRect& r = c.area;
            for (int y = 0; y < 192; ++y)
                for (int x = 0; x < 256; ++x) {
                    const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                    bool expected = before.Get(x, y);
                    if (inside && c.operation == TAreaOperation::FlipHorizontal)
                        expected = before.Get(r.left + r.right - 1 - x, y);
                    else if (inside && c.operation == TAreaOperation::FlipVertical)
                        expected = before.Get(x, r.top + r.bottom - 1 - y);
                    else if (inside && c.operation == TAreaOperation::Invert)
                        expected = !expected;
                    else if (inside)
                        expected = true;
                    ASSERT_EQ(doc.Picture().Pixels.Get(x, y), expected)
                        << AreaOperationName(c.operation) << " bands " << bands << " at " << x
                        << "," << y;
                }
        }
}

TEST(AreaOperations, WithAnOverlayFloatingPixelOperationsChangeTheOverlayOnly) {
    TDocument doc;
    ChangePicture(doc, FillPattern);
    Select(doc, {0, 0, 16, 8});
    CreateOverlay(doc, TSelectionMode::ColourOverlay);
    const TSpectrumPicture picture = doc.Picture();
    const TPictureOverlay overlay = doc.Overlay();
    RunPixelOperation(doc, TAreaOperation::Invert);
    EXPECT_EQ(doc.Picture().Pixels, picture.Pixels);
    EXPECT_NE(doc.Overlay().pixels.Get(0, 0), overlay.pixels.Get(0, 0));
    RunAttributeOperation(doc, TAreaOperation::FlipHorizontal);
    EXPECT_EQ(doc.Overlay().attributes[0], overlay.attributes[1]);
    EXPECT_EQ(doc.Picture().Attributes, picture.Attributes);
}

TEST(AreaOperations, AnAreaWhollyOutsideThePictureTouchesNoCell) {
    TDocument doc;
    ChangePicture(doc, FillPattern);
    Select(doc, {0, 0, 8, 8});
    CreateOverlay(doc, TSelectionMode::TransparentOverlay);
    doc.SetRectangle({-40, -40, 0, 0});
    const std::vector<uint8_t> before = doc.Picture().Attributes;
    RunAttributeOperation(doc, TAreaOperation::Erase);
    EXPECT_EQ(doc.Picture().Attributes, before);
}
