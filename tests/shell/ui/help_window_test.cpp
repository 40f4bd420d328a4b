// Help: the help file covers every number the windows carry, the help window opens at the
// topic's section, F1 and the context-help button ask for the right topic, and the about box.
#include "common/korvane.h"
#include "common/ui/help_context.h"
#include "model/ui/picture_canvas.h"
#include "shell/ui/about_form.h"
#include "shell/ui/help_events.h"
#include "shell/ui/help_window.h"
#include "shell/ui/main_form.h"
#include "shell/ui/settings_store.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>

namespace tessera {
using editor::Tmainform;
namespace {

// The help file is a side file beside the test program, as beside the editor.
class HelpTest : public ::testing::Test {
protected:
    HelpTest() { SetProgramDir(QCoreApplication::applicationFilePath().toStdString()); }
};

// Numbers carried by windows other than the main window: the file blocks window, the pattern
// editor, the change attributes window, the overlay type chooser, the style palettes, and the
// dialogs and tool windows without a number of their own (400..460).
const int OtherWindowNumbers[] = {100, 200, 300,  320,  400,  410,  420,  430, 440,
                                  450, 460, 3000, 3010, 3020, 3030, 3040, 3050};

TEST_F(HelpTest, EveryNumberOfTheWindowsHasATopic) {
    Tmainform form;
    Thelpform help;
    ASSERT_TRUE(help.Load(HelpFilePath())) << HelpFilePath().toStdString();
    std::set<int> numbers(std::begin(OtherWindowNumbers), std::end(OtherWindowNumbers));
    numbers.insert(HelpContextOf(&form));
    for (const QObject* object : form.findChildren<QObject*>())
        if (const int number = HelpContextOf(object))
            numbers.insert(number);
    EXPECT_GT(numbers.size(), 80u) << "tools, buttons and menu items all carry numbers";
    for (int number : numbers)
        EXPECT_TRUE(help.HasTopic(number)) << number;
    EXPECT_FALSE(help.HasTopic(9999));
}

TEST_F(HelpTest, EveryMenuItemAndButtonHasATopicOfItsOwn) {
    Tmainform form;
    for (const QAction* action : form.findChildren<QAction*>()) {
        if (action->isSeparator() || action->text().isEmpty() || action->objectName().isEmpty() ||
            action->parent() == form.ControlMenu())
            continue;
        EXPECT_NE(HelpContextOf(action), 0) << action->objectName().toStdString();
    }
    for (const QToolButton* button : form.findChildren<QToolButton*>()) {
        // Tab bars make scroll buttons of their own; those are Qt's, not ours.
        if (button->objectName().isEmpty() || button->objectName().startsWith("qt_") ||
            qobject_cast<const QTabBar*>(button->parentWidget()))
            continue;
        // Its own number, or that of the control or tool window it sits in.
        const int number = HelpContextOfControl(button);
        EXPECT_TRUE(number != 0 && number != HelpContextOf(&form))
            << button->objectName().toStdString();
    }
}

TEST_F(HelpTest, OpensAtTheSectionOfTheNumber) {
    Thelpform help;
    ASSERT_TRUE(help.Load(HelpFilePath()));
    help.resize(500, 300);
    const struct {
        int number;
        const char* heading;
    } cases[] = {
        {2000, "Open"}, {4010, "Exit"}, {2750, "Context help"}, {100, "File blocks window"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(help.ShowTopic(c.number)) << c.number;
        EXPECT_TRUE(help.isVisible());
        QTextBrowser* browser = help.Browser();
        const QTextBlock top = browser->cursorForPosition(QPoint(4, 4)).block();
        EXPECT_EQ(top.text().toStdString(), c.heading) << c.number;
    }
    EXPECT_FALSE(help.ShowTopic(9999));
}

TEST_F(HelpTest, MissingHelpFileShowsNothing) {
    Thelpform help;
    QTemporaryDir dir;
    EXPECT_FALSE(help.Load(dir.filePath(QStringLiteral("none.html"))));
    EXPECT_FALSE(help.ShowTopic(2000));
    EXPECT_FALSE(help.isVisible());
}

TEST_F(HelpTest, ShowHelpTopicUsesTheMainWindowsHelpWindow) {
    Tmainform form;
    EXPECT_TRUE(ShowHelpTopic(2540));
    EXPECT_TRUE(form.HelpForm()->isVisible());
    EXPECT_FALSE(ShowHelpTopic(9999));
}

// The help window opens whole on the screen, however near its edge the main window is, and
// where the user left it, in this run and the next; a place off the screen is brought back.
TEST_F(HelpTest, OpensOnTheScreenAndWhereTheUserLeftIt) {
    OpenNativeStore()->remove(QStringLiteral("Layout"));
    const auto showHelp = [](Tmainform& form) {
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_TRUE(ShowHelpTopic(2000));
        return form.HelpForm();
    };
    QRect screen;
    QPoint leftAt;
    {
        Tmainform form;
        screen = form.screen()->availableGeometry();
        form.resize(400, 300);
        form.move(screen.bottomRight() - QPoint(400, 300));
        Thelpform* help = showHelp(form);
        EXPECT_TRUE(screen.contains(help->frameGeometry()))
            << help->x() << "," << help->y() << " " << help->width() << "x" << help->height();
        leftAt = screen.topLeft() + QPoint(20, 30);
        help->move(leftAt);
        help->hide();
        EXPECT_TRUE(ShowHelpTopic(2540));
        EXPECT_EQ(help->pos(), leftAt) << "where the user left it";
        help->hide();
    }
    {
        Tmainform next;
        EXPECT_EQ(showHelp(next)->pos(), leftAt) << "and in the next run";
        next.HelpForm()->move(screen.bottomRight() + QPoint(100, 100));
        next.HelpForm()->hide();
    }
    Tmainform last;
    Thelpform* help = showHelp(last);
    EXPECT_TRUE(screen.contains(help->frameGeometry())) << "a place off the screen is mended";
    OpenNativeStore()->remove(QStringLiteral("Layout"));
}

TEST(HelpContextAt, FindsTheInnermostNumberedControl) {
    QWidget outer;
    SetHelpContext(&outer, 10);
    outer.resize(200, 200);
    auto* middle = new QFrame(&outer); // no number of its own
    middle->setGeometry(20, 20, 160, 160);
    auto* inner = new QToolButton(middle);
    SetHelpContext(inner, 42);
    inner->setGeometry(10, 10, 40, 40);
    inner->setEnabled(false); // disabled controls still answer
    auto* hidden = new QToolButton(middle);
    SetHelpContext(hidden, 77);
    hidden->setGeometry(100, 100, 40, 40);
    outer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&outer));
    hidden->hide();

    EXPECT_EQ(HelpContextAt(&outer, inner->mapToGlobal(QPoint(20, 20))), 42);
    EXPECT_EQ(HelpContextAt(&outer, middle->mapToGlobal(QPoint(120, 120))), 10)
        << "a hidden control does not count";
    EXPECT_EQ(HelpContextAt(&outer, outer.mapToGlobal(QPoint(5, 5))), 10);
    EXPECT_EQ(HelpContextAt(nullptr, QPoint(0, 0)), 0);
}

class ContextHelp : public HelpTest {
protected:
    ContextHelp() {
        form.HelpEvents()->showTopic = [this](int number) {
            topics.push_back(number);
            return true;
        };
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    template <typename T> T* Find(const char* name) {
        T* child = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    Tmainform form;
    std::vector<int> topics;
};

TEST_F(ContextHelp, ModeSwallowsOneClickAndShowsItsTopic) {
    auto* help = Find<QToolButton>("contexthelpbutton");
    auto* line = Find<QToolButton>("line_toolbutton");
    auto* canvas = Find<TPictureCanvas>("screens_PaintBox");
    const Qt::CursorShape toolCursor = canvas->cursor().shape();
    const int tool = form.Document().currentTool;

    QTest::mouseClick(help, Qt::LeftButton);
    ASSERT_TRUE(help->isChecked());
    EXPECT_TRUE(form.HelpEvents()->ContextHelpMode());
    EXPECT_EQ(form.cursor().shape(), Qt::WhatsThisCursor);
    EXPECT_EQ(canvas->cursor().shape(), Qt::WhatsThisCursor);
    EXPECT_TRUE(topics.empty());

    QTest::mouseClick(line, Qt::LeftButton);
    EXPECT_EQ(topics, std::vector<int>{2540});
    EXPECT_EQ(form.Document().currentTool, tool) << "the click asked for help only";
    EXPECT_FALSE(help->isChecked());
    EXPECT_FALSE(form.HelpEvents()->ContextHelpMode());
    EXPECT_EQ(canvas->cursor().shape(), toolCursor);
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor) << "the window's own cursor is back";

    QTest::mouseClick(line, Qt::LeftButton);
    EXPECT_EQ(form.Document().currentTool, LineTool) << "the next click works again";
    EXPECT_EQ(topics.size(), 1u);
}

TEST_F(ContextHelp, RightClickAsksForHelpToo) {
    auto* help = Find<QToolButton>("contexthelpbutton");
    QTest::mouseClick(help, Qt::LeftButton);
    QTest::mouseClick(Find<QComboBox>("zoom_ComboBox"), Qt::RightButton);
    QTest::mouseClick(help, Qt::LeftButton);
    QTest::mouseClick(Find<QLabel>("filename_Label"), Qt::LeftButton);
    EXPECT_EQ(topics, (std::vector<int>{2300, 1020}));
}

TEST_F(ContextHelp, F1ShowsTheFocusedControlsTopic) {
    auto* zoom = Find<QComboBox>("zoom_ComboBox");
    zoom->setFocus();
    QTest::keyClick(zoom, Qt::Key_F1);
    auto* scroll = Find<QScrollArea>("screens_ScrollBox");
    scroll->setFocus();
    QTest::keyClick(scroll, Qt::Key_F1);
    EXPECT_EQ(topics, (std::vector<int>{2300, 1010}));
}

TEST_F(ContextHelp, F1InAnOpenMenuShowsTheHighlightedItemsTopic) {
    auto* fileMenu = Find<QMenu>("File_Menu");
    fileMenu->popup(form.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fileMenu));
    fileMenu->setActiveAction(Find<QAction>("saveasfile_action"));
    QTest::keyClick(fileMenu, Qt::Key_F1);
    fileMenu->close();
    EXPECT_EQ(topics, std::vector<int>{2035});
}

TEST_F(HelpTest, AboutBoxShowsThisBuildsVersion) {
    Taboutform about;
    auto* version = about.findChild<QLabel*>(QStringLiteral("version_Label"));
    ASSERT_NE(version, nullptr);
    ASSERT_FALSE(BuildVersionText().empty());
    EXPECT_EQ(version->text().toStdString(), "version " + BuildVersionText());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Tessera ..."));
}

} // namespace
} // namespace tessera
