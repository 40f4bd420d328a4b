// The tool windows are panels of the main window: they close with their window and by their
// own close button, and stay where the user put them from one run to the next, on the screen;
// so does the main window.
#include "../scripted_dialogs.h"
#include "common/ui/tool_panel.h"
#include "shell/settings.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_text_tools.h"
#include "shell/ui/settings_store.h"
#include "spectrum/ui/file_list_form.h"
#include "tools/ui/roll_tools_form.h"
#include "tools/ui/selection_tools_form.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace tessera;
using tessera::editor::Tmainform;

namespace {

class ToolPanels : public ::testing::Test {
protected:
    void SetUp() override { OpenNativeStore()->remove(QStringLiteral("Layout")); }
    void TearDown() override { OpenNativeStore()->remove(QStringLiteral("Layout")); }

    // One run of the editor: shown and started, changed by change, then closed.
    void Run(const std::function<void(Tmainform&)>& change) {
        Tmainform form;
        form.SetDialogs(&dialogs);
        Start(form);
        change(form);
        ASSERT_TRUE(form.close());
    }
    void Start(Tmainform& form) {
        bool started = false;
        QObject::connect(&form, &Tmainform::Started, [&] { started = true; });
        form.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return started; }));
    }
    QRect Screen(const Tmainform& form) const { return form.screen()->availableGeometry(); }

    test::TScriptedDialogs dialogs;
};

} // namespace

TEST_F(ToolPanels, ThePanelFollowsItsWindowAndItsCloseButtonClosesTheWindow) {
    Tmainform form;
    form.SetDialogs(&dialogs);
    Start(form);
    dialogs.inputs = {std::string("screen")};
    form.FileFlows().StartNewPicture("tap", 256, 192);
    Tfilelistform* list = form.FileListForm();
    QDockWidget* panel = PanelOf(list);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible()) << "tape mode shows the block list";
    EXPECT_EQ(panel->windowTitle(), list->windowTitle());

    panel->close();
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(form.ShowFileButton()->isChecked()) << "the button pops up as the window closes";
    form.ShowFileButton()->click();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(list->isVisible());
    form.ShowFileButton()->click();
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(ToolPanels, WhereTheUserPutThemComesBackInTheNextRunClosed) {
    QPoint floatingAt;
    Run([&](Tmainform& form) {
        form.addDockWidget(Qt::LeftDockWidgetArea, PanelOf(form.SelectionToolsForm()));
        QDockWidget* roll = PanelOf(form.RollToolsForm());
        form.RollToolsForm()->show();
        roll->setFloating(true);
        floatingAt = Screen(form).topLeft() + QPoint(40, 50);
        roll->move(floatingAt);
    });
    Tmainform form;
    Start(form);
    QDockWidget* selection = PanelOf(form.SelectionToolsForm());
    QDockWidget* roll = PanelOf(form.RollToolsForm());
    EXPECT_EQ(form.dockWidgetArea(selection), Qt::LeftDockWidgetArea);
    EXPECT_EQ(form.dockWidgetArea(PanelOf(form.FileListForm())), Qt::BottomDockWidgetArea)
        << "untouched panels keep their place";
    EXPECT_TRUE(roll->isFloating());
    EXPECT_FALSE(roll->isVisible()) << "a panel opens when its tools are asked for";
    form.RollToolsForm()->show();
    EXPECT_TRUE(roll->isVisible());
    // Wayland lets no window choose its place, a floating panel included; the docked ones
    // above are where the user put them there too.
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        EXPECT_EQ(roll->pos(), floatingAt);
}

TEST_F(ToolPanels, AFloatingPanelLeftOffTheScreenComesBackOnIt) {
    Run([&](Tmainform& form) {
        QDockWidget* roll = PanelOf(form.RollToolsForm());
        form.RollToolsForm()->show();
        roll->setFloating(true);
        // Where a second monitor was.
        roll->move(Screen(form).bottomRight() + QPoint(300, 200));
    });
    Tmainform form;
    Start(form);
    QDockWidget* roll = PanelOf(form.RollToolsForm());
    form.RollToolsForm()->show();
    EXPECT_TRUE(Screen(form).contains(roll->frameGeometry()))
        << roll->x() << "," << roll->y() << " " << roll->width() << "x" << roll->height();
}

TEST_F(ToolPanels, TheMainWindowLeftOffTheScreenComesBackOnIt) {
    TEditorSettings settings = DefaultEditorSettings({});
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Where a second, larger monitor was.
    settings.mainWindow = {WindowStateNormal, screen.right() + 400, screen.bottom() + 300,
                           screen.width() + 200, 600};
    ASSERT_TRUE(TSettingsStore().Write(settings, {}));
    Tmainform form;
    Start(form);
    EXPECT_TRUE(screen.contains(form.frameGeometry()))
        << form.x() << "," << form.y() << " " << form.width() << "x" << form.height();
    // The windows of later tests start from nothing stored.
    OpenNativeStore()->remove(QStringLiteral("Settings"));
}
