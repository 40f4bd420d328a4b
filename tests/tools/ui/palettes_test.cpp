#include "model/ui/spectrum_bright_flash.h"
#include "model/ui/spectrum_colour_grid.h"
#include "tools/document.h"
#include "tools/ui/colour_picker_binding.h"
#include "tools/ui/drawing_palettes.h"
#include "tools/ui/pattern_edit_form.h"
#include "tools/ui/tool_form.h"

#include "document_fixture.h"
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tessera;
using tessera::test::ChangePicture;

namespace {

struct PalettesTest : ::testing::Test {
    TDocument doc;
    QWidget owner;
    TDrawingPalettes palettes{doc, &owner};
};

void Click(Ttoolform* palette, int index, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(palette->Button(index), button);
}

QWidget* Grid(Tpatterneditform& editor) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
    auto* grid = editor.findChild<QWidget*>("PaintBox1");
    grid->repaint(); // the grid ignores the mouse until painted once
    return grid;
}

// The centre of cell (i, j) of the editor's grid.
QPoint CellCentre(QWidget* grid, int i, int j) {
    return {static_cast<int>((i + 0.5) * grid->width() / 16),
            static_cast<int>((j + 0.5) * grid->height() / 16)};
}

// A press with exactly these buttons held, delivered straight to the grid.
void Press(QWidget* grid, QPoint at, Qt::MouseButton button) {
    QMouseEvent event(QEvent::MouseButtonPress, at, grid->mapToGlobal(at), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(grid, &event);
}

} // namespace

TEST_F(PalettesTest, PalettesStartAsTheStateAndFollowTheRules) {
    EXPECT_EQ(palettes.LineStyle()->windowTitle(), "line styles...");
    EXPECT_EQ(palettes.LineStyle()->DownIndex(), 0);
    EXPECT_EQ(palettes.LineThickness()->DownIndex(), 0);
    EXPECT_EQ(palettes.SpraySize()->DownIndex(), InitialSpraySize - 1);
    EXPECT_EQ(palettes.FillStyle()->DownIndex(), 16);
    EXPECT_EQ(palettes.FillStyle()->Count(), FillPatternCount);

    TDrawingPalettes::Present(palettes.LineThickness(), nullptr);
    Click(palettes.LineThickness(), 4);
    EXPECT_EQ(doc.drawing.lines.Thickness(), 5);
    Click(palettes.LineStyle(), static_cast<int>(TLineStyle::Dash));
    EXPECT_EQ(doc.drawing.lines.Thickness(), 1);
    EXPECT_EQ(palettes.LineThickness()->DownIndex(), 0) << "the palette shows the rule";
    Click(palettes.LineThickness(), 2);
    EXPECT_EQ(doc.drawing.lines.Style(), TLineStyle::Solid);
    EXPECT_EQ(palettes.LineStyle()->DownIndex(), 0);
    Click(palettes.SpraySize(), 11);
    EXPECT_EQ(doc.drawing.lines.SpraySize(), 12);
}

TEST_F(PalettesTest, APaletteClosesOnAChoiceOrEscAndStaysForTheEditMenu) {
    owner.show();
    for (Ttoolform* palette : {palettes.LineStyle(), palettes.LineThickness(), palettes.SpraySize(),
                               palettes.FillStyle()}) {
        TDrawingPalettes::Present(palette, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
        Click(palette, 1);
        EXPECT_FALSE(palette->isVisible()) << palette->windowTitle().toStdString();
        TDrawingPalettes::Present(palette, nullptr);
        QTest::keyClick(palette->Button(0), Qt::Key_Escape);
        EXPECT_FALSE(palette->isVisible()) << palette->windowTitle().toStdString();
    }
    // The right button opens the pattern menu instead of choosing.
    TDrawingPalettes::Present(palettes.FillStyle(), nullptr);
    Click(palettes.FillStyle(), 3, Qt::RightButton);
    EXPECT_TRUE(palettes.FillStyle()->isVisible());
    palettes.EditPatternMenu()->close();
}

TEST_F(PalettesTest, PicturesStaySharpOnDenseScreens) {
    // A checkerboard pattern: smoothing would turn it grey.
    TFillPattern checks{};
    for (int row = 0; row < 16; ++row)
        checks[row] = row % 2 ? 0xAAAA : 0x5555;
    doc.drawing.fillPatterns.SetPattern(0, checks);
    palettes.ShowPattern(0);
    for (const int scale : {2, 3}) {
        const QImage image =
            palettes.FillStyle()->Button(0)->icon().pixmap(QSize(16, 16), scale).toImage();
        ASSERT_EQ(image.size(), QSize(16 * scale, 16 * scale));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool ink = (checks[y / scale] & (0x8000 >> (x / scale))) != 0;
                ASSERT_EQ(image.pixel(x, y), ink ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                    << "scale " << scale << " at " << x << ", " << y;
            }
    }
}

TEST_F(PalettesTest, ChoosingAFillStyleSwitchesFillingOn) {
    int notices = 0;
    doc.drawingModesChanged.Add([&] { ++notices; });
    Click(palettes.FillStyle(), 53);
    EXPECT_EQ(doc.drawing.fillPatterns.CurrentIndex(), 53);
    EXPECT_TRUE(doc.drawing.modes.filling);
    EXPECT_EQ(notices, 1);
}

TEST_F(PalettesTest, EditingAPatternAndResettingIt) {
    QTest::mousePress(palettes.FillStyle()->Button(16), Qt::RightButton);
    QTest::mouseRelease(palettes.FillStyle()->Button(16), Qt::RightButton);
    ASSERT_EQ(palettes.FillStyle()->LastPressed(), 16);
    const auto actions = palettes.EditPatternMenu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), "&Edit pattern");
    actions[0]->trigger();
    Tpatterneditform* editor = palettes.PatternEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "pattern editor");
    QWidget* grid = Grid(*editor);
    // The right button with setbutton down clears cells.
    Press(grid, CellCentre(grid, 3, 12), Qt::RightButton);
    EXPECT_EQ(editor->findChild<QStatusBar*>()->currentMessage(), "X:3 Y:12");
    EXPECT_EQ(editor->Pattern()[12], 0xFFFF & ~0x1000);
    editor->findChild<QPushButton*>("okbutton")->click();
    EXPECT_EQ(doc.drawing.fillPatterns.Pattern(16)[12], 0xEFFF);
    EXPECT_NE(doc.drawing.fillPatterns.SettingValue(16), "default");

    actions[1]->trigger();
    EXPECT_EQ(doc.drawing.fillPatterns.Pattern(16), SolidInkPattern);
}

TEST(PatternEditor, SetResetDeleteAndCancel) {
    TFillPattern pattern{};
    Tpatterneditform editor(pattern);
    editor.resize(300, 300);
    editor.show();
    QWidget* grid = Grid(editor);
    Press(grid, CellCentre(grid, 0, 0), Qt::LeftButton);
    EXPECT_EQ(editor.Pattern()[0], 0x8000);
    editor.findChild<QToolButton*>("resetbutton")->click();
    Press(grid, CellCentre(grid, 0, 0), Qt::LeftButton);
    EXPECT_EQ(editor.Pattern()[0], 0);
    Press(grid, CellCentre(grid, 15, 15), Qt::RightButton);
    EXPECT_EQ(editor.Pattern()[15], 0x0001) << "right button sets in reset mode";
    editor.findChild<QToolButton*>("deletebutton")->click();
    EXPECT_EQ(editor.Pattern(), EmptyPattern);
    EXPECT_EQ(editor.CellAt({grid->width() - 1, grid->height() - 1}), QPoint(15, 15));
    editor.findChild<QPushButton*>("cancelbutton")->click();
    EXPECT_EQ(editor.result(), QDialog::Rejected);
}

TEST(ColourPickerBinding, PickersAndPipetteMeetInTheDocument) {
    TDocument doc;
    TSpectrumColourGrid grid;
    TSpectrumBrightFlash bright, flash;
    TColourPickerBinding binding(doc, &grid, &bright, &flash);
    EXPECT_EQ(grid.InkColour(), 0) << "drawing starts with ink 0";
    EXPECT_EQ(grid.PaperColour(), -1);
    EXPECT_TRUE(flash.Mode());

    grid.show();
    QTest::mouseClick(grid.findChild<QToolButton*>("paper3button"), Qt::LeftButton);
    bright.show();
    QTest::mouseClick(bright.findChild<QToolButton*>("effect1button"), Qt::LeftButton);
    EXPECT_EQ(doc.drawing.colours, (TDrawingColours{0, 3, 1, Transparent}));

    ChangePicture(doc, [&](TSpectrumPicture& picture) {
        picture.SetAttributeAt(0, 0, 0x8D);
    }); // flash, paper 1, ink 5
    doc.SelectTool(PipetteTool);
    doc.MouseDown(1, 1, false);
    doc.MouseUp(1, 1);
    EXPECT_EQ(grid.InkColour(), 5);
    EXPECT_EQ(grid.PaperColour(), 1);
    EXPECT_EQ(bright.Effect(), 0);
    EXPECT_EQ(flash.Effect(), 1);
}
