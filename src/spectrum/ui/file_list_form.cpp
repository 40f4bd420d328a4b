#include "spectrum/ui/file_list_form.h"

#include "common/ui/tool_window.h"
#include "spectrum/file_loader.h"
#include "spectrum/tape_block.h"
#include "spectrum/tape_save.h"
#include "spectrum/ui/block_icons.h"
#include "spectrum/ui/block_table_model.h"

#include "common/file_io.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QProgressBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tessera {

namespace {

// The window's progress bar as the loaders see it.
class TBarProgress : public TProgress {
public:
    explicit TBarProgress(QProgressBar* bar) : bar_(bar) { sincePaint_.start(); }
    void SetMaximum(int64_t maximum) override {
        scale_ = maximum > INT32_MAX ? maximum / INT32_MAX + 1 : 1;
        bar_->setMaximum(static_cast<int>(maximum / scale_));
    }
    // The window is busy while a file loads: the bar paints itself now and then so that a
    // long load shows it moving.
    void SetPosition(int64_t position) override {
        bar_->setValue(static_cast<int>(position / scale_));
        if (sincePaint_.elapsed() >= PaintIntervalMs) {
            bar_->repaint();
            sincePaint_.restart();
        }
    }

private:
    static constexpr int PaintIntervalMs = 50;
    QProgressBar* bar_;
    int64_t scale_ = 1;
    QElapsedTimer sincePaint_;
};

} // namespace

Tfilelistform::Tfilelistform(TDialogs& dialogs, QWidget* parent)
    : QWidget(parent, ToolWindowFlags), dialogs_(dialogs),
      file_(std::make_unique<TSpectrumFile>()) {
    setObjectName("filelistform");
    setWindowTitle("File blocks...");
    model_ = new TBlockTableModel(*file_, this);
    model_->SetCompatibleTest([this](int row) { return IsCompatible(row); });
    file_->AttachListView(model_);
    file_->OnChange = [this](TSpectrumFile&) { RefreshCount(); };
    BuildControls();
    UpdateButtons();
}

Tfilelistform::~Tfilelistform() {
    file_->OnChange = nullptr;
    file_->AttachListView(nullptr);
}

void Tfilelistform::BuildControls() {
    auto* filepanel = new QWidget(this);
    filepanel->setObjectName("filepanel");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(filepanel);
    auto* layout = new QVBoxLayout(filepanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    toolBar_ = new QToolBar(filepanel);
    toolBar_->setObjectName("ToolBar1");
    toolBar_->setIconSize(QSize(24, 24));
    programHeaderButton_ = AddToolButton("createprogramheaderbutton",
                                         "adds a new program header at the end of the list",
                                         int(TToolIcon::ProgramHeader));
    screenHeaderButton_ = AddToolButton("createscreensheaderbutton",
                                        "adds a new SCREEN$ header at the end of the list",
                                        int(TToolIcon::ScreenHeader));
    programBlockButton_ = AddToolButton(
        "createprogramblockbutton", "adds a new, empty program datablock at the end of the list",
        int(TToolIcon::ProgramBlock));
    variablesBlockButton_ =
        AddToolButton("createvariablesblockbutton",
                      "adds a new, empty variables datablock at the end of the list",
                      int(TToolIcon::VariablesBlock));
    screenBlockButton_ = AddToolButton("createscreensblockbutton",
                                       "adds a new, empty SCREEN$ datablock at the end of the list",
                                       int(TToolIcon::ScreenBlock));
    toolBar_->addSeparator();
    deleteButton_ =
        AddToolButton("deletebutton", "deletes the selected datablock", int(TToolIcon::Delete));
    moveDownButton_ = AddToolButton("movedownbutton", "moves the current selection down",
                                    int(TToolIcon::MoveDown));
    moveUpButton_ =
        AddToolButton("moveupbutton", "moves the current selection up", int(TToolIcon::MoveUp));
    layout->addWidget(toolBar_);

    fileListView_ = new QTableView(filepanel);
    fileListView_->setObjectName("fileListView");
    fileListView_->setModel(model_);
    model_->SetSelectionModel(fileListView_->selectionModel());
    fileListView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    fileListView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fileListView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fileListView_->verticalHeader()->hide();
    fileListView_->verticalHeader()->setDefaultSectionSize(18);
    fileListView_->setShowGrid(false);
    fileListView_->setWordWrap(false);
    // Each column is as wide as its usual widest contents in the list's font, so numbers and
    // CRCs never show elided: a block number beside its icon, a header's type with a full
    // ten-letter name, a CRC of eight hex digits.
    const int minimum[TBlockTableModel::ColumnCount] = {50, 150, 150, 60, 60, 50, 60, 50, 50};
    const char* const widest[TBlockTableModel::ColumnCount] = {
        "0000", "BYTES \"screen0123\" SCREEN$", "", "000000", "00000", "", "", "DDDDDDDD", "00000"};
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize) + 2 * margins;
    int listWidth = 2 * fileListView_->frameWidth() +
                    fileListView_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < TBlockTableModel::ColumnCount; ++c) {
        const int contents = fileListView_->fontMetrics().horizontalAdvance(widest[c]) + margins +
                             (c == 0 ? icon : 0);
        const int width = std::max(minimum[c], contents);
        fileListView_->setColumnWidth(c, width);
        listWidth += width;
    }
    // The window opens wide enough for every column.
    resize(listWidth, 421);
    layout->addWidget(fileListView_, 1);
    connect(fileListView_, &QTableView::clicked, this, [this] { fileListViewClick(); });
    connect(fileListView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateButtons(); });
    connect(model_, &TBlockTableModel::RowShown, this,
            [this](int row) { fileListView_->scrollTo(model_->index(row, 0)); });

    progressBar_ = new QProgressBar(filepanel);
    progressBar_->setObjectName("filelist_Progressbar");
    progressBar_->hide();
    layout->addWidget(progressBar_);

    connect(screenHeaderButton_, &QToolButton::clicked, this,
            [this] { createscreensheaderbuttonClick(); });
    connect(screenBlockButton_, &QToolButton::clicked, this,
            [this] { createscreensblockbuttonClick(); });
    connect(programHeaderButton_, &QToolButton::clicked, this,
            [this] { createprogramheaderbuttonClick(); });
    connect(programBlockButton_, &QToolButton::clicked, this,
            [this] { createprogramblockbuttonClick(); });
    connect(deleteButton_, &QToolButton::clicked, this, [this] { deletebuttonClick(); });
    connect(moveDownButton_, &QToolButton::clicked, this, [this] { movedownbuttonClick(); });
    connect(moveUpButton_, &QToolButton::clicked, this, [this] { moveupbuttonClick(); });
}

QToolButton* Tfilelistform::AddToolButton(const char* name, const char* hint, int icon) {
    auto* button = new QToolButton(toolBar_);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(ToolIcon(static_cast<TToolIcon>(icon)));
    button->setAutoRaise(true);
    toolBar_->addWidget(button);
    return button;
}

void Tfilelistform::Configure(int flags, TFileListHost host) {
    flags_ = flags;
    host_ = std::move(host);
    const bool screens = flags & ScreenToolsFlag;
    const bool programs = flags & ProgramToolsFlag;
    // Hiding a tool bar widget goes through its action.
    auto show = [this](QToolButton* button, bool visible) {
        for (QAction* action : toolBar_->actions())
            if (toolBar_->widgetForAction(action) == button)
                action->setVisible(visible);
    };
    show(screenHeaderButton_, screens);
    show(screenBlockButton_, screens);
    show(programHeaderButton_, programs);
    show(programBlockButton_, programs);
    show(variablesBlockButton_, false); // it has nothing to do
    model_->Refresh();
}

// ---- state ----

bool Tfilelistform::IsCompatible(int index) const {
    return host_.isCompatible && index >= 0 && index < file_->BlockCount() &&
           host_.isCompatible(file_->GetBlockKind(index), file_->GetBlockData(index),
                              file_->GetBlockLength(index));
}

int Tfilelistform::FindFirstCompatible() const {
    for (int i = 0; i < file_->BlockCount(); ++i)
        if (IsCompatible(i))
            return i;
    return -1;
}

int Tfilelistform::SelectedIndex() const {
    return model_->FirstSelected();
}

void Tfilelistform::SetEditedIndex(int index) {
    editedIndex_ = index;
    model_->SetEditedIndex(index);
}

void Tfilelistform::RefreshCount() {
    model_->SetItemCount(file_->BlockCount());
    model_->Refresh();
    UpdateButtons();
}

void Tfilelistform::UpdateButtons() {
    const int selected = SelectedIndex();
    const bool onEdited = selected >= 0 && selected == editedIndex_;
    moveUpButton_->setEnabled(onEdited && editedIndex_ > 0);
    moveDownButton_->setEnabled(onEdited && editedIndex_ < file_->BlockCount() - 1);
    deleteButton_->setEnabled(selected >= 0);
}

// ---- editing ----

void Tfilelistform::StoreEditedBlock() {
    const int index = editedIndex_;
    if (index < 0 || index >= file_->BlockCount() || !host_.canStoreBack || !host_.getEditedData ||
        !host_.canStoreBack() || !IsCompatible(index))
        return;
    const int formerLength = file_->GetBlockLength(index);
    std::vector<uint8_t> bytes = host_.getEditedData();
    const int newLength = static_cast<int>(bytes.size());
    file_->ReplaceBlockData(index, std::move(bytes));
    int header, program, variables;
    if (file_->GetBlockKind(index) == KindProgramData &&
        (file_->FindHeaderBefore(index, header) == KindProgram ||
         file_->FindHeaderBefore(index, header) == KindProgramLine) &&
        file_->GetProgramLengths(header, program, variables) && program == formerLength)
        file_->SetProgramLengths(header, newLength, variables);
}

bool Tfilelistform::LoadBlockIntoEditor(int index) {
    if (!IsCompatible(index) || !host_.loadIntoEditor)
        return false;
    // A block made empty (a new program block) has no data yet; the editor gets no bytes.
    static const std::vector<uint8_t> noData;
    const std::vector<uint8_t>* data = file_->GetBlockData(index);
    return host_.loadIntoEditor(data ? *data : noData);
}

void Tfilelistform::SelectBlockForEditing(int index) {
    if (index == editedIndex_)
        return;
    StoreEditedBlock();
    if (index < 0 || LoadBlockIntoEditor(index)) {
        SetEditedIndex(index);
        emit EditedBlockChanged(index);
    }
    fileListView_->viewport()->update();
}

void Tfilelistform::SelectItem(int index) {
    file_->SelectOnly(index);
    SelectBlockForEditing(index);
    UpdateButtons();
}

// ---- loading and saving ----

bool Tfilelistform::OpenFile(const std::string& fileName) {
    lastError_.clear();
    std::vector<uint8_t> bytes;
    if (fileName.empty() || !ReadWholeFile(fileName, bytes, lastError_))
        return false;
    return LoadFile(bytes, static_cast<int64_t>(bytes.size()), fileName);
}

bool Tfilelistform::LoadFile(std::span<const uint8_t> bytes, int64_t fileSize,
                             const std::string& fileName) {
    lastError_.clear();
    SelectBlockForEditing(-1);
    progressBar_->show();
    TBarProgress progress(progressBar_);
    bool result = false;
    file_->BeginUpdate();
    file_->ClearAll();
    TByteReader stream(bytes);
    int fileType;
    if (!file_->LoadFromStream(stream, fileName, &progress, 0, fileType, fileSize, &lastError_)) {
        file_->ClearAll();
    } else {
        QApplication::processEvents();
        file_->ExpandAll(true, true, true, true, fileType, &progress);
        QApplication::processEvents();
        if (FindFirstCompatible() < 0 &&
            dialogs_.Ask(NoCompatibleBlocksQuestion, true) == TAnswer::Yes) {
            if (flags_ & ProgramToolsFlag)
                AddProgramHeaderAndBlock(false, true, false, true);
            else if (flags_ & ScreenToolsFlag)
                AddScreenHeaderAndBlock(false, true, false, true);
        }
        const int first = FindFirstCompatible();
        if (first < 0) {
            lastError_ = "the file holds no block that can be edited";
            file_->ClearAll();
        } else {
            result = true;
        }
    }
    file_->EndUpdate();
    RefreshCount();
    if (result) {
        const int first = FindFirstCompatible();
        SetEditedIndex(-1);
        SelectItem(first);
    }
    progressBar_->hide();
    return result;
}

bool Tfilelistform::SaveFile(const std::string& fileName) {
    StoreEditedBlock();
    std::string error;
    const TSaveResult result = SaveTapeFile(*file_, fileName, error);
    switch (result) {
    case TSaveResult::Saved:
        return true;
    case TSaveResult::NotAllSaved:
        dialogs_.ShowMessage(NotAllSavedMessage(TapeFormatOf(fileName)));
        return true;
    case TSaveResult::BlockFailed:
        dialogs_.ShowMessage("The file could not be saved: a block could not be written.");
        return false;
    case TSaveResult::WriteFailed:
        dialogs_.ShowMessage("The file could not be saved: " + error);
        return false;
    default:
        return false;
    }
}

void Tfilelistform::AddScreenHeaderAndBlock(bool clearFirst, bool askHeader, bool markModified,
                                            bool addBlock) {
    AddHeaderAndBlock(false, clearFirst, askHeader, markModified, addBlock);
}

void Tfilelistform::AddProgramHeaderAndBlock(bool clearFirst, bool askHeader, bool markModified,
                                             bool addBlock) {
    AddHeaderAndBlock(true, clearFirst, askHeader, markModified, addBlock);
}

void Tfilelistform::AddHeaderAndBlock(bool program, bool clearFirst, bool askHeader,
                                      bool markModified, bool addBlock) {
    if (clearFirst) {
        SetEditedIndex(-1);
        file_->ClearAll();
    }
    auto modified = [&] {
        if (markModified && host_.setHostModified)
            host_.setHostModified(true);
    };
    std::string name;
    if (askHeader &&
        dialogs_.InputQuery(
            program ? "Enter program header name..." : "Enter SCREEN$ header name...",
            program ? "Please enter program header name:" : "Please enter SCREEN$ header name:",
            name) &&
        !name.empty()) {
        if (program)
            file_->AddBlockFormatted(KindProgram, {name, int64_t(0), int64_t(0)}, 0,
                                     TapeHeaderLength, MakeTapeHeader(0, name, 0, 32768, 0));
        else
            file_->AddBlockFormatted(KindScreenHeader, {name}, 0, TapeHeaderLength,
                                     MakeScreenHeader(name));
        modified();
    }
    if (addBlock) {
        if (program) {
            file_->AddBlock(KindProgramData, std::nullopt, 0, 0);
        } else {
            std::vector<uint8_t> screen(6912, 0);
            std::fill(screen.begin() + 6144, screen.end(), 56); // black ink on white paper
            file_->AddBlock(KindScreenData, std::move(screen), 6912, 0);
        }
        modified();
    }
    RefreshCount();
    SelectBlockForEditing(file_->BlockCount() - 1);
}

// ---- handlers ----

void Tfilelistform::fileListViewClick() {
    const int index = SelectedIndex();
    if (index >= 0)
        SelectItem(index);
}

void Tfilelistform::createscreensheaderbuttonClick() {
    AddScreenHeaderAndBlock(false, true, true, false);
}

void Tfilelistform::createscreensblockbuttonClick() {
    AddScreenHeaderAndBlock(false, false, true, true);
    SelectItem(file_->BlockCount() - 1);
}

void Tfilelistform::createprogramheaderbuttonClick() {
    AddProgramHeaderAndBlock(false, true, true, false);
}

void Tfilelistform::createprogramblockbuttonClick() {
    AddProgramHeaderAndBlock(false, false, true, true);
    SelectItem(file_->BlockCount() - 1);
}

void Tfilelistform::deletebuttonClick() {
    if (SelectedIndex() < 0)
        return;
    file_->CheckSelection(true, false);
    if (model_->IsSelected(editedIndex_)) {
        dialogs_.ShowMessage("Edited block cannot be deleted!");
        return;
    }
    int before = 0;
    for (int i = 0; i < editedIndex_; ++i)
        before += model_->IsSelected(i);
    {
        TUpdateBracket bracket(*file_);
        file_->DeleteSelected(true, true);
        SetEditedIndex(editedIndex_ - before);
    }
    file_->SetModified(true);
    if (host_.setHostModified)
        host_.setHostModified(true);
}

void Tfilelistform::movedownbuttonClick() {
    if (SelectedIndex() < 0 || SelectedIndex() != editedIndex_)
        return;
    int moved;
    {
        TUpdateBracket bracket(*file_);
        moved = file_->MoveSelectionDown();
    }
    SetEditedIndex(editedIndex_ + moved);
    file_->SetModified(true);
    if (host_.setHostModified)
        host_.setHostModified(true);
}

void Tfilelistform::moveupbuttonClick() {
    if (SelectedIndex() < 0 || SelectedIndex() != editedIndex_)
        return;
    int moved;
    {
        TUpdateBracket bracket(*file_);
        moved = file_->MoveSelectionUp();
    }
    SetEditedIndex(editedIndex_ - moved);
    file_->SetModified(true);
    if (host_.setHostModified)
        host_.setHostModified(true);
}

void Tfilelistform::closeEvent(QCloseEvent* event) {
    if (host_.onClosed)
        host_.onClosed();
    event->accept();
}

} // namespace tessera
