// The main window's help: its help window, F1 and the context-help button.
#include "common/ui/help_context.h"
#include "model/ui/spectrum_bright_flash.h"
#include "model/ui/spectrum_colour_grid.h"
#include "shell/ui/help_events.h"
#include "shell/ui/help_window.h"
#include "shell/ui/main_form.h"

#include <QLabel>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolButton>

namespace tessera::editor {

namespace {

// The topic of the main window as a whole, for places without a number of their own, and
// those of its parts that are no commands.
constexpr int MainWindowHelpContext = 1000;
constexpr int PictureAreaHelpContext = 1010;
constexpr int FileNameLineHelpContext = 1020;
constexpr int StatusBarHelpContext = 1030;
constexpr int ColourGridHelpContext = 460;
constexpr int BrightHelpContext = 2220;
constexpr int FlashHelpContext = 2230;

} // namespace

void Tmainform::CreateHelp() {
    SetHelpContext(this, MainWindowHelpContext);
    SetHelpContext(scrollBox_, PictureAreaHelpContext);
    SetHelpContext(fileNameLine_, FileNameLineHelpContext);
    SetHelpContext(statusBar(), StatusBarHelpContext);
    SetHelpContext(drawingControls_.grid, ColourGridHelpContext);
    SetHelpContext(drawingControls_.bright, BrightHelpContext);
    SetHelpContext(drawingControls_.flash, FlashHelpContext);
    helpForm_ = new Thelpform(this);
    SetApplicationHelp(helpForm_);
    helpEvents_ = new THelpEvents(this);
    helpEvents_->onModeEnded = [this] { contextHelpButton_->setChecked(false); };
}

void Tmainform::Menu_HelpContentsClick() {
    if (!helpEvents_->showTopic(MainWindowHelpContext))
        dialogs_->ShowMessage("The help file " + HelpFilePath().toStdString() + " cannot be read.");
}

void Tmainform::contexthelpbuttonClick() {
    helpEvents_->SetContextHelpMode(contextHelpButton_->isChecked());
}

} // namespace tessera::editor
