#include "shell/ui/tape_mode.h"

#include "common/ui/help_context.h"
#include "common/ui/tool_window.h"
#include "model/picture.h"
#include "model/ui/picture_canvas.h"
#include "shell/ui/main_form.h"
#include "spectrum/file_loader.h"
#include "spectrum/ui/file_list_form.h"

#include <QToolButton>
#include <QWidget>
#include <array>
#include <optional>
#include <utility>

namespace tessera {

namespace {} // namespace

// The main window's current dialogs, looked up at every question (tests swap them). A question
// may be answered beforehand, once.
class TTapeMode::TMainFormDialogs : public TDialogs {
public:
    explicit TMainFormDialogs(editor::Tmainform& form) : form_(form) {}
    // nullopt forgets an answer that no question took.
    void AnswerNextQuestion(std::optional<TAnswer> answer) { nextAnswer_ = answer; }
    void ShowMessage(const std::string& text) override { form_.Dialogs().ShowMessage(text); }
    TAnswer Ask(const std::string& text, bool withCancel) override {
        if (const std::optional<TAnswer> answer = std::exchange(nextAnswer_, std::nullopt))
            return *answer;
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
    std::optional<TAnswer> nextAnswer_;
};

namespace {

const int FileListHelpContext = 100;

// The blocks the editor shows: 6912-byte display images, whatever the block's kind.
bool IsEditableBlock(int, const std::vector<uint8_t>* data, int length) {
    return data && length == static_cast<int>(ScreenImageSize) && data->size() == ScreenImageSize;
}

bool HasEditableBlock(const TSpectrumFile& file) {
    for (int i = 0; i < file.BlockCount(); ++i)
        if (IsEditableBlock(file.GetBlockKind(i), file.GetBlockData(i), file.GetBlockLength(i)))
            return true;
    return false;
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
    fileList_->Configure(Tfilelistform::ScreenToolsFlag, std::move(host));
}

void TTapeMode::SetTapeHooks() {
    TTapeHooks hooks;
    hooks.load = [this](const std::string& fileName) { return LoadTape(fileName); };
    hooks.save = [this](const std::string& fileName) { return fileList_->SaveFile(fileName); };
    // A new tape: a SCREEN$ header named by the user and an empty screen, which is edited.
    hooks.startNew = [this] { fileList_->AddScreenHeaderAndBlock(true, true, false, true); };
    form_.FileFlows().SetTapeHooks(std::move(hooks));
}

bool TTapeMode::LoadTape(const std::string& fileName) {
    // Read it aside first: the list empties itself when its own load fails, and the tape
    // being edited must stay when a file cannot be read or the user declines the empty block.
    TSpectrumFile trial;
    int fileType = 0;
    std::string reason;
    if (!LoadSpectrumFile(fileName, trial, fileType, reason)) {
        dialogs_->ShowMessage("Cannot read " + fileName + ": " + reason + ".");
        return false;
    }
    trial.ExpandAll(true, true, true, true, fileType);
    if (!HasEditableBlock(trial)) {
        const TAnswer answer = dialogs_->Ask(Tfilelistform::NoCompatibleBlocksQuestion, true);
        if (answer != TAnswer::Yes)
            return false;
        dialogs_->AnswerNextQuestion(answer); // the list asks the same before adding the block
    }
    const bool opened = fileList_->OpenFile(fileName);
    dialogs_->AnswerNextQuestion(std::nullopt);
    if (opened) {
        showFileButton_->setChecked(true); // the list of the file just opened is shown
        return true;
    }
    if (!fileList_->LastError().empty())
        dialogs_->ShowMessage("Cannot read " + fileName + ": " + fileList_->LastError() + ".");
    return false;
}

void TTapeMode::TapeModeChanged(bool on) {
    showFileButton_->setEnabled(on);
    showFileButton_->setChecked(on);
}

void TTapeMode::PlaceFileList() {
    PlaceBesidePicture(fileList_, form_.Canvas());
}

void TTapeMode::showfilebuttonClick(bool down) {
    if (!down) {
        fileList_->hide();
        return;
    }
    if (!placed_) {
        placed_ = true;
        PlaceFileList();
    }
    fileList_->show();
    fileList_->raise();
}

} // namespace tessera
