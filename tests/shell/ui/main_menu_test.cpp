// The main menu table and the window built from it: every row has its own item in its place,
// each item is enabled exactly when its command can run, and triggering an item runs the
// command of its row.
#include "../scripted_dialogs.h"
#include "common/file_io.h"
#include "common/ui/help_context.h"
#include "model/display_palette.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_menu_items.h"
#include "shell/ui/main_text_tools.h"
#include "tools/document.h"
#include "tools/tool_codes.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace tessera::editor {
namespace {

using C = TMenuCommand;

class MainMenu : public ::testing::Test {
protected:
    MainMenu() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
        // Nothing to paste: both paste items start disabled.
        QGuiApplication::clipboard()->clear();
        form = std::make_unique<Tmainform>();
        form->TextTools().editWindowsText = [] { return false; };
    }
    TDocument& Doc() { return form->Document(); }

    // The menu that a row's path names, walked from the menu bar by captions.
    QWidget* MenuOf(const TMenuItem& item) {
        QWidget* menu = form->menuBar();
        const QString path = QString::fromUtf8(item.menu);
        if (path.isEmpty())
            return menu;
        for (const QString& caption : path.split('|')) {
            QMenu* next = nullptr;
            for (QAction* entry : menu->actions())
                if (entry->menu() && entry->text() == caption)
                    next = entry->menu();
            if (!next)
                return nullptr;
            menu = next;
        }
        return menu;
    }

    QTemporaryDir config;
    std::unique_ptr<Tmainform> form;
};

TEST_F(MainMenu, EveryRowIsBoundToOneItemInItsPlace) {
    const std::span<const TMenuItem> items = MainMenuItems();
    ASSERT_EQ(items.size(), MenuCommandCount);
    std::set<QAction*> distinct;
    for (const TMenuItem& item : items) {
        SCOPED_TRACE(item.name);
        QAction* action = form->Action(item.command);
        ASSERT_NE(action, nullptr);
        distinct.insert(action);
        EXPECT_EQ(action->objectName(), QString::fromLatin1(item.name));
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption));
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut)));
        EXPECT_EQ(HelpContextOf(action), item.helpContext);
        EXPECT_EQ(action->isCheckable(), item.kind == TMenuItemKind::Check);
        QWidget* menu = MenuOf(item);
        ASSERT_NE(menu, nullptr) << item.menu;
        EXPECT_TRUE(menu->actions().contains(action)) << item.menu;
    }
    EXPECT_EQ(distinct.size(), MenuCommandCount) << "each command has an item of its own";
}

TEST_F(MainMenu, SeparatorsStandAboveTheirRows) {
    for (const TMenuItem& item : MainMenuItems()) {
        SCOPED_TRACE(item.name);
        QWidget* menu = MenuOf(item);
        ASSERT_NE(menu, nullptr);
        // The first item of a submenu has its line above the submenu's own entry.
        QAction* entry = form->Action(item.command);
        if (menu->actions().indexOf(entry) == 0 && menu != form->menuBar())
            entry = static_cast<QMenu*>(menu)->menuAction();
        QWidget* holder = entry == form->Action(item.command) ? menu : menu->parentWidget();
        const QList<QAction*> actions = holder->actions();
        const qsizetype at = actions.indexOf(entry);
        ASSERT_GE(at, 0);
        const bool lineAbove = at > 0 && actions[at - 1]->isSeparator();
        EXPECT_EQ(lineAbove, item.lineAbove);
    }
}

// The commands that cannot run in each state; every other item is enabled.
struct TEnabledCase {
    const char* state;
    std::function<void(Tmainform&)> enter;
    std::set<C> disabled;
};

TEST_F(MainMenu, ItemsAreEnabledExactlyWhenTheirCommandCanRun) {
    const std::set<C> overlayCommands = {C::MergeOverlay, C::DeleteOverlay, C::RotateOverlay90,
                                         C::RotateOverlay180, C::RotateOverlay270};
    // Nothing to undo until a change or an overlay.
    std::set<C> noSelection = {C::Save,
                               C::Undo,
                               C::Redo,
                               C::Copy,
                               C::Cut,
                               C::PasteSpectrumGraphic,
                               C::PasteImage,
                               C::ShowTracingPicture,
                               C::AdjustSelection,
                               C::CreateOverlay,
                               C::FixBottomRightCorner,
                               C::SaveSelection,
                               C::NewFromSelection};
    noSelection.insert(overlayCommands.begin(), overlayCommands.end());
    std::set<C> selection = {
        C::Save, C::Undo, C::Redo, C::PasteSpectrumGraphic, C::PasteImage, C::ShowTracingPicture};
    selection.insert(overlayCommands.begin(), overlayCommands.end());
    const TEnabledCase cases[] = {
        {"a fresh window", [](Tmainform&) {}, noSelection},
        {"all selected", [](Tmainform& f) { f.Action(C::SelectAll)->trigger(); }, selection},
        {"an overlay",
         [](Tmainform& f) {
             f.Action(C::SelectAll)->trigger();
             f.chooseOverlayType = [](TSelectionMode& kind) {
                 kind = TSelectionMode::ColourOverlay;
                 return true;
             };
             f.Action(C::CreateOverlay)->trigger();
         },
         // An overlay is not yet part of the picture: nothing to save.
         {C::Save, C::Redo, C::PasteSpectrumGraphic, C::PasteImage, C::ShowTracingPicture,
          C::FixBottomRightCorner, C::NewFromSelection}},
    };
    for (const TEnabledCase& test : cases) {
        SCOPED_TRACE(test.state);
        form = std::make_unique<Tmainform>();
        test.enter(*form);
        for (const TMenuItem& item : MainMenuItems())
            EXPECT_EQ(form->Action(item.command)->isEnabled(),
                      !test.disabled.contains(item.command))
                << item.name;
    }
}

// A row, what the window holds before its item is triggered, and what its command did.
struct TRunCase {
    C command;
    std::function<void(Tmainform&)> before;
    std::function<bool(Tmainform&)> done;
};

TEST_F(MainMenu, TriggeringAnItemRunsTheCommandOfItsRow) {
    const auto nothing = [](Tmainform&) {};
    const auto drawLine = [](Tmainform& f) {
        f.SetCurrentTool(LineTool);
        f.Document().MouseDown(5, 5, false);
        f.Document().MouseMove(50, 5);
        f.Document().MouseUp(50, 5);
    };
    const TRunCase cases[] = {
        {C::Ink3, nothing, [](Tmainform& f) { return f.Document().drawing.colours.ink == 3; }},
        {C::Paper8, [](Tmainform& f) { f.Action(C::Paper2)->trigger(); },
         [](Tmainform& f) { return f.Document().drawing.colours.paper == Transparent; }},
        {C::Bright1, nothing,
         [](Tmainform& f) { return f.Document().drawing.colours.bright == 1; }},
        {C::Flash0, nothing, [](Tmainform& f) { return f.Document().drawing.colours.flash == 0; }},
        {C::Pixels, nothing, [](Tmainform& f) { return !f.Document().drawing.modes.pixels; }},
        {C::InverseMode, nothing, [](Tmainform& f) { return f.Document().drawing.modes.inverse; }},
        {C::ColourGrid, nothing, [](Tmainform& f) { return f.Document().display.colourGrid; }},
        {C::ZoomIn, nothing, [](Tmainform& f) { return f.GetZoom() == 2; }},
        {C::SelectAll, nothing,
         [](Tmainform& f) { return f.Document().SelectionMode() == TSelectionMode::Selection; }},
        {C::Undo, drawLine,
         [](Tmainform& f) { return !f.Document().Picture().Pixels.IsInk(20, 5); }},
        {C::Redo,
         [&](Tmainform& f) {
             drawLine(f);
             f.Action(C::Undo)->trigger();
         },
         [](Tmainform& f) { return f.Document().Picture().Pixels.IsInk(20, 5); }},
        {C::InvertPixels, [](Tmainform& f) { f.Action(C::SelectAll)->trigger(); },
         [](Tmainform& f) { return f.Document().Picture().Pixels.IsInk(0, 0); }},
    };
    for (const TRunCase& test : cases) {
        const TMenuItem& item = MainMenuItems()[std::size_t(test.command)];
        SCOPED_TRACE(item.name);
        form = std::make_unique<Tmainform>();
        test.before(*form);
        ASSERT_FALSE(test.done(*form)) << "already so before the item ran";
        form->Action(test.command)->trigger();
        EXPECT_TRUE(test.done(*form));
    }
}

// The display palette items: a preset shows at once and ticks its item alone; a palette file is
// read through the file chooser, and a bad one is reported and changes nothing.
TEST_F(MainMenu, DisplayPaletteItemsChangeTheColoursShown) {
    struct TPaletteRestore {
        ~TPaletteRestore() { SetActiveDisplayPalette(DefaultDisplayColours); }
    } restore;
    const auto paperShown = [&] { return Doc().displayImage.At(0, 0); };
    form->Action(C::DisplayPaletteFuse)->trigger();
    EXPECT_EQ(paperShown(), FindDisplayPalettePreset("fuse")->colours[7]);
    EXPECT_TRUE(form->Action(C::DisplayPaletteFuse)->isChecked());
    EXPECT_FALSE(form->Action(C::DisplayPaletteTessera)->isChecked());
    EXPECT_EQ(form->TextTools().Settings().displayPalette,
              FindDisplayPalettePreset("fuse")->colours);

    QTemporaryDir folder;
    TDisplayColours custom = DefaultDisplayColours;
    custom[7] = Rgb(0x10, 0x20, 0x30);
    const std::string good = folder.filePath("good.txt").toStdString();
    const std::string bad = folder.filePath("bad.txt").toStdString();
    std::string error;
    ASSERT_TRUE(WriteFileSafely(good, DisplayPaletteText(custom), error));
    ASSERT_TRUE(WriteFileSafely(bad, std::string("not a palette\n"), error));
    test::TScriptedDialogs dialogs;
    dialogs.fileNames = {good, bad};
    form->SetDialogs(&dialogs);
    form->Action(C::DisplayPaletteFile)->trigger();
    EXPECT_EQ(paperShown(), custom[7]);
    EXPECT_FALSE(form->Action(C::DisplayPaletteFuse)->isChecked()) << "no preset is in use";
    form->Action(C::DisplayPaletteFile)->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("line 1"), std::string::npos) << dialogs.messages[0];
    EXPECT_EQ(paperShown(), custom[7]);
    form->SetDialogs(nullptr);
}

} // namespace
} // namespace tessera::editor
