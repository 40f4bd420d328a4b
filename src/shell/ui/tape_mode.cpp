#include "shell/ui/tape_mode.h"

#include "common/side_files.h"
#include "common/ui/help_context.h"
#include "common/ui/tool_window.h"
#include "model/picture.h"
#include "shell/ui/main_form.h"
#include "spectrum/ui/file_list_form.h"
#include "spectrum/ui/replay_panel.h"
#include "tools/raster_font.h"

#include <QEvent>
#include <QToolButton>
#include <QWidget>
#include <array>

namespace tessera {

// The main window's current dialogs, looked up at every question (tests swap them).
class TTapeMode::TMainFormDialogs : public TDialogs {
public:
    explicit TMainFormDialogs(editor::Tmainform& form) : form_(form) {}
    void ShowMessage(const std::string& text) override { form_.Dialogs().ShowMessage(text); }
    TAnswer Ask(const std::string& text, bool withCancel) override {
        return form_.Dialogs().Ask(text, withCancel);
    }
    bool InputQuery(const std::string& caption, const std::string& prompt,
                    std::string& value) override {
        return form_.Dialogs().InputQuery(caption, prompt, value);
    }
    bool ChooseFileToOpen(const std::string& filter, int& filterIndex,
                          std::string& fileName) override {
        return form_.Dialogs().ChooseFileToOpen(filter, filterIndex, fileName);
    }
    bool ChooseFileToSave(const std::string& filter, int& filterIndex,
                          std::string& fileName) override {
        return form_.Dialogs().ChooseFileToSave(filter, filterIndex, fileName);
    }

private:
    editor::Tmainform& form_;
};

namespace {

const int FileListHelpContext = 100;

// The blocks the editor shows: 6912-byte display images, whatever the block's kind.
bool IsEditableBlock(int, const std::vector<uint8_t>* data, int length) {
    return data && length == static_cast<int>(ScreenImageSize) && data->size() == ScreenImageSize;
}

bool IsScreen(const TSpectrumPicture& picture) {
    return picture.Width() == ScreenWidth && picture.Height() == ScreenHeight;
}

} // namespace

TTapeMode::TTapeMode(editor::Tmainform& form)
    : QObject(&form), form_(form), dialogs_(std::make_unique<TMainFormDialogs>(form)) {
    fileList_ = new Tfilelistform(*dialogs_, &form);
    SetHelpContext(fileList_, FileListHelpContext);
    showFileButton_ = form.ShowFileButton();
    ConfigureFileList();
    SetTapeHooks();
    connect(showFileButton_, &QToolButton::toggled, this, &TTapeMode::showfilebuttonClick);
    connect(&form, &editor::Tmainform::TapeModeChanged, this, &TTapeMode::TapeModeChanged);
    connect(&form, &editor::Tmainform::Closing, fileList_, &QWidget::close);
    connect(fileList_, &Tfilelistform::ReplayRequested, this, &TTapeMode::ShowReplay);
}

TTapeMode::~TTapeMode() = default;

void TTapeMode::ConfigureFileList() {
    TDocument& document = form_.Document();
    TFileListHost host;
    host.canStoreBack = [&document] { return IsScreen(document.Picture()); };
    host.isCompatible = IsEditableBlock;
    host.getEditedData = [&document] {
        std::array<uint8_t, ScreenImageSize> image{};
        EncodeScreen6912(document.Picture().Pixels, document.Picture().Attributes, image);
        return std::vector<uint8_t>(image.begin(), image.end());
    };
    host.loadIntoEditor = [&document](const std::vector<uint8_t>& bytes) {
        TSpectrumPicture loaded;
        if (!DecodeScreen6912(bytes, loaded))
            return false;
        document.ReplacePicture(std::move(loaded));
        return true;
    };
    host.onClosed = [this] { showFileButton_->setChecked(false); };
    host.setHostModified = [&document](bool modified) { document.SetModified(modified); };
    fileList_->Configure(ScreenTools, std::move(host));
}

void TTapeMode::SetTapeHooks() {
    TTapeHooks hooks;
    hooks.load = [this](const std::string& fileName) { return LoadTape(fileName); };
    hooks.save = [this](const std::string& fileName) { return fileList_->SaveFile(fileName); };
    hooks.snapshotSaved = [this] { fileList_->Session().StoreEditedBlock(); };
    // A new tape: a SCREEN$ header named by the user and an empty screen, which is edited.
    hooks.startNew = [this] {
        fileList_->Session().AddHeaderAndBlock(
            TBlockFamily::Screen,
            {.clearList = true, .askHeaderName = true, .addEmptyBlock = true});
    };
    form_.FileFlows().SetTapeHooks(std::move(hooks));
}

bool TTapeMode::LoadTape(const std::string& fileName) {
    StopReplay(); // the replay was of the tape being replaced
    // The tape being edited stays when a file cannot be read or the user declines the empty
    // block it lacks.
    switch (fileList_->OpenFile(fileName, TFailedLoad::KeepsList)) {
    case TLoadResult::Loaded:
        showFileButton_->setChecked(true); // the list of the file just opened is shown
        return true;
    case TLoadResult::Unreadable:
        dialogs_->ShowMessage("Cannot read " + fileName + ": " + fileList_->LastError() + ".");
        return false;
    case TLoadResult::NothingEditable:
        return false;
    case TLoadResult::Cancelled:
        form_.ShowLoadCancelled();
        return false;
    }
    return false;
}

void TTapeMode::TapeModeChanged(bool on) {
    if (!on)
        StopReplay();
    showFileButton_->setEnabled(on);
    showFileButton_->setChecked(on);
}

// The replay covers the picture and its file name and follows their size; the picture itself
// stays as it is.
void TTapeMode::ShowReplay() {
    StopReplay();
    QWidget* centre = form_.centralWidget();
    auto* panel = new TReplayPanel(
        fileList_->File(), LoadFontFile(SideFilePath(DefaultFontFileName(FontSlot8x8))), centre);
    std::string reason;
    if (!panel->Start(reason)) {
        delete panel;
        dialogs_->ShowMessage("The tape cannot be replayed: " + reason + ".");
        return;
    }
    replay_ = panel;
    connect(panel, &TReplayPanel::Stopped, this, &TTapeMode::StopReplay);
    centre->installEventFilter(this);
    panel->setGeometry(centre->rect());
    panel->show();
    panel->raise();
    panel->setFocus();
}

void TTapeMode::StopReplay() {
    if (!replay_)
        return;
    replay_->parentWidget()->removeEventFilter(this);
    replay_->hide();
    replay_->deleteLater();
    replay_ = nullptr;
}

bool TTapeMode::eventFilter(QObject* watched, QEvent* event) {
    // The panel's own parent, not the window: this also sees the events of a window being
    // destroyed, whose main-window part is gone by then.
    QWidget* host = replay_ ? replay_->parentWidget() : nullptr;
    if (host && watched == host && event->type() == QEvent::Resize)
        replay_->setGeometry(host->rect());
    return QObject::eventFilter(watched, event);
}

void TTapeMode::showfilebuttonClick(bool down) {
    if (!down) {
        fileList_->hide();
        return;
    }
    ShowBeside(fileList_, nullptr);
}

} // namespace tessera
