// Every window and dialog of the editor as a user sees it: shown at its real size, each visible
// control inside the window with a size, each button with a picture or a text, no caption or
// label cut; tool windows open next to their button, and modal dialogs open above them.
#include "../scripted_dialogs.h"
#include "common/korvane.h"
#include "common/ui/tool_panel.h"
#include "dark_palette.h"
#include "pictures/ui/import_picture_form.h"
#include "pictures/ui/save_options_form.h"
#include "pictures/ui/ulaplus_palette_form.h"
#include "shell/ui/about_form.h"
#include "shell/ui/help_window.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_picture_files.h"
#include "shell/ui/main_text_tools.h"
#include "shell/ui/new_file_form.h"
#include "shell/ui/options_form.h"
#include "shell/ui/qt_dialogs.h"
#include "spectrum/ui/file_list_form.h"
#include "tools/ui/edit_text_form.h"
#include "tools/ui/overlay_picture_form.h"
#include "tools/ui/pattern_edit_form.h"
#include "tools/ui/sinclair_font_tool_form.h"
#include "tools/ui/tool_form.h"
#include "visible_layout.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QStatusTipEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace tessera;
using tessera::editor::Tmainform;
using namespace tessera::test;

namespace {

// Runs check on the modal window that opens while open() runs, then closes it, so the modal
// loop returns. Fails when no modal window opened.
void InspectModal(const std::function<void()>& open, const std::function<void(QWidget&)>& check) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll.stop();
        seen = true;
        check(*modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    poll.start();
    open();
    EXPECT_TRUE(seen) << "no modal window opened";
}

// name: the screenshot's name; the window's objectName when empty.
void ExpectUsable(QWidget& window, QString name = {}) {
    if (name.isEmpty())
        name = window.objectName();
    const std::vector<std::string> faults = LayoutFaults(&window);
    EXPECT_TRUE(faults.empty()) << name.toStdString() << FaultText(faults);
    SaveScreen(&window, name);
}

void ShowAndCheck(QWidget& window, const QString& name = {}) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ExpectUsable(window, name);
    window.hide();
}

// The gap between two rectangles; 0 when they touch or overlap.
int Gap(const QRect& a, const QRect& b) {
    const int dx = std::max({0, a.left() - b.right(), b.left() - a.right()});
    const int dy = std::max({0, a.top() - b.bottom(), b.top() - a.bottom()});
    return std::max(dx, dy);
}

class VisibleWindows : public ::testing::Test {
protected:
    VisibleWindows() {
        form.TextTools().editWindowsText = [] { return false; };
        form.SetDialogs(&dialogs);
    }
    void SetUp() override {
        // On the screen, as the window manager would keep it (the offscreen screen is small).
        const QRect screen = form.screen()->availableGeometry();
        form.resize(form.size().boundedTo(screen.size()));
        form.move(screen.topLeft());
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    template <typename T> T* Find(const char* name = nullptr) {
        T* child = name ? form.findChild<T*>(QString::fromLatin1(name)) : form.findChild<T*>();
        EXPECT_NE(child, nullptr) << (name ? name : "");
        return child;
    }
    // A tool window docked in the main window, clear of the picture area and the tool bars.
    void ExpectBesideThePicture(QWidget* window) {
        ASSERT_NE(PanelOf(window), nullptr) << "a panel of the main window";
        EXPECT_FALSE(PanelOf(window)->isFloating());
        const QRect placed(window->mapToGlobal(QPoint(0, 0)), window->size());
        EXPECT_TRUE(form.geometry().contains(placed)) << "inside the main window";
        const auto global = [](const QWidget* w) {
            return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        };
        EXPECT_FALSE(placed.intersects(global(form.PictureArea()))) << "over the picture";
        for (const QToolBar* bar : form.findChildren<QToolBar*>())
            if (bar->isVisible() && bar->window() == &form && !window->isAncestorOf(bar))
                EXPECT_FALSE(placed.intersects(global(bar)))
                    << "over the tool bar " << bar->objectName().toStdString();
    }
    QWidget* OpenToolWindow(const char* buttonName, const char* windowName) {
        QToolButton* button = Find<QToolButton>(buttonName);
        button->click();
        auto* window = form.findChild<QWidget*>(QString::fromLatin1(windowName));
        if (window) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window)) << windowName;
        }
        return window;
    }

    TScriptedDialogs dialogs;
    Tmainform form;
};

TEST_F(VisibleWindows, MainWindowShowsEveryControl) {
    ExpectUsable(form);
}

// A tool window and the button that opens it.
struct TOpenedBy {
    const char* button;
    const char* window;
};

TEST_F(VisibleWindows, PalettesShowEveryControlBesideTheirButton) {
    const TOpenedBy cases[] = {
        {"linestyle_button", "linestyleform"},
        {"linethickness_button", "linethicknessform"},
        {"spraywidth_button", "spraysizeform"},
        {"fillstyle_button", "fillstyleform"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* window = OpenToolWindow(c.button, c.window);
        ASSERT_NE(window, nullptr);
        ExpectUsable(*window);
        const auto* button = Find<QToolButton>(c.button);
        const QRect buttonRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        const QRect screen = form.screen()->availableGeometry();
        // Beside its button; a button off the screen leaves the window on the screen.
        if (screen.contains(buttonRect)) {
            EXPECT_LE(Gap(window->frameGeometry(), buttonRect), 16)
                << "opens at " << window->x() << "," << window->y() << ", far from its button at "
                << buttonRect.x() << "," << buttonRect.y();
        } else {
            EXPECT_TRUE(screen.intersects(window->frameGeometry())) << "on the screen";
        }
        window->hide();
    }
}

// The tool windows are panels of the main window, wherever a compositor would have put a
// window of their own: inside it, and over neither the picture nor a tool bar.
TEST_F(VisibleWindows, ToolPanelsShowEveryControlBesideThePicture) {
    const TOpenedBy cases[] = {
        {"selectiontools_button", "selectiontoolsform"},
        {"rolltools_button", "rolltoolsform"},
        {"changeattributes_ToolButton", "changeattributesform"},
        {"sinclairfonttools_button", "sinclairfonttoolform"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* window = OpenToolWindow(c.button, c.window);
        ASSERT_NE(window, nullptr);
        ExpectUsable(*window);
        ExpectBesideThePicture(window);
        window->hide();
        EXPECT_FALSE(PanelOf(window)->isVisible()) << "the panel closes with its window";
    }
}

TEST_F(VisibleWindows, DialogsShowEveryControl) {
    ShowAndCheck(*form.AboutBox());
    ShowAndCheck(form.TextTools().OptionsForm());
    // As the New command shows it: every template listed.
    form.NewFileForm()->Prepare(NewFileKindSet(), true);
    ShowAndCheck(*form.NewFileForm());
    ShowAndCheck(*Find<Toverlaypictureform>());
    ShowAndCheck(form.TextTools().EditTextForm());
    Tpatterneditform patternEditor(TFillPattern{}, Find<QWidget>("fillstyleform"));
    ShowAndCheck(patternEditor);
    Tulapluspaletteform palette(dialogs, &form);
    palette.SelectEntry(19);
    ShowAndCheck(palette);
    // The help window as a user meets it: open at a topic, its text in view.
    SetProgramDir(QCoreApplication::applicationFilePath().toStdString());
    ASSERT_TRUE(ShowHelpTopic(2000));
    EXPECT_FALSE(form.HelpForm()->Browser()->toPlainText().isEmpty());
    ShowAndCheck(*form.HelpForm());

    Timportpictureform& import = form.PictureFiles().ImportForm();
    // A colour gradient, so the previews show what the conversion makes of shades.
    TColourImage photo(320, 200);
    for (int y = 0; y < photo.Height(); ++y)
        for (int x = 0; x < photo.Width(); ++x)
            photo.Set(x, y, Rgb(x * 255 / 319, y * 255 / 199, 128));
    import.Start(photo);
    ShowAndCheck(import);
    import.reject();

    Tsaveoptionsform& exportOptions = form.PictureFiles().SaveOptionsForm();
    exportOptions.Prepare(TImageKind::Jpeg, 256, 192);
    ShowAndCheck(exportOptions, "saveoptionsform_jpeg");
    exportOptions.Prepare(TImageKind::Png, 256, 192);
    ShowAndCheck(exportOptions, "saveoptionsform_png");
}

// The boxes of the flows: a message, a question, the tape header name and the file choosers.
TEST_F(VisibleWindows, QuestionAndInputBoxesShowEveryControl) {
    TQtDialogs boxes(&form);
    InspectModal([&] { boxes.ShowMessage("Cannot read /tmp/x.scr: wrong file size."); },
                 [](QWidget& box) { ExpectUsable(box, "message_box"); });
    InspectModal([&] { boxes.Ask("Your file has changed. Do you want to save it?", true); },
                 [](QWidget& box) { ExpectUsable(box, "question_box"); });
    std::string name;
    InspectModal(
        [&] { boxes.InputQuery("Enter TAP header name...", "Please enter header name:", name); },
        [](QWidget& box) { ExpectUsable(box, "input_box"); });
    bool withLoader = false;
    InspectModal(
        [&] {
            boxes.TapeHeaderQuery("Enter TAP header name...", "Please enter header name:", name,
                                  withLoader);
        },
        [](QWidget& box) { ExpectUsable(box, "tap_name_box"); });
    int index = 1;
    InspectModal([&] { boxes.ChooseFileToOpen("Screen files (*.scr)|*.scr", index, name); },
                 [](QWidget& box) { ExpectUsable(box, "open_dialog"); });
}

TEST_F(VisibleWindows, FileBlocksPanelShowsItsColumnsBesideThePicture) {
    // The list shares the editor's width: on the smallest common screen, 1024 x 768, every
    // column fits beside the tool columns (the offscreen screen is narrower still).
    form.resize(1024, 740);
    dialogs.inputs = {std::string("screen")};
    form.FileFlows().StartNewPicture("tap", 256, 192);
    Tfilelistform* list = form.FileListForm();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    ExpectUsable(*list);
    QTableView* view = list->ListView();
    const QHeaderView* header = view->horizontalHeader();
    int columns = 0;
    for (int c = 0; c < header->count(); ++c)
        if (!header->isSectionHidden(c))
            columns = c + 1;
    const int needed = header->sectionPosition(columns - 1) + header->sectionSize(columns - 1);
    EXPECT_LE(needed, view->viewport()->width()) << "every column is in view";
    // Numbers, CRCs and names show whole, never elided ("0...", "74CE...").
    // What the list's own delegate asks for each cell, in the view's font and style.
    const QAbstractItemModel& model = *view->model();
    QStyleOptionViewItem option;
    option.initFrom(view);
    const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize);
    option.decorationSize = QSize(icon, icon);
    for (int row = 0; row < model.rowCount(); ++row)
        for (int c = 0; c < columns; ++c) {
            const QModelIndex cell = model.index(row, c);
            const int needed = view->itemDelegateForIndex(cell)->sizeHint(option, cell).width();
            EXPECT_GE(header->sectionSize(c), needed) << cell.data().toString().toStdString();
        }
    ExpectBesideThePicture(list);
}

// A window that stays on top of everything would cover a modal box opened after it.
TEST_F(VisibleWindows, ModalBoxesOpenAboveToolWindows) {
    for (const char* button :
         {"selectiontools_button", "rolltools_button", "changeattributes_ToolButton",
          "linestyle_button", "sinclairfonttools_button"})
        Find<QToolButton>(button)->click();
    dialogs.inputs = {std::string("screen")};
    form.FileFlows().StartNewPicture("tap", 256, 192);
    TQtDialogs boxes(&form);
    InspectModal([&] { boxes.ShowMessage("Cannot read /tmp/x.tap: no blocks."); },
                 [&](QWidget& box) {
                     EXPECT_EQ(static_cast<QMessageBox&>(box).icon(), QMessageBox::Warning)
                         << "a failure is shown as a warning";
                     const bool boxOnTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
                     for (QWidget* window : QApplication::topLevelWidgets()) {
                         if (window != &box && window->isVisible()) {
                             EXPECT_TRUE(boxOnTop ||
                                         !window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                                 << window->objectName().toStdString() << " covers the box";
                         }
                     }
                     ASSERT_NE(box.windowHandle(), nullptr);
                     EXPECT_EQ(box.windowHandle()->transientParent(), form.windowHandle());
                 });
}

// Words of another platform read oddly here, and a misspelling looks unfinished.
TEST_F(VisibleWindows, NoTextSpeaksOfAnotherPlatformOrIsMisspelt) {
    QStringList texts;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        texts << window->windowTitle();
        for (QWidget* w : window->findChildren<QWidget*>()) {
            texts << w->toolTip() << w->windowTitle();
            if (auto* label = qobject_cast<QLabel*>(w))
                texts << label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                texts << button->text();
        }
        for (QAction* action : window->findChildren<QAction*>())
            texts << action->text() << action->toolTip();
    }
    for (const QString& text : texts)
        for (const char* word : {"Windows", "streching", "clockwize"})
            EXPECT_FALSE(text.contains(QLatin1String(word))) << text.toStdString();
    EXPECT_EQ(Find<QAction>("externalpaste_action")->text(), "Paste &Image");
}

// Hints show as tool tips; the six panels stay in view while the mouse rests on a button.
TEST_F(VisibleWindows, HintsLeaveTheStatusPanelsInView) {
    const QString position = form.StatusPanelText(2);
    QStatusTipEvent hint(QStringLiteral("opens another file"));
    QApplication::sendEvent(Find<QToolButton>("openfile_button"), &hint);
    for (int i = 0; i < Tmainform::StatusPanelCount; ++i)
        EXPECT_TRUE(Find<QLabel>(QStringLiteral("statuspanel%1").arg(i).toLatin1())->isVisible())
            << i;
    EXPECT_EQ(form.StatusPanelText(2), position);
}

// The chosen ink and paper stand out from the other swatches.
TEST_F(VisibleWindows, ChosenSwatchesAreMarked) {
    auto* grid = Find<QWidget>("SpectrumColourGrid1");
    for (const char* name : {"ink2button", "paper5button"}) {
        auto* swatch = grid->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(swatch, nullptr);
        const QIcon icon = swatch->icon();
        EXPECT_NE(icon.pixmap(swatch->iconSize(), QIcon::Normal, QIcon::On).toImage(),
                  icon.pixmap(swatch->iconSize(), QIcon::Normal, QIcon::Off).toImage())
            << name;
    }
}

} // namespace

namespace {

// The pixels of a picture that a user can tell from the background: opaque and clearly lighter
// or darker than it.
int StandingOut(const QIcon& icon, QSize size, const QColor& background) {
    const QImage image = icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    const int ground = qGray(background.rgb());
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count += qAlpha(pixel) > 160 && std::abs(qGray(pixel) - ground) >= 48;
        }
    return count;
}

} // namespace

// A dark colour scheme must not swallow the outlined pictures (shapes, lines, line styles).
// Colour swatches show their colour and palette entries what the tool draws, on their own
// paper; Qt's own overflow buttons are not ours.
TEST(ColourSchemes, EveryButtonPictureStandsOutOnLightAndDarkPalettes) {
    const QPalette saved = QApplication::palette();
    for (const QPalette& palette : {QPalette(QColor(0xef, 0xef, 0xef)), DarkPalette()}) {
        QApplication::setPalette(palette);
        Tmainform form;
        const QColor background = palette.color(QPalette::Window);
        int checked = 0;
        for (QToolButton* button : form.findChildren<QToolButton*>()) {
            const QString name = button->objectName();
            if (button->icon().isNull() || name.startsWith("qt_") || name.startsWith("ink") ||
                name.startsWith("paper") || qobject_cast<Ttoolform*>(button->parentWidget()))
                continue;
            ++checked;
            EXPECT_GE(StandingOut(button->icon(), button->iconSize(), background), 12)
                << button->objectName().toStdString() << " on " << background.name().toStdString();
        }
        EXPECT_GT(checked, 40) << "the tool bars' and tool windows' buttons";
    }
    QApplication::setPalette(saved);
}
