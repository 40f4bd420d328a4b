// Undo and redo through the main window: the keys, the tool bar buttons and the Edit menu
// items that name the step they take back or bring again.
#include "model/ui/picture_canvas.h"
#include "shell/ui/main_form.h"

#include <QAction>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tessera;
using tessera::editor::Tmainform;

namespace {

class UndoRedoWindow : public ::testing::Test {
protected:
    UndoRedoWindow() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        form = std::make_unique<Tmainform>();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        keys = form->findChild<QScrollArea*>("screens_ScrollBox");
        canvas = form->findChild<TPictureCanvas*>();
    }
    QAction* Item(const char* name) { return form->findChild<QAction*>(name); }
    bool InkAt(int x, int y) { return form->Document().Picture().Pixels.IsInk(x, y); }
    void Line(int y) {
        form->common_toolbuttonClick(LineTool);
        QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(10, y));
        QTest::mouseMove(canvas, QPoint(100, y));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(100, y));
    }

    QTemporaryDir config;
    std::unique_ptr<Tmainform> form;
    QScrollArea* keys = nullptr;
    TPictureCanvas* canvas = nullptr;
};

} // namespace

TEST_F(UndoRedoWindow, ItemsNameTheStepAndEveryKeyWorks) {
    ASSERT_NE(Item("redo_action"), nullptr);
    EXPECT_EQ(Item("undo_action")->text(), "&Undo");
    EXPECT_FALSE(Item("undo_action")->isEnabled()) << "nothing to undo yet";
    EXPECT_FALSE(Item("redo_action")->isEnabled());
    Line(20);
    EXPECT_TRUE(Item("undo_action")->isEnabled());
    Line(40);
    ASSERT_TRUE(InkAt(50, 20));
    ASSERT_TRUE(InkAt(50, 40));
    EXPECT_EQ(Item("undo_action")->text(), "&Undo Line");

    keys->setFocus();
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(InkAt(50, 40));
    EXPECT_TRUE(InkAt(50, 20));
    QTest::keyClick(keys, Qt::Key_Backspace, Qt::ShiftModifier);
    EXPECT_FALSE(InkAt(50, 20));
    EXPECT_FALSE(Item("undo_action")->isEnabled());
    EXPECT_EQ(Item("redo_action")->text(), "&Redo Line");
    EXPECT_TRUE(Item("redo_action")->isEnabled());

    QTest::keyClick(keys, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(InkAt(50, 20));
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(InkAt(50, 40));
    EXPECT_FALSE(Item("redo_action")->isEnabled());
}

TEST_F(UndoRedoWindow, ToolBarButtonsShowAPictureAndAct) {
    auto* undo = form->findChild<QToolButton*>("undo_button");
    auto* redo = form->findChild<QToolButton*>("redo_button");
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    for (QToolButton* button : {undo, redo}) {
        EXPECT_TRUE(button->isVisible());
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_FALSE(button->toolTip().isEmpty());
    }
    Line(60);
    undo->click();
    EXPECT_FALSE(InkAt(50, 60));
    redo->click();
    EXPECT_TRUE(InkAt(50, 60));
}
