// Drawing in the main window: the canvas's mouse reaches the tools, the pickers and mode
// items reach the document, and undo puts the picture back.
#include "model/ui/picture_canvas.h"
#include "model/ui/spectrum_colour_grid.h"
#include "shell/ui/main_form.h"
#include "tools/ui/tool_form.h"

#include <QAction>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace tessera {
using editor::Tmainform;
namespace {

class DrawingFlow : public ::testing::Test {
protected:
    void SetUp() override {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    template <typename T> T* Find(const char* name) {
        T* child = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    int InkCount() {
        const TMonoBitmap& pixels = form.Document().Picture().Pixels;
        int n = 0;
        for (int y = 0; y < pixels.Height(); ++y)
            for (int x = 0; x < pixels.Width(); ++x)
                n += pixels.IsInk(x, y);
        return n;
    }

    Tmainform form;
};

TEST_F(DrawingFlow, FreehandDragDrawsAndShiftBackspaceUndoes) {
    auto* canvas = Find<TPictureCanvas>("screens_PaintBox");
    Find<QToolButton>("freehand_toolbutton")->click();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(canvas, QPoint(40, 10));
    EXPECT_EQ(form.StatusPanelText(2), QStringLiteral("drawing"));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_EQ(form.StatusPanelText(2), QStringLiteral("idle"));
    EXPECT_GE(InkCount(), 30);
    EXPECT_TRUE(form.Document().file.modified);

    QTest::keyClick(Find<QScrollArea>("screens_ScrollBox"), Qt::Key_Backspace, Qt::ShiftModifier);
    EXPECT_EQ(InkCount(), 0);
}

// Esc drops a shape of several clicks that is not finished; the next click starts afresh.
TEST_F(DrawingFlow, EscCancelsAnUnfinishedMultiClickShape) {
    auto* canvas = Find<TPictureCanvas>("screens_PaintBox");
    auto* area = Find<QScrollArea>("screens_ScrollBox");
    for (const char* tool : {"polygon_toolbutton", "curve_Toolbutton"}) {
        SCOPED_TRACE(tool);
        Find<QToolButton>(tool)->click();
        for (QPoint p : {QPoint(10, 10), QPoint(60, 12)})
            QTest::mouseClick(canvas, Qt::LeftButton, {}, p);
        ASSERT_FALSE(form.Document().toolPoints.Empty());
        EXPECT_EQ(form.StatusPanelText(2), QStringLiteral("drawing"));
        QTest::keyClick(area, Qt::Key_Escape);
        EXPECT_TRUE(form.Document().toolPoints.Empty());
        EXPECT_EQ(form.StatusPanelText(2), QStringLiteral("idle"));
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(30, 40));
        EXPECT_EQ(form.Document().toolPoints.Size(), 2u) << "a new shape starts at the click";
        QTest::keyClick(area, Qt::Key_Escape);
        EXPECT_EQ(InkCount(), 0) << "nothing was drawn";
    }
}

TEST_F(DrawingFlow, PickersAndColourItemsColourTheStroke) {
    auto* grid = Find<TSpectrumColourGrid>("SpectrumColourGrid1");
    EXPECT_EQ(grid->InkColour(), 0) << "drawing starts with ink 0";
    QTest::mouseClick(grid->findChild<QToolButton*>("paper2button"), Qt::LeftButton);
    Find<QAction>("Menu_Ink8")->trigger();
    auto* canvas = Find<TPictureCanvas>("screens_PaintBox");
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(form.Document().Picture().AttributeAt(2, 2), 0x10) << "paper 2, ink kept";
}

TEST_F(DrawingFlow, ModeButtonsMirrorTheirItemsAndPalettesOpen) {
    Find<QToolButton>("drawpixels_button")->click();
    EXPECT_FALSE(form.Document().drawing.modes.pixels);
    EXPECT_FALSE(Find<QAction>("Menu_Pixels")->isChecked());
    Find<QToolButton>("fillstyle_button")->click();
    auto* fillStyles = form.findChild<Ttoolform*>("fillstyleform");
    ASSERT_NE(fillStyles, nullptr);
    EXPECT_TRUE(fillStyles->isVisible());
    QTest::mouseClick(fillStyles->Button(3), Qt::LeftButton);
    EXPECT_TRUE(Find<QAction>("Menu_Filling")->isChecked());
    EXPECT_TRUE(Find<QToolButton>("fillpixels_button")->isChecked());
}

} // namespace
} // namespace tessera
