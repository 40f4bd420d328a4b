#include "model/ui/spectrum_bright_flash.h"
#include "model/ui/spectrum_colour_grid.h"
#include "tools/document.h"
#include "tools/tool_codes.h"
#include "tools/ui/drawing_commands.h"
#include "tools/ui/tool_form.h"

#include <QAction>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tessera;

namespace {

// The controls the main window hands over, on a window of their own.
struct CommandsTest : ::testing::Test {
    CommandsTest() {
        TDrawingControls controls;
        controls.grid = grid;
        controls.bright = bright;
        controls.flash = flash;
        controls.undo = undo;
        controls.redo = redo;
        controls.pixels = pixels;
        controls.filling = filling;
        controls.inverse = inverse;
        controls.palettes.lineStyle = paletteButtons[0];
        controls.palettes.lineThickness = paletteButtons[1];
        controls.palettes.sprayWidth = paletteButtons[2];
        controls.palettes.fillStyle = paletteButtons[3];
        for (QToolButton* button : paletteButtons)
            button->setEnabled(false);
        commands = new TDrawingCommands(doc, &window, controls);
    }
    QAction* Add(bool checkable) {
        auto* action = new QAction(&window);
        action->setCheckable(checkable);
        return action;
    }

    TDocument doc;
    QWidget window;
    TSpectrumColourGrid* grid = new TSpectrumColourGrid(&window);
    TSpectrumBrightFlash* bright = new TSpectrumBrightFlash(&window);
    TSpectrumBrightFlash* flash = new TSpectrumBrightFlash(&window);
    QAction* undo = Add(false);
    QAction* redo = Add(false);
    QAction* pixels = Add(true);
    QAction* filling = Add(true);
    QAction* inverse = Add(true);
    QToolButton* paletteButtons[4] = {new QToolButton(&window), new QToolButton(&window),
                                      new QToolButton(&window), new QToolButton(&window)};
    TDrawingCommands* commands = nullptr; // made once the window holds its controls
};

} // namespace

TEST_F(CommandsTest, ColourValuesSetThePickersAndTheDrawingColours) {
    commands->PickInk(3);
    commands->PickPaper(6);
    commands->PickBright(1);
    EXPECT_EQ(grid->InkColour(), 3);
    EXPECT_EQ(doc.drawing.colours, (TDrawingColours{3, 6, 1, Transparent}));
    commands->PickInk(8);
    commands->PickFlash(0);
    EXPECT_EQ(grid->InkColour(), -1);
    EXPECT_EQ(flash->Effect(), 0);
    EXPECT_EQ(doc.drawing.colours, (TDrawingColours{Transparent, 6, 1, 0}));
}

TEST_F(CommandsTest, ModeItemsMirrorTheDocument) {
    EXPECT_TRUE(pixels->isChecked()) << "Pixels starts on";
    inverse->toggle();
    commands->TakeModes();
    EXPECT_TRUE(doc.drawing.modes.inverse);
    pixels->toggle();
    commands->TakeModes();
    EXPECT_FALSE(doc.drawing.modes.pixels);
    // Choosing a fill style switches Filling on, and the item shows it.
    QTest::mouseClick(commands->Palettes().FillStyle()->Button(20), Qt::LeftButton);
    EXPECT_TRUE(doc.drawing.modes.filling);
    EXPECT_TRUE(filling->isChecked());
}

TEST_F(CommandsTest, HistoryItemsAndPaletteButtons) {
    doc.SelectTool(LineTool);
    doc.MouseDown(5, 5, false);
    doc.MouseMove(50, 5);
    doc.MouseUp(50, 5);
    EXPECT_EQ(undo->text(), "&Undo Line");
    EXPECT_FALSE(redo->isEnabled());
    doc.Undo();
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(redo->text(), "&Redo Line");
    const std::pair<QToolButton*, Ttoolform*> palettes[] = {
        {paletteButtons[0], commands->Palettes().LineStyle()},
        {paletteButtons[1], commands->Palettes().LineThickness()},
        {paletteButtons[2], commands->Palettes().SpraySize()},
        {paletteButtons[3], commands->Palettes().FillStyle()}};
    for (const auto& [button, palette] : palettes) {
        ASSERT_TRUE(button->isEnabled());
        button->click();
        EXPECT_TRUE(palette->isVisible());
    }
}
