#include "spectrum/ui/file_list_form.h"

#include "common/ui/tool_window.h"
#include "spectrum/ui/block_icons.h"
#include "spectrum/ui/block_table_model.h"
#include "spectrum/ui/load_progress.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QProgressBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tessera {

Tfilelistform::Tfilelistform(TDialogs& dialogs, QWidget* parent)
    : QWidget(parent, ToolWindowFlags), session_(dialogs) {
    setObjectName("filelistform");
    setWindowTitle("File blocks...");
    TSpectrumFile& file = session_.File();
    model_ = new TBlockTableModel(file, this);
    model_->SetCompatibleTest([this](int row) { return session_.IsCompatible(row); });
    file.AttachListView(model_);
    file.OnChange = [this](TSpectrumFile&) { RefreshCount(); };
    session_.OnEditedIndexChanged = [this](int index) { EditedIndexChanged(index); };
    BuildControls();
    UpdateButtons();
}

Tfilelistform::~Tfilelistform() {
    session_.OnEditedIndexChanged = nullptr;
    session_.File().OnChange = nullptr;
    session_.File().AttachListView(nullptr);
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
    toolBar_->addSeparator();
    replayButton_ = AddToolButton("replaybutton",
                                  "Replay loading: plays the tape's loading on the picture",
                                  int(TToolIcon::Replay));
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
    // CRCs never show elided: a six-digit block number (long tapes) beside its icon, a
    // header's type with a full ten-letter name, a CRC of eight hex digits.
    const int minimum[TBlockTableModel::ColumnCount] = {50, 150, 150, 60, 60, 50, 60, 50, 50};
    const char* const widest[TBlockTableModel::ColumnCount] = {
        "000000", "BYTES \"screen0123\" SCREEN$", "", "000000", "00000", "", "", "DDDDDDDD",
        "00000"};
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
    connect(deleteButton_, &QToolButton::clicked, this, [this] { session_.DeleteSelected(); });
    connect(moveDownButton_, &QToolButton::clicked, this, [this] { session_.MoveEditedDown(); });
    connect(moveUpButton_, &QToolButton::clicked, this, [this] { session_.MoveEditedUp(); });
    connect(replayButton_, &QToolButton::clicked, this, &Tfilelistform::ReplayRequested);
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
    onClosed_ = std::move(host.onClosed);
    session_.Configure(flags, std::move(host));
    const bool screens = flags & ScreenTools;
    const bool programs = flags & ProgramTools;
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

void Tfilelistform::RefreshCount() {
    model_->SetItemCount(session_.File().BlockCount());
    model_->Refresh();
    UpdateButtons();
}

void Tfilelistform::UpdateButtons() {
    moveUpButton_->setEnabled(session_.CanMoveUp());
    moveDownButton_->setEnabled(session_.CanMoveDown());
    deleteButton_->setEnabled(session_.CanDelete());
    replayButton_->setEnabled(session_.File().BlockCount() > 0);
}

void Tfilelistform::EditedIndexChanged(int index) {
    model_->SetEditedIndex(index);
    fileListView_->viewport()->update();
    UpdateButtons();
}

// ---- loading ----

TLoadResult Tfilelistform::OpenFile(const std::string& fileName, TFailedLoad failed) {
    return RunLoad(fileName,
                   [&](TProgress* progress) { return session_.Open(fileName, failed, progress); });
}

bool Tfilelistform::LoadFile(std::span<const uint8_t> bytes, int64_t fileSize,
                             const std::string& fileName) {
    return RunLoad(fileName, [&](TProgress* progress) {
               return session_.Load(bytes, fileSize, fileName, TFailedLoad::EmptiesList, progress);
           }) == TLoadResult::Loaded;
}

// The bar shows while a file loads. A long load shows a dialog with a Cancel button too, over
// the window this list shows in (the editor, where the list is one of its panels) or, when
// that is hidden (a tape opened from the editor), over the editor.
TLoadResult Tfilelistform::RunLoad(const std::string& fileName,
                                   const std::function<TLoadResult(TProgress*)>& load) {
    progressBar_->show();
    TLoadProgress progress(progressBar_, TProgressPacer(progressTiming_));
    QWidget* over = window();
    if (!over->isVisible() && over->parentWidget())
        over = over->parentWidget()->window();
    progress.ShowDialogWhenLong(over, TLoadProgress::LoadingLabel(fileName));
    const TLoadResult result = load(&progress);
    progressBar_->hide();
    return result;
}

// ---- handlers ----

void Tfilelistform::fileListViewClick() {
    const int index = session_.SelectedIndex();
    if (index >= 0)
        session_.SelectItem(index);
}

void Tfilelistform::createscreensheaderbuttonClick() {
    session_.AddHeaderAndBlock(TBlockFamily::Screen, {.askHeaderName = true, .markModified = true});
}

void Tfilelistform::createscreensblockbuttonClick() {
    session_.AddHeaderAndBlock(TBlockFamily::Screen, {.addEmptyBlock = true, .markModified = true});
    session_.SelectItem(session_.File().BlockCount() - 1);
}

void Tfilelistform::createprogramheaderbuttonClick() {
    session_.AddHeaderAndBlock(TBlockFamily::Program,
                               {.askHeaderName = true, .markModified = true});
}

void Tfilelistform::createprogramblockbuttonClick() {
    session_.AddHeaderAndBlock(TBlockFamily::Program,
                               {.addEmptyBlock = true, .markModified = true});
    session_.SelectItem(session_.File().BlockCount() - 1);
}

void Tfilelistform::closeEvent(QCloseEvent* event) {
    if (onClosed_)
        onClosed_();
    event->accept();
}

} // namespace tessera
