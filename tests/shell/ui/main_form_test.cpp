// The main window: its menu and tool bars as the user sees them, the display switches, the
// picture area's mouse and zoom handling, the status panels and the closing hook.
#include "../scripted_dialogs.h"
#include "common/korvane.h"
#include "common/ui/help_context.h"
#include "model/ui/picture_canvas.h"
#include "shell/ui/about_form.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_text_tools.h"

#include "document_fixture.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>
#include <set>

// Readable failures for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace tessera {
using editor::Tmainform;
namespace {

using test::ChangePicture;

class MainForm : public ::testing::Test {
protected:
    // Choosing the Windows text tool would open its modal dialog.
    MainForm() {
        form.TextTools().editWindowsText = [] { return false; };
    }
    template <typename T> T* Find(const char* name) {
        T* child = form.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    TPictureCanvas* Canvas() { return Find<TPictureCanvas>("screens_PaintBox"); }
    // Mouse moves and key presses reach only a window on the screen.
    void Show() {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    Tmainform form;
};

TEST_F(MainForm, TitleNamesTheFileAndMarksAChange) {
    const struct {
        const char* file;
        bool modified;
        const char* title;
    } cases[] = {
        {"", false, "Untitled \u2014 Tessera"},
        {"", true, "Untitled* \u2014 Tessera"},
        {"/pictures/horace.scr", false, "horace.scr \u2014 Tessera"},
        {"/pictures/horace.scr", true, "horace.scr* \u2014 Tessera"},
    };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const auto& c : cases) {
        form.Document().SetCurrentFileName(c.file);
        form.Document().SetModified(c.modified);
        EXPECT_EQ(form.windowHandle()->title(), QString::fromUtf8(c.title)) << c.file;
    }
}

struct TExpectedItem {
    const char* action;
    const char* caption;
    const char* shortcut;
};

// Every item of the main menu as the user sees it.
const TExpectedItem MenuItems[] = {
    {"newfile_action", "&New ...", "Ctrl+N"},
    {"openfile_action", "&Open", "Ctrl+O"},
    {"Menu_SendToCassetta", "Cassetta's clipboard", ""},
    {"Menu_SendToInkwell", "Inkwell", ""},
    {"savefile_action", "&Save", "Ctrl+S"},
    {"saveasfile_action", "Save &As ...", "Ctrl+Shift+S"},
    {"Menu_Exit", "E&xit", "Ctrl+Q"},
    {"undo_action", "&Undo", "Ctrl+Z"},
    {"redo_action", "&Redo", "Ctrl+Y"},
    {"copy_action", "&Copy", "Ctrl+C"},
    {"cut_action", "Cu&t", "Ctrl+X"},
    {"internalpaste_action", "&Paste Spectrum Graphic", "Ctrl+V"},
    {"externalpaste_action", "Paste &Image", ""},
    {"invertarea_action", "Pixels", ""},
    {"invertattrarea_action", "&Colour Attributes", ""},
    {"erasearea_action", "&Pixels", "Ctrl+Del"},
    {"eraseattrarea_action", "&Colour Attributes", ""},
    {"fliphorizontal_action", "&Pixels", ""},
    {"fliphorizontalattr_action", "&Colour Attributes", ""},
    {"flipvertical_action", "&Pixels", ""},
    {"flipverticalattr_action", "&Colour Attributes", ""},
    {"Menu_Options", "&Options ...", "Alt+O"},
    {"Menu_ColourGrid", "Colour &Grid", "Ctrl+G"},
    {"Menu_Colours", "&Colours", ""},
    {"Menu_FlashingEffect", "&Flashing Effect", "Ctrl+B"},
    {"Menu_ZoomIn", "Zoom &In", "Ctrl++"},
    {"Menu_ZoomOut", "Zoom &Out", "Ctrl+-"},
    {"Menu_FitToWindow", "Fit to &Window", "Ctrl+Shift+F"},
    {"Menu_TracingPicture", "&Tracing Picture ...", ""},
    {"Menu_ShowTracingPicture", "Show T&racing Picture", "Ctrl+Shift+T"},
    {"Menu_DisplayPaletteTessera", "&Tessera", ""},
    {"Menu_DisplayPaletteSaturated", "&Saturated (D7 / FF)", ""},
    {"Menu_DisplayPaletteFuse", "F&use (C0 / FF)", ""},
    {"Menu_DisplayPaletteGrey", "&Black and white TV", ""},
    {"Menu_DisplayPaletteFile", "From &File ...", ""},
    {"Menu_Ink0", "Ink &0 (Black)", "Ctrl+0"},
    {"Menu_Ink1", "Ink &1 (Blue)", "Ctrl+1"},
    {"Menu_Ink2", "Ink &2 (Red)", "Ctrl+2"},
    {"Menu_Ink3", "Ink &3 (Magenta)", "Ctrl+3"},
    {"Menu_Ink4", "Ink &4 (Green)", "Ctrl+4"},
    {"Menu_Ink5", "Ink &5 (Cyan)", "Ctrl+5"},
    {"Menu_Ink6", "Ink &6 (Yellow)", "Ctrl+6"},
    {"Menu_Ink7", "Ink &7 (White)", "Ctrl+7"},
    {"Menu_Ink8", "Ink &8 (Transparent)", ""},
    {"Menu_Paper0", "Paper &0 (Black)", "Alt+0"},
    {"Menu_Paper1", "Paper &1 (Blue)", "Alt+1"},
    {"Menu_Paper2", "Paper &2 (Red)", "Alt+2"},
    {"Menu_Paper3", "Paper &3 (Magenta)", "Alt+3"},
    {"Menu_Paper4", "Paper &4 (Green)", "Alt+4"},
    {"Menu_Paper5", "Paper &5 (Cyan)", "Alt+5"},
    {"Menu_Paper6", "Paper &6 (Yellow)", "Alt+6"},
    {"Menu_Paper7", "Paper &7 (White)", "Alt+7"},
    {"Menu_Paper8", "Paper &8 (Transparent)", ""},
    {"Menu_Bright0", "Bright &0", ""},
    {"Menu_Bright1", "Bright &1", ""},
    {"Menu_Bright8", "Bright &8 (Transparent)", ""},
    {"Menu_Flash0", "Flash &0", ""},
    {"Menu_Flash1", "Flash &1", ""},
    {"Menu_Flash8", "Flash &8 (Transparent)", ""},
    {"Menu_InverseMode", "In&verse mode", "Ctrl+I"},
    {"Menu_Pixels", "Pi&xels", "Ctrl+P"},
    {"Menu_Filling", "&Filling", "Ctrl+F"},
    {"Menu_CellHeight8", "8x&8 cells", ""},
    {"Menu_CellHeight4", "8x&4 cells", ""},
    {"Menu_CellHeight2", "8x&2 cells", ""},
    {"Menu_CellHeight1", "8x&1 cells", ""},
    {"Menu_StandardColours", "&Standard colours", ""},
    {"Menu_UlaPlusColours", "&ULAplus palette", ""},
    {"Menu_TimexHiRes", "Timex &hi-res 512x192", ""},
    {"Menu_UlaPlusPalette", "ULAplus P&alette ...", ""},
    {"Menu_SelectAll", "Select &all", "Ctrl+A"},
    {"Menu_ToggleSelection", "&Toggle Selection", "Ctrl+T"},
    {"Menu_AdjustSelection", "Ad&just Selection to 8x8 pixels", "Ctrl+J"},
    {"Menu_CreateOverlay", "&Create Overlay", "Alt+C"},
    {"Menu_MergeOverlay", "&Merge Overlay", "Alt+M"},
    {"Menu_DeleteOverlay", "De&lete Overlay", "Alt+D"},
    {"Menu_FixBottomRightCorner", "&Fix bottom-right corner", ""},
    {"Menu_RotateOverlay90clockwize", "Rotate Overlay by &90° clockwise", ""},
    {"Menu_RotateOverlayby180", "Rotate Overlay by &180°", ""},
    {"Menu_RotateOverlay270clockwize", "Rotate Overlay by 90° a&nticlockwise", ""},
    {"Menu_SaveSelection", "&Save Selection", "Alt+S"},
    {"Menu_NewFromSelection", "&New File from Selection", "Alt+N"},
    {"Menu_HelpContents", "&Contents", ""},
    {"Menu_About", "A&bout ...", ""},
};

// The command items reachable from the menu bar, submenus walked, separators and submenu
// entries left out.
void CollectItems(const QList<QAction*>& actions, std::set<QString>& names) {
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        if (action->menu()) {
            // The hidden "control" menu holds keys, not items the user sees; the recent files
            // are the user's own list, not items of the menu.
            if (action->isVisible() &&
                action->menu()->objectName() != QLatin1String("RecentFiles_Menu"))
                CollectItems(action->menu()->actions(), names);
        } else
            names.insert(action->objectName());
    }
}

TEST_F(MainForm, MenuHasEveryItemWithItsCaptionAndShortcut) {
    std::set<QString> expected;
    for (const TExpectedItem& item : MenuItems) {
        expected.insert(QString::fromLatin1(item.action));
        auto* action = form.menuBar()->findChild<QAction*>(QString::fromLatin1(item.action));
        ASSERT_NE(action, nullptr) << item.action;
        EXPECT_EQ(action->text(), QString::fromUtf8(item.caption)) << item.action;
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut)))
            << item.action;
    }
    std::set<QString> present;
    CollectItems(form.menuBar()->actions(), present);
    EXPECT_EQ(present, expected);
}

TEST_F(MainForm, MenuStructureAndHiddenControlMenu) {
    QStringList titles;
    for (QAction* action : form.menuBar()->actions())
        if (action->isVisible())
            titles << action->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "&Colours", "&Selection", "&Help"}));
    auto* sendTo = Find<QMenu>("Sendto_Menu");
    EXPECT_EQ(sendTo->title(), QStringLiteral("Send to..."));
    EXPECT_EQ(HelpContextOf(sendTo->menuAction()), 4000);
    ASSERT_NE(form.ControlMenu(), nullptr);
    EXPECT_FALSE(form.ControlMenu()->menuAction()->isVisible());
    EXPECT_EQ(form.ControlMenu()->title(), QStringLiteral("control"));
}

// A fresh window has nothing to save and no selection to copy; every other command is ready.
TEST_F(MainForm, FreshWindowDisablesOnlySaveUndoAndTheSelectionCommands) {
    for (const char* name : {"savefile_action", "undo_action", "copy_action", "cut_action"})
        EXPECT_FALSE(Find<QAction>(name)->isEnabled()) << name;
    for (const char* name :
         {"openfile_action", "newfile_action", "saveasfile_action", "Menu_Exit", "Menu_About",
          "Menu_Options", "Menu_ColourGrid", "Menu_Colours", "Menu_FlashingEffect", "Menu_Ink0",
          "Menu_Flash8", "Menu_Pixels", "Menu_SelectAll", "invertarea_action"})
        EXPECT_TRUE(Find<QAction>(name)->isEnabled()) << name;
}

TEST_F(MainForm, HelpContextsOfFileCommands) {
    const std::pair<const char*, int> numbers[] = {
        {"openfile_action", 2000},   {"newfile_action", 2010},    {"savefile_action", 2030},
        {"saveasfile_action", 2035}, {"Menu_Exit", 4010},         {"undo_action", 2040},
        {"openfile_button", 2000},   {"contexthelpbutton", 2750}, {"erasearea_button", 3080}};
    for (const auto& [name, number] : numbers)
        EXPECT_EQ(HelpContextOf(form.findChild<QObject*>(QString::fromLatin1(name))), number)
            << name;
}

struct TToggle {
    const char* button;
    const char* action;
    bool initial;
    bool TDisplayState::*field;
};

const TToggle Toggles[] = {
    {"grid_button", "Menu_ColourGrid", false, &TDisplayState::colourGrid},
    {"colours_button", "Menu_Colours", true, &TDisplayState::coloursOn},
    {"flashing_button", "Menu_FlashingEffect", true, &TDisplayState::flashingEffect},
};

TEST_F(MainForm, DisplayTogglesMirrorTheirMenuItemsBothWays) {
    for (const TToggle& toggle : Toggles) {
        SCOPED_TRACE(toggle.button);
        auto* button = Find<QToolButton>(toggle.button);
        auto* action = Find<QAction>(toggle.action);
        const TDisplayState& display = form.Document().display;
        ASSERT_TRUE(button && action);
        EXPECT_EQ(button->isChecked(), toggle.initial);
        EXPECT_EQ(action->isChecked(), toggle.initial);
        EXPECT_EQ(display.*toggle.field, toggle.initial);

        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(action->isChecked(), !toggle.initial);
        EXPECT_EQ(display.*toggle.field, !toggle.initial);

        action->trigger();
        EXPECT_EQ(button->isChecked(), toggle.initial);
        EXPECT_EQ(display.*toggle.field, toggle.initial);
    }
}

TEST_F(MainForm, ColourGridShortcutTogglesTheGrid) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::keyClick(&form, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(form.Document().display.colourGrid);
    EXPECT_TRUE(Find<QToolButton>("grid_button")->isChecked());
}

TEST_F(MainForm, ItemShortcutsWinOverMenuAccessKeys) {
    Show();
    // Both commands ask first; every question is cancelled.
    form.chooseOverlayType = [](TSelectionMode&) { return false; };
    test::TScriptedDialogs dialogs;
    dialogs.fileNames = {std::nullopt, std::nullopt, std::nullopt};
    form.SetDialogs(&dialogs);
    for (const char* name : {"Menu_CreateOverlay", "Menu_SaveSelection"}) {
        SCOPED_TRACE(name);
        auto* item = Find<QAction>(name);
        item->setEnabled(true);
        int triggered = 0;
        QObject::connect(item, &QAction::triggered, [&] { ++triggered; });
        const QKeyCombination key = item->shortcut()[0];
        // Qt hands an ambiguous key to its owners in turn; every press must reach the item.
        for (int press = 0; press < 3; ++press)
            QTest::keyClick(&form, key.key(), key.keyboardModifiers());
        EXPECT_EQ(triggered, 3);
        EXPECT_EQ(form.menuBar()->activeAction(), nullptr);
    }
    form.SetDialogs(nullptr);
}

TEST_F(MainForm, MouseMoveShowsPositionAndCellInformation) {
    Show();
    ChangePicture(form.Document(),
                  [&](TSpectrumPicture& picture) { picture.SetAttributeAt(2, 1, 0x47); });
    form.SetZoom(2);
    TPictureCanvas* canvas = Canvas();
    QTest::mouseMove(canvas, QPoint(41, 21));
    EXPECT_EQ(form.StatusPanelText(0), QStringLiteral("X=20  Y=10"));
    EXPECT_EQ(form.StatusPanelText(1), QStringLiteral("CX=2  CY=1"));
    EXPECT_EQ(form.StatusPanelText(5), QStringLiteral("ink:7, paper:0, bright:1, flash:0 [47h]"));

    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(41, 21));
    EXPECT_TRUE(Find<QScrollArea>("screens_ScrollBox")->hasFocus());
    QTest::mouseMove(canvas, QPoint(10, 90));
    EXPECT_EQ(form.StatusPanelText(0), QStringLiteral("X=5  Y=45"));
    EXPECT_EQ(form.StatusPanelText(5), QString()) << "emptied while a button is held";
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(10, 90));
    EXPECT_FALSE(form.Document().mouseButtonHeld);
}

TEST_F(MainForm, CellInformationOfCharacterSetsNamesTheCharacter) {
    Show();
    form.Document().NewPicture(128, 128);
    form.Document().SetCurrentFileType(".ch8");
    QTest::mouseMove(Canvas(), QPoint(12, 35)); // cell (1, 4): code 65
    EXPECT_EQ(form.StatusPanelText(5), QStringLiteral("CHR$ 65  \"A\""));
    QTest::mouseMove(Canvas(), QPoint(120, 120)); // code 255, a character above 127
    EXPECT_EQ(form.StatusPanelText(5), QStringLiteral("CHR$ 255  \"\u00ff\""));
}

TEST_F(MainForm, ChoosingAZoomResizesTheCanvasAndReturnsFocus) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* zoom = Find<QComboBox>("zoom_ComboBox");
    EXPECT_EQ(zoom->count(), 8);
    EXPECT_EQ(zoom->itemText(0), QStringLiteral("100 %"));
    EXPECT_EQ(zoom->itemText(7), QStringLiteral("800 %"));
    EXPECT_EQ(Canvas()->size(), QSize(256, 192));

    zoom->setFocus();
    QTest::keyClick(zoom, Qt::Key_Down);
    QTest::keyClick(zoom, Qt::Key_Down);
    EXPECT_EQ(form.GetZoom(), 3);
    EXPECT_EQ(Canvas()->size(), QSize(768, 576));
    EXPECT_TRUE(Find<QScrollArea>("screens_ScrollBox")->hasFocus());

    form.SetZoom(9);
    form.SetZoom(0);
    EXPECT_EQ(form.GetZoom(), 3);
    form.SetZoom(1);
    EXPECT_EQ(zoom->currentIndex(), 0);
    EXPECT_EQ(Canvas()->size(), QSize(256, 192));
}

TEST_F(MainForm, Raster8DisablesTheRasterControls) {
    auto* upDown = Find<QSpinBox>("Raster_UpDown");
    auto* edit = Find<QLineEdit>("Raster_Edit");
    auto* raster8 = Find<QToolButton>("raster8button");
    EXPECT_EQ(upDown->minimum(), 1);
    EXPECT_EQ(upDown->maximum(), 256);
    form.SetRaster(5);
    EXPECT_EQ(form.GetRaster(), 5);

    QTest::mouseClick(raster8, Qt::LeftButton);
    EXPECT_FALSE(upDown->isEnabled());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(form.GetRaster(), 8);

    QTest::mouseClick(raster8, Qt::LeftButton);
    EXPECT_TRUE(upDown->isEnabled());
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(form.GetRaster(), 5);
    form.SetRaster(257);
    form.SetRaster(0);
    EXPECT_EQ(form.GetRaster(), 5);
}

struct TExpectedTool {
    const char* button;
    TToolCode code;
    int helpContext;
    Qt::CursorShape cursor;
};

// The tool bar's order; the drawn cursors are bitmap cursors.
const TExpectedTool Tools[] = {
    {"selector_toolbutton", SelectorTool, 2500, Qt::CrossCursor},
    {"select8x8_toolbutton", Select8x8Tool, 2510, Qt::CrossCursor},
    {"freehand_toolbutton", FreehandTool, 2520, Qt::BitmapCursor},
    {"freeline_toolbutton", FreehandLineTool, 2530, Qt::BitmapCursor},
    {"line_toolbutton", LineTool, 2540, Qt::CrossCursor},
    {"curve_Toolbutton", CurveTool, 2550, Qt::CrossCursor},
    {"ellipse_toolbutton", EllipseTool, 2560, Qt::CrossCursor},
    {"circle_toolbutton", CentredCircleTool, 2570, Qt::CrossCursor},
    {"equaltriangle_toolbutton", EqualTriangleTool, 2580, Qt::CrossCursor},
    {"triangle_toolbutton", TriangleTool, 2590, Qt::CrossCursor},
    {"symtriangle_toolbutton", SymmetricalTriangleTool, 2600, Qt::CrossCursor},
    {"parallelogram_toolbutton", ParallelogramTool, 2610, Qt::CrossCursor},
    {"rectangle_toolbutton", RectangleTool, 2620, Qt::CrossCursor},
    {"roundrectangle_toolbutton", RoundRectangleTool, 2630, Qt::CrossCursor},
    {"square_toolbutton", SquareTool, 2640, Qt::CrossCursor},
    {"polygon_toolbutton", PolygonTool, 2650, Qt::CrossCursor},
    {"pipette_toolbutton", PipetteTool, 2660, Qt::BitmapCursor},
    {"spray_toolbutton", SprayTool, 2670, Qt::BitmapCursor},
    {"fill_toolbutton", FillTool, 2680, Qt::BitmapCursor},
    {"rubber_toolbutton", RubberTool, 2690, Qt::BitmapCursor},
    {"text_toolbutton", WindowsTextTool, 2700, Qt::CrossCursor},
    {"sinclairtext_toolbutton", SinclairTextTool, 2710, Qt::ArrowCursor},
    {"attrinverter_toolbutton", AttributeInverterTool, 2720, Qt::BitmapCursor},
    {"pixelinverter_toolbutton", PixelInverterTool, 2730, Qt::BitmapCursor},
    {"invisibleinverter_toolbutton", InvisibleInverterTool, 2740, Qt::BitmapCursor},
};

TEST_F(MainForm, ToolButtonsSelectTheirToolAndCursor) {
    EXPECT_EQ(form.Document().currentTool, FreehandTool);
    EXPECT_TRUE(Find<QToolButton>("freehand_toolbutton")->isChecked());
    QWidget* bar = Find<QWidget>("tools_ToolBar");
    const QList<QToolButton*> buttons =
        bar->findChildren<QToolButton*>(QRegularExpression("_[Tt]oolbutton$"));
    ASSERT_EQ(buttons.size(), 25);
    for (const TExpectedTool& tool : Tools) {
        SCOPED_TRACE(tool.button);
        auto* button = Find<QToolButton>(tool.button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(HelpContextOf(button), tool.helpContext);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(form.Document().currentTool, tool.code);
        EXPECT_EQ(Canvas()->cursor().shape(), tool.cursor);
        int down = 0;
        for (QToolButton* other : buttons)
            down += other->isChecked();
        EXPECT_EQ(down, 1);
    }
}

TEST_F(MainForm, ToolHintsAreTooltipsAndStatusTips) {
    const std::pair<const char*, const char*> hints[] = {
        {"pixelinverter_toolbutton", "enables the pixels inverter (8x8 pixels)"},
        {"fill_toolbutton", "fills the selected area with pixels and/or attributes"},
        {"openfile_button", "opens another file"},
        {"internalpaste_button", "pastes from TES image clipboard"},
        {"disableselection_button", "disables the selection and accepts inserted objects"},
        {"contexthelpbutton", "click on something to get context help"},
        {"flipverticalattr_button", "flips the colour attributes of the selection vertically"}};
    for (const auto& [name, hint] : hints) {
        auto* button = Find<QToolButton>(name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(hint)) << name;
        const QString statusTip =
            button->defaultAction() ? button->defaultAction()->statusTip() : button->statusTip();
        EXPECT_EQ(statusTip, QString::fromUtf8(hint)) << name;
    }
}

TEST_F(MainForm, InvertersSnapToWholeCells) {
    form.SetRaster(3);
    QTest::mouseClick(Find<QToolButton>("attrinverter_toolbutton"), Qt::LeftButton);
    EXPECT_EQ(form.GetRaster(), 8);
    QTest::mouseClick(Find<QToolButton>("line_toolbutton"), Qt::LeftButton);
    EXPECT_EQ(form.GetRaster(), 3);
}

TEST_F(MainForm, FileStateReachesTheFileNameLineAndPanels) {
    Show();
    auto* line = Find<QLabel>("filename_Label");
    EXPECT_EQ(line->text(), QStringLiteral("[<noname>]"));
    EXPECT_EQ(form.StatusPanelText(2), QStringLiteral("idle"));
    EXPECT_EQ(form.StatusPanelText(3), QString());
    EXPECT_EQ(form.StatusPanelText(4), QStringLiteral("*.scr-file"));

    TDocument& document = form.Document();
    document.SetCurrentFileName("/home/zx/manic.tap");
    document.SetModified(true);
    document.file.tapeMode = true;
    document.SetCurrentFileType(".tap");
    EXPECT_EQ(line->text(), QStringLiteral("[/home/zx/manic.tap]"));
    EXPECT_EQ(form.StatusPanelText(3), QStringLiteral("modified"));
    EXPECT_EQ(form.StatusPanelText(4), QStringLiteral("*.tap-file"));
    auto* showFile = Find<QToolButton>("showfilebutton");
    QApplication::processEvents(); // the tool bar lays its buttons out later
    EXPECT_TRUE(showFile->isVisible());

    document.file.tapeMode = false;
    document.SetModified(false);
    QApplication::processEvents();
    EXPECT_EQ(form.StatusPanelText(3), QString());
    EXPECT_FALSE(showFile->isVisible());
}

TEST_F(MainForm, FloatingOverlayGetsTheSizeAllCursor) {
    Show();
    form.overFloatingOverlay = [](TPoint p) { return p.x < 100; };
    QTest::mouseMove(Canvas(), QPoint(50, 50));
    EXPECT_EQ(Canvas()->cursor().shape(), Qt::SizeAllCursor);
    QTest::mouseMove(Canvas(), QPoint(150, 50));
    EXPECT_EQ(Canvas()->cursor().shape(), Qt::BitmapCursor) << "the freehand pen";
}

TEST_F(MainForm, DrawingPanelAsksTheTool) {
    Show();
    bool collecting = true;
    form.toolHasPoints = [&] { return collecting; };
    QTest::mouseMove(Canvas(), QPoint(5, 5));
    EXPECT_EQ(form.StatusPanelText(2), QStringLiteral("drawing"));
    collecting = false;
    QTest::mouseMove(Canvas(), QPoint(6, 5));
    EXPECT_EQ(form.StatusPanelText(2), QStringLiteral("idle"));
}

TEST_F(MainForm, KeyPressHighlightsThatCharacter) {
    Show();
    QTest::keyClick(Find<QScrollArea>("screens_ScrollBox"), 'A');
    EXPECT_EQ(form.Document().display.highlightedCharacter, 'A');
}

TEST_F(MainForm, FlashTimerRunsAtItsInterval) {
    auto* timer = Find<QTimer>("flash_Timer");
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 312);
}

TEST_F(MainForm, CloseQueryDecidesAndExitClosesTheWindow) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    int closings = 0;
    QObject::connect(&form, &Tmainform::Closing, [&] { ++closings; });
    bool allow = false;
    form.closeQuery = [&] { return allow; };
    Find<QAction>("Menu_Exit")->trigger();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(closings, 0);
    allow = true;
    Find<QAction>("Menu_Exit")->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(closings, 1);
}

TEST_F(MainForm, HelpContextAtFindsTheButtonUnderThePoint) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* line = Find<QToolButton>("line_toolbutton");
    const QPoint centre = line->mapToGlobal(line->rect().center());
    EXPECT_EQ(HelpContextAt(&form, centre), 2540);
    auto* help = Find<QToolButton>("contexthelpbutton");
    EXPECT_TRUE(help->isEnabled());
    EXPECT_EQ(HelpContextAt(&form, help->mapToGlobal(help->rect().center())), 2750);
}

TEST(MainFormStart, KeepsTheCommandLineFileForTheOpenFlow) {
    SetProgramArguments({"\"/pictures/jet set.scr\"", "/WRITEPROTECTION=ON"});
    Tmainform form;
    SetProgramArguments({});
    EXPECT_EQ(form.CommandLineFile(), "/pictures/jet set.scr");
    EXPECT_EQ(form.Document().file.name, "") << "nothing is opened by the window itself";
}

TEST_F(MainForm, TitleStripesSitInTheMenuBarCorner) {
    Show();
    QWidget* stripes = form.menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(stripes, nullptr);
    ASSERT_GT(stripes->height() - 4, 3) << "tall enough to draw";
    const QImage picture = stripes->grab().toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y) & 0xffffff);
    for (QRgb band : {0xff0000u, 0xffff00u, 0x00ff00u, 0x00ffffu})
        EXPECT_TRUE(colours.count(band)) << std::hex << band;
}

TEST(AboutForm, CaptionPictureAndVersion) {
    Taboutform about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Tessera ..."));
    auto* picture = about.findChild<QLabel*>(QStringLiteral("about_Image"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixmap().size(), QSize(512, 128));
    auto* version = about.findChild<QLabel*>(QStringLiteral("version_Label"));
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(version->text().startsWith(QStringLiteral("version ")));
    EXPECT_EQ(version->font().pixelSize(), 21);
    about.show();
    EXPECT_EQ(about.minimumSize(), about.maximumSize()) << "fixed size";
}

} // namespace
} // namespace tessera
