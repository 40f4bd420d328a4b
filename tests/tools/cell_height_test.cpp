// The tools in pictures whose cells are 8 x N: each works on the picture's own cells, and a
// change of mode is one undo step.
#include "selection_test_support.h"
#include "tools/area_operations.h"
#include "tools/mode_commands.h"
#include "tools/roll_step.h"
#include "tools/selection_commands.h"
#include "tools/tool_codes.h"

#include "document_fixture.h"

#include <gtest/gtest.h>

using namespace tessera;
using tessera::test::ChangePicture;
using tessera::test::FillPattern;
using tessera::test::Select;

namespace {

TScreenMode Mode(const char* name) {
    return *ParseModeName(name);
}

void StartIn(TDocument& doc, const char* mode) {
    doc.NewPicture(64, 32, Mode(mode));
    ChangePicture(doc, FillPattern);
}

} // namespace

TEST(CellHeight, ModeChangesAreOneUndoStepEach) {
    TDocument doc;
    ChangePicture(doc, FillPattern);
    const TSpectrumPicture before = doc.Picture();
    SetCellHeightCommand(doc, TCellHeight::Two);
    ASSERT_EQ(doc.Picture().Rows(), 96);
    EXPECT_EQ(doc.Picture().AttributeAt(3, 5), before.AttributeAt(3, 1)) << "split, not lost";
    TUlaPlusPalette palette{};
    palette[7] = 0xE0;
    SetScreenModeCommand(doc, Mode("ulaplus"));
    SetUlaPlusPaletteCommand(doc, palette);
    EXPECT_EQ(doc.Picture().Palette, palette);

    doc.Undo();
    EXPECT_EQ(doc.Picture().Palette, DefaultUlaPlusPalette());
    doc.Undo();
    EXPECT_EQ(doc.Picture().Mode, Mode("8x2"));
    doc.Undo();
    EXPECT_EQ(doc.Picture().Mode, ClassicMode);
    EXPECT_EQ(doc.Picture().Attributes, before.Attributes);
    doc.Redo();
    EXPECT_EQ(doc.Picture().Mode, Mode("8x2"));
    EXPECT_EQ(doc.Picture().Attributes.size(), 32u * 96);

    // An edit after the change records only what it changed, in the new cells.
    RunAttributeOperation(doc, TAreaOperation::Invert);
    doc.Undo();
    EXPECT_EQ(doc.Picture().Mode, Mode("8x2"));
    EXPECT_EQ(doc.Picture().AttributeAt(3, 5), before.AttributeAt(3, 1));
}

// A stroke colours exactly the 8 x N cells it touched; the pipette and the cell inverter find
// the cell of the row pressed.
TEST(CellHeight, DrawingColoursOnlyTheCellsTouched) {
    for (const char* mode : {"8x8", "8x4", "8x1"}) {
        SCOPED_TRACE(mode);
        TDocument doc;
        StartIn(doc, mode);
        const TSpectrumPicture before = doc.Picture();
        const int lines = before.CellHeight();
        doc.SetDrawingColours({2, 6, 1, 0});
        doc.SelectTool(FreehandTool);
        doc.MouseDown(20, 13, false);
        doc.MouseUp(20, 13);
        const TSpectrumPicture& after = doc.Picture();
        for (int cy = 0; cy < after.Rows(); ++cy)
            for (int cx = 0; cx < after.Columns(); ++cx) {
                const bool touched = cx == 2 && cy == 13 / lines;
                EXPECT_EQ(after.AttributeAt(cx, cy) == MakeAttribute(2, 6, 1, 0),
                          touched || before.AttributeAt(cx, cy) == MakeAttribute(2, 6, 1, 0))
                    << cx << "," << cy;
            }

        doc.SelectTool(AttributeInverterTool);
        const uint8_t under = after.AttributeAt(5, 30 / lines);
        doc.MouseDown(44, 30, false);
        doc.MouseUp(44, 30);
        EXPECT_EQ(doc.Picture().AttributeAt(5, 30 / lines), SwapInkPaper(under));
        EXPECT_EQ(doc.Picture().AttributeAt(5, 30 / lines - 1),
                  before.AttributeAt(5, 30 / lines - 1));
    }
}

// Rolling pixels with their colours moves a whole cell: 8 across, N down.
TEST(CellHeight, RollingWithColoursMovesOneCell) {
    for (const char* mode : {"8x8", "8x2", "8x1"}) {
        SCOPED_TRACE(mode);
        TDocument doc;
        StartIn(doc, mode);
        const TSpectrumPicture before = doc.Picture();
        const int lines = before.CellHeight();
        RollStep(doc, {0, 1}, {.pixels = true, .colours = true});
        for (int y = 0; y < 32; ++y)
            ASSERT_EQ(doc.Picture().Pixels.Get(9, (y + lines) % 32), before.Pixels.Get(9, y)) << y;
        for (int cy = 0; cy < before.Rows(); ++cy)
            ASSERT_EQ(doc.Picture().AttributeAt(1, (cy + 1) % before.Rows()),
                      before.AttributeAt(1, cy))
                << cy;
    }
}

// An overlay carries the cells of its picture; merging or turning it keeps each pixel row with
// the attribute it had.
TEST(CellHeight, OverlaysKeepEachRowsColours) {
    for (const char* mode : {"8x8", "8x2", "8x1"}) {
        SCOPED_TRACE(mode);
        TDocument doc;
        StartIn(doc, mode);
        const TSpectrumPicture before = doc.Picture();
        const int lines = before.CellHeight();
        Select(doc, {8, 8, 24, 24});
        CreateOverlay(doc, TSelectionMode::ColourOverlay);
        ASSERT_EQ(doc.Overlay().attributes.size(), static_cast<size_t>(2 * 16 / lines));
        RotateOverlayCommand(doc, 180);
        RotateOverlayCommand(doc, 180);
        doc.SetRectangle({32, 16, 48, 32});
        MergeOverlayCommand(doc);
        for (int y = 0; y < 16; ++y)
            for (int i = 0; i < 2; ++i)
                ASSERT_EQ(doc.Picture().AttributeAt(4 + i, (16 + y) / lines),
                          before.AttributeAt(1 + i, (8 + y) / lines))
                    << y;

        // A quarter turn takes each turned cell's attribute from under its centre.
        Select(doc, {0, 0, 16, 16});
        CreateOverlay(doc, TSelectionMode::ColourOverlay);
        RotateOverlayCommand(doc, 90);
        MergeOverlayCommand(doc);
        // Pixel (x, y) of the turned 16 x 16 frame came from (y, 15 - x).
        for (int y = lines / 2; y < 16; y += lines)
            for (int x = 4; x < 16; x += 8)
                ASSERT_EQ(doc.Picture().AttributeAt(x / 8, y / lines),
                          before.AttributeAt(y / 8, (15 - x) / lines))
                    << x << "," << y;
    }
}
