// Help context lookup through nested controls, deep cursors and disabled edits.
#include "common/ui/control_state.h"
#include "common/ui/help_context.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace tessera {
namespace {

// A window (10) holding a panel without a number that holds a button (20) and a disabled
// button (30), and a second panel (40) left empty.
class NestedControls : public ::testing::Test {
protected:
    void SetUp() override {
        window.setGeometry(100, 100, 300, 200);
        SetHelpContext(&window, 10);
        panel = new QWidget(&window);
        panel->setGeometry(0, 0, 300, 100);
        button = new QPushButton("a", panel);
        button->setGeometry(10, 10, 80, 30);
        SetHelpContext(button, 20);
        disabled = new QPushButton("b", panel);
        disabled->setGeometry(100, 10, 80, 30);
        disabled->setEnabled(false);
        SetHelpContext(disabled, 30);
        numbered = new QWidget(&window);
        numbered->setGeometry(0, 100, 300, 100);
        SetHelpContext(numbered, 40);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QPoint Centre(QWidget* w) { return w->mapToGlobal(w->rect().center()); }

    QWidget window;
    QWidget* panel = nullptr;
    QPushButton* button = nullptr;
    QPushButton* disabled = nullptr;
    QWidget* numbered = nullptr;
};

TEST_F(NestedControls, HelpContextAtFindsTheInnermostNumber) {
    EXPECT_EQ(HelpContextAt(&window, Centre(button)), 20);
    EXPECT_EQ(HelpContextAt(&window, Centre(disabled)), 30) << "disabled controls count";
    EXPECT_EQ(HelpContextAt(&window, window.mapToGlobal(QPoint(250, 80))), 10)
        << "a panel without a number passes on its parent's";
    EXPECT_EQ(HelpContextAt(&window, window.mapToGlobal(QPoint(150, 150))), 40);
    EXPECT_EQ(HelpContextAt(panel, Centre(numbered)), 0) << "outside the panel";
    EXPECT_EQ(HelpContextAt(nullptr, Centre(button)), 0);
}

TEST_F(NestedControls, HiddenControlsAreSkipped) {
    button->hide();
    EXPECT_EQ(HelpContextAt(&window, Centre(button)), 10);
}

TEST_F(NestedControls, SetCursorDeepLeavesHiddenControlsAlone) {
    disabled->hide();
    SetCursorDeep(&window, QCursor(Qt::WhatsThisCursor));
    EXPECT_EQ(window.cursor().shape(), Qt::WhatsThisCursor);
    EXPECT_EQ(button->cursor().shape(), Qt::WhatsThisCursor);
    EXPECT_TRUE(button->testAttribute(Qt::WA_SetCursor));
    EXPECT_FALSE(disabled->testAttribute(Qt::WA_SetCursor));
    SetCursorDeep(nullptr, QCursor(Qt::ArrowCursor));
}

TEST(EditState, DisableAndEnableChangeStateAndBackground) {
    QSpinBox upDown;
    QLineEdit* edit = upDown.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    const QColor face = QApplication::palette().color(QPalette::Button);
    const QColor window = QApplication::palette().color(QPalette::Base);
    ASSERT_NE(face, window);

    DisableEdit(&upDown, edit);
    EXPECT_FALSE(upDown.isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(edit->palette().color(QPalette::Disabled, QPalette::Base), face);

    EnableEdit(&upDown, edit);
    EXPECT_TRUE(upDown.isEnabled());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Base), window);

    QLineEdit alone;
    DisableEdit(nullptr, &alone);
    EXPECT_FALSE(alone.isEnabled());
}

} // namespace
} // namespace tessera
