#include "model/ui/spectrum_bright_flash.h"
#include "model/ui/spectrum_colour_grid.h"
#include "tools/document.h"
#include "tools/ui/drawing_commands.h"
#include "tools/ui/tool_form.h"

#include <QAction>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tessera;

namespace {

// A window with the named items and buttons the main window offers.
struct CommandsTest : ::testing::Test {
    CommandsTest() {
        for (const char* name : {"Menu_Ink3", "Menu_Ink8", "Menu_Paper6", "Menu_Bright1",
                                 "Menu_Flash8", "undo_action"})
            Add(name, false);
        for (const char* name : {"Menu_Pixels", "Menu_Filling", "Menu_InverseMode"})
            Add(name, true);
        fillStyleButton->setObjectName("fillstyle_button");
        fillStyleButton->setEnabled(false);
        commands = new TDrawingCommands(doc, &window, grid, bright, flash);
    }
    QAction* Add(const char* name, bool checkable) {
        auto* action = new QAction(name, &window);
        action->setObjectName(name);
        action->setCheckable(checkable);
        action->setEnabled(false);
        return action;
    }
    QAction* Item(const char* name) { return window.findChild<QAction*>(name); }

    TDocument doc;
    QWidget window;
    QToolButton* fillStyleButton = new QToolButton(&window);
    TSpectrumColourGrid* grid = new TSpectrumColourGrid(&window);
    TSpectrumBrightFlash* bright = new TSpectrumBrightFlash(&window);
    TSpectrumBrightFlash* flash = new TSpectrumBrightFlash(&window);
    TDrawingCommands* commands = nullptr; // made once the window holds its items
};

} // namespace

TEST_F(CommandsTest, ColourItemsSetThePickersAndTheDrawingColours) {
    EXPECT_TRUE(Item("Menu_Ink3")->isEnabled());
    Item("Menu_Ink3")->trigger();
    Item("Menu_Paper6")->trigger();
    Item("Menu_Bright1")->trigger();
    EXPECT_EQ(grid->InkColour(), 3);
    EXPECT_EQ(doc.drawing.colours, (TDrawingColours{3, 6, 1, Transparent}));
    Item("Menu_Ink8")->trigger();
    EXPECT_EQ(grid->InkColour(), -1);
    EXPECT_EQ(doc.drawing.colours.ink, Transparent);
}

TEST_F(CommandsTest, ModeItemsMirrorTheDocument) {
    EXPECT_TRUE(Item("Menu_Pixels")->isChecked()) << "Pixels starts on";
    Item("Menu_InverseMode")->trigger();
    EXPECT_TRUE(doc.drawing.modes.inverse);
    Item("Menu_Pixels")->trigger();
    EXPECT_FALSE(doc.drawing.modes.pixels);
    // Choosing a fill style switches Filling on, and the item shows it.
    QTest::mouseClick(commands->Palettes().FillStyle()->Button(20), Qt::LeftButton);
    EXPECT_TRUE(doc.drawing.modes.filling);
    EXPECT_TRUE(Item("Menu_Filling")->isChecked());
}

TEST_F(CommandsTest, UndoAndPaletteButtons) {
    doc.MouseDown(5, 5, false);
    doc.MouseMove(50, 5);
    doc.MouseUp(50, 5);
    ASSERT_TRUE(doc.Picture().Pixels.IsInk(20, 5));
    Item("undo_action")->trigger();
    EXPECT_FALSE(doc.Picture().Pixels.IsInk(20, 5));
    ASSERT_TRUE(fillStyleButton->isEnabled());
    fillStyleButton->click();
    EXPECT_TRUE(commands->Palettes().FillStyle()->isVisible());
}
