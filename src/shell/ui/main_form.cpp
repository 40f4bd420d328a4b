#include "shell/ui/main_form.h"

#include "common/korvane.h"
#include "common/ui/control_state.h"
#include "common/ui/spin_edit.h"
#include "model/display_palette.h"
#include "model/status_text.h"
#include "model/ui/picture_canvas.h"
#include "model/ui/spectrum_colour_grid.h"
#include "model/zoom_steps.h"
#include "shell/ui/about_form.h"
#include "shell/ui/help_events.h"
#include "shell/ui/main_picture_files.h"
#include "shell/ui/main_text_tools.h"
#include "shell/ui/new_file_form.h"
#include "shell/ui/qt_dialogs.h"
#include "shell/ui/recent_files_menu.h"
#include "shell/ui/settings_store.h"
#include "shell/ui/tape_mode.h"
#include "shell/ui/title_stripes.h"
#include "shell/ui/tool_table.h"
#include "tools/ui/drawing_commands.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessera::editor {

namespace {

const int PanelWidths[Tmainform::StatusPanelCount] = {100, 100, 100, 100, 80, 50};
enum { PositionPanel, CellPanel, DrawingPanel, ModifiedPanel, FileTypePanel, CellInfoPanel };
// Long enough to be read after the dialog closes.
constexpr int LoadCancelledShownMs = 5000;

} // namespace

Tmainform::Tmainform(QWidget* parent)
    : QMainWindow(parent), ownDialogs_(std::make_unique<TQtDialogs>(this)),
      dialogs_(ownDialogs_.get()), flows_(std::make_unique<TFileFlows>(document_, *dialogs_)) {
    setObjectName(QStringLiteral("mainform"));
    // The tool bars are part of the window, not something to switch off by accident.
    setContextMenuPolicy(Qt::NoContextMenu);
    GetParameter("", commandLineFile_);

    CreateMenus();
    menuBar()->setCornerWidget(new TTitleStripes(menuBar()), Qt::TopRightCorner);
    CreateMainToolBar();
    CreateToolsToolBar();
    CreateStyleToolBar();
    CreatePictureArea();
    CreateStatusBar();
    CreateNavigation();
    CreateDrawingControls();
    CreateSelectionControls();

    textTools_ = new TMainTextTools(*this, scrollBox_);
    // The text tools' previews join the drawing tools' own.
    document_.previewPainters.Add(
        [this](TDisplayRegion& display) { textTools_->DrawPreview(display); });
    connect(this, &Tmainform::Started, textTools_, &TMainTextTools::ReadSettings);
    connect(this, &Tmainform::Started, this, &Tmainform::ShowDisplayPaletteChoice);
    connect(this, &Tmainform::Closing, textTools_, &TMainTextTools::WriteSettings);

    Action(TMenuCommand::Colours)->setChecked(document_.display.coloursOn);
    Action(TMenuCommand::ColourGrid)->setChecked(document_.display.colourGrid);
    Action(TMenuCommand::FlashingEffect)->setChecked(document_.display.flashingEffect);
    ConnectDocument();

    flashTimer_ = new QTimer(this);
    flashTimer_->setObjectName(QStringLiteral("flash_Timer"));
    flashTimer_->setInterval(FlashIntervalMs);
    connect(flashTimer_, &QTimer::timeout, this, [this] { document_.FlashTick(); });
    flashTimer_->start();

    CreateHelp();
    StartSiblingServer();
    newFileForm_ = new Tnewfileform(this);
    pictureFiles_ = new TMainPictureFiles(*this);
    tapeMode_ = new TTapeMode(*this);
    CreateTracing();
    CreateFileExtras();
    CreatePanels();
    closeQuery = [this] { return flows_->QuerySaveChanges(); };
    connect(this, &Tmainform::Started, this, [this] {
        if (!commandLineFile_.empty())
            flows_->OpenFile(commandLineFile_);
    });

    SetCurrentTool(InitialTool);
    document_.RenderPicture();
    FileStateChanged();
    resize(1000, 720);
}

void Tmainform::FitToScreenOnFirstStart() {
    const QScreen* screen = this->screen();
    if (!screen || TSettingsStore().HasSettings())
        return;
    // Nine tenths leave room for the window manager's frame and the desktop's panels.
    const QRect room = screen->availableGeometry();
    const QSize size(room.width() * 9 / 10, room.height() * 9 / 10);
    resize(size);
    move(room.center() - QPoint(size.width() / 2, size.height() / 2));
    // After the settings were read (which set the zoom they hold) and the view was laid out.
    connect(this, &Tmainform::Started, this, [this] {
        const QSize view = scrollBox_->viewport()->size();
        SetZoom(FitZoom(document_.Picture().Width(), document_.Picture().Height(), view.width(),
                        view.height()));
    });
}

Tmainform::~Tmainform() {
    // The document outlives the widgets it calls back into; silence it first.
    document_.ClearListeners();
    // Its bindings call back into the document, which dies before the child widgets do.
    delete drawingCommands_;
}

void Tmainform::SetDialogs(TDialogs* dialogs) {
    dialogs_ = dialogs ? dialogs : ownDialogs_.get();
    flows_->SetDialogs(*dialogs_);
}

void Tmainform::CreatePictureArea() {
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    scrollBox_ = new QScrollArea(centre);
    scrollBox_->setObjectName(QStringLiteral("screens_ScrollBox"));
    // QScrollArea keeps a smaller picture centred through every resize.
    scrollBox_->setAlignment(Qt::AlignCenter);
    scrollBox_->setFocusPolicy(Qt::StrongFocus);
    scrollBox_->setBackgroundRole(QPalette::Dark);
    canvas_ = new TPictureCanvas;
    scrollBox_->setWidget(canvas_);
    connect(canvas_, &TPictureCanvas::MousePressed, this,
            [this](QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers) {
                screens_PaintBoxMouseDown(p, button);
            });
    connect(canvas_, &TPictureCanvas::MouseMoved, this, &Tmainform::screens_PaintBoxMouseMove);
    connect(canvas_, &TPictureCanvas::VisibleAreaChanged, this, &Tmainform::FollowVisibleArea);
    connect(canvas_, &TPictureCanvas::MouseReleased, this, &Tmainform::screens_PaintBoxMouseUp);
    layout->addWidget(scrollBox_, 1);

    fileNameLine_ = new QLabel(centre);
    fileNameLine_->setObjectName(QStringLiteral("filename_Label"));
    fileNameLine_->setAlignment(Qt::AlignCenter);
    fileNameLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(fileNameLine_);
    setCentralWidget(centre);
}

void Tmainform::ShowLoadCancelled() {
    statusBar()->showMessage(QStringLiteral("Loading cancelled"), LoadCancelledShownMs);
}

void Tmainform::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    for (int i = 0; i < StatusPanelCount; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("statuspanel%1").arg(i));
        panel->setMinimumWidth(PanelWidths[i]);
        const bool last = i == StatusPanelCount - 1;
        if (!last)
            panel->setFixedWidth(PanelWidths[i]);
        panel->setAlignment(i < 4 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        panel->setIndent(4);
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        statusPanels_[i] = panel;
        // The last panel takes the rest of the bar, as the attribute description needs it.
        bar->addWidget(panel, last ? 1 : 0);
    }
    statusPanels_[DrawingPanel]->setText(QStringLiteral("idle"));
}

void Tmainform::ConnectDocument() {
    document_.displayChanged.Add([this] { DisplayChanged(); });
    document_.fileStateChanged.Add([this] { FileStateChanged(); });
    toolHasPoints = [this] { return !document_.toolPoints.Empty(); };
    document_.toolPoints.onChanged = [this] { RefreshDrawingPanel(); };
}

void Tmainform::FollowVisibleArea() {
    const TRect area = canvas_->VisibleArea();
    // Empty while hidden: the display keeps the part last in view rather than growing to the
    // whole picture, which a large picture could not afford.
    if (area.Width() <= 0 || area.Height() <= 0)
        return;
    const TRect rendered = document_.display.visibleArea;
    document_.display.visibleArea = area;
    // The display image is right wherever the last render converted it; only a view reaching
    // past that needs a render before it is painted.
    const bool inside = rendered.Width() > 0 && rendered.Height() > 0 &&
                        area.left >= rendered.left && area.top >= rendered.top &&
                        area.right <= rendered.right && area.bottom <= rendered.bottom;
    if (!inside)
        document_.RenderPicture();
}

void Tmainform::DisplayChanged() {
    const TSpectrumPicture& picture = document_.Picture();
    canvas_->SetDisplay(&document_.displayImage, QSize(picture.Width(), picture.Height()),
                        document_.display.zoom);
}

void Tmainform::FileStateChanged() {
    fileNameLine_->setText(QString::fromStdString(document_.FileNameLine()));
    // Task bars and window lists tell documents apart by the file's name, and a changed one
    // by the mark in place of "[*]".
    const std::string& name = document_.file.name;
    const QString shown = name.empty() ? QStringLiteral("Untitled")
                                       : QFileInfo(QString::fromStdString(name)).fileName();
    setWindowTitle(shown + QStringLiteral("[*] \u2014 ") + QLatin1String(Caption));
    setWindowModified(document_.file.modified);
    if (recentFiles_)
        recentFiles_->FileNamed(document_.file.name);
    SetStatusPanelText(ModifiedPanel,
                       document_.file.modified ? QStringLiteral("modified") : QString());
    SetStatusPanelText(FileTypePanel, QString::fromStdString(document_.FileTypeText()));
    // Cassetta's clipboard takes screens only.
    Action(TMenuCommand::SendToCassetta)->setEnabled(document_.Picture().IsScreenSize());
    Action(TMenuCommand::Save)->setEnabled(document_.file.modified);
    showFileAction_->setVisible(document_.file.tapeMode);
    if (document_.file.tapeMode != shownTapeMode_) {
        shownTapeMode_ = document_.file.tapeMode;
        emit TapeModeChanged(shownTapeMode_);
    }
}

Tfilelistform* Tmainform::FileListForm() const {
    return tapeMode_->FileListForm();
}

QString Tmainform::StatusPanelText(int panel) const {
    return panel >= 0 && panel < StatusPanelCount ? statusPanels_[panel]->text() : QString();
}

void Tmainform::SetStatusPanelText(int panel, const QString& text) {
    statusPanels_[panel]->setText(text);
}

void Tmainform::RefreshDrawingPanel() {
    const bool drawing = toolHasPoints && toolHasPoints();
    SetStatusPanelText(DrawingPanel, drawing ? QStringLiteral("drawing") : QStringLiteral("idle"));
}

// ---- files ----

void Tmainform::newfile_buttonClick() {
    flows_->NewFileCommand(*newFileForm_);
}

void Tmainform::openfile_buttonClick() {
    flows_->OpenCommand();
}

void Tmainform::savefile_buttonClick() {
    flows_->SaveCommand();
}

void Tmainform::saveasfile_buttonClick() {
    flows_->SaveAsCommand();
}

// ---- zoom and raster ----

void Tmainform::SetZoom(int n) {
    if (!IsZoomStep(n) || !document_.SetZoom(n))
        return;
    // A step past the list shows in the box without joining the list.
    zoomBox_->setPlaceholderText(QString::number(n * 100) + QStringLiteral(" %"));
    zoomBox_->setCurrentIndex(n <= MaxListZoom ? n - 1 : -1);
    ApplyZoom();
}

void Tmainform::ApplyZoom() {
    DisplayChanged();
    scrollBox_->horizontalScrollBar()->setValue(0);
    scrollBox_->verticalScrollBar()->setValue(0);
}

void Tmainform::zoom_ComboBoxChange(int index) {
    SetZoom(index + 1);
    scrollBox_->setFocus();
}

void Tmainform::SetRaster(int n) {
    if (n != GetRaster() && n >= 1 && n <= 256)
        rasterUpDown_->setValue(n);
}

void Tmainform::raster8buttonClick(bool down) {
    document_.display.raster8 = down;
    if (down)
        DisableEdit(rasterUpDown_, rasterUpDown_->Edit());
    else
        EnableEdit(rasterUpDown_, rasterUpDown_->Edit());
}

// ---- tools ----

void Tmainform::SetCurrentTool(int code) {
    const TToolButtonInfo* tool = FindTool(code);
    if (!tool)
        return;
    document_.SelectTool(code);
    if (QAbstractButton* button = toolGroup_->button(code))
        button->setChecked(true);
    canvas_->setCursor(CurrentToolCursor());
}

QCursor Tmainform::CurrentToolCursor() const {
    const TToolButtonInfo* tool = FindTool(document_.currentTool);
    return tool ? ToolCursor(tool->cursor) : QCursor(Qt::ArrowCursor);
}

void Tmainform::common_toolbuttonClick(int code) {
    SetCurrentTool(code);
    textTools_->ToolChosen(code);
}

// ---- the display switches ----

void Tmainform::Menu_ColourGridClick() {
    document_.SetColourGrid(Action(TMenuCommand::ColourGrid)->isChecked());
}

void Tmainform::Menu_ColoursClick() {
    document_.SetColoursOn(Action(TMenuCommand::Colours)->isChecked());
}

void Tmainform::Menu_FlashingEffectClick() {
    document_.SetFlashingEffect(Action(TMenuCommand::FlashingEffect)->isChecked());
}

void Tmainform::Menu_DisplayPaletteClick(int preset) {
    if (preset >= 0 && preset < static_cast<int>(DisplayPalettePresets.size())) {
        textTools_->SetDisplayPalette(DisplayPalettePresets[preset].colours);
    } else {
        int filterIndex = 1;
        std::string fileName, error;
        if (Dialogs().ChooseFileToOpen("Palette files (16 lines RRGGBB)|*.txt;*.pal16|All files|*",
                                       filterIndex, fileName)) {
            if (const auto colours = ResolveDisplayPalette(fileName, error))
                textTools_->SetDisplayPalette(*colours);
            else
                Dialogs().ShowMessage(error);
        }
    }
    ShowDisplayPaletteChoice();
    // The colour pickers draw their swatches in the palette too.
    for (TSpectrumColourGrid* grid : findChildren<TSpectrumColourGrid*>())
        grid->ShowDisplayPalette();
}

void Tmainform::ShowDisplayPaletteChoice() {
    constexpr TMenuCommand Presets[] = {
        TMenuCommand::DisplayPaletteTessera, TMenuCommand::DisplayPaletteSaturated,
        TMenuCommand::DisplayPaletteFuse, TMenuCommand::DisplayPaletteGrey};
    static_assert(std::size(Presets) == DisplayPalettePresets.size(), "one item per preset");
    const TDisplayColours active = ActiveDisplayPalette();
    for (size_t i = 0; i < std::size(Presets); ++i)
        Action(Presets[i])->setChecked(DisplayPalettePresets[i].colours == active);
}

// ---- mouse and keyboard ----

void Tmainform::screens_PaintBoxMouseDown(QPoint position, Qt::MouseButton button) {
    scrollBox_->setFocus();
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    document_.MouseDown(position.x(), position.y(), button == Qt::RightButton);
    // The Sinclair text origin is the clicked pixel itself, never snapped.
    const int zoom = document_.display.zoom;
    textTools_->MouseDown({position.x() / zoom, position.y() / zoom}, document_.MousePosition());
    ShowMousePosition(true);
    RefreshDrawingPanel();
}

void Tmainform::screens_PaintBoxMouseMove(QPoint position, Qt::MouseButtons buttons) {
    document_.MouseMove(position.x(), position.y());
    textTools_->MouseMove(document_.MousePosition());
    ShowMousePosition(buttons & (Qt::LeftButton | Qt::RightButton));
    RefreshDrawingPanel();
}

void Tmainform::screens_PaintBoxMouseUp(QPoint position, Qt::MouseButton button) {
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    document_.MouseUp(position.x(), position.y());
    RefreshDrawingPanel();
}

void Tmainform::ShowMousePosition(bool buttonHeld) {
    const TPoint p = document_.MousePosition();
    // In context-help mode the help cursor stays until the mode ends.
    if (!buttonHeld && !helpEvents_->ContextHelpMode()) {
        const bool overOverlay = overFloatingOverlay && overFloatingOverlay(p);
        canvas_->setCursor(overOverlay ? QCursor(Qt::SizeAllCursor) : CurrentToolCursor());
    }
    SetStatusPanelText(PositionPanel, QString::fromStdString(PositionText(p)));
    SetStatusPanelText(
        CellPanel, QString::fromStdString(CellPositionText(p, document_.Picture().CellHeight())));
    // Character names above 127 are single bytes of the 8-bit character set.
    SetStatusPanelText(CellInfoPanel,
                       buttonHeld ? QString()
                                  : QString::fromLatin1(CellInfoText(
                                        document_.Picture(), p, document_.IsCharacterSetType())));
}

void Tmainform::keyPressEvent(QKeyEvent* event) {
    // Esc drops an unfinished polygon, curve or other shape of several clicks.
    if (event->key() == Qt::Key_Escape && !document_.toolPoints.Empty()) {
        document_.SelectTool(document_.currentTool);
        RefreshDrawingPanel();
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty()) {
        document_.SetHighlightedCharacter(text.front().unicode());
        textTools_->TypeCharacter(text.front().unicode());
    }
    QMainWindow::keyPressEvent(event);
}

// ---- life cycle ----

bool Tmainform::event(QEvent* event) {
    // A hint would hide the six status panels while the mouse rests on a button; hints show
    // as tool tips instead.
    if (event->type() == QEvent::StatusTip)
        return true;
    // Start-up follows the first show, not the first activation: a compositor need not
    // activate a new window, and the command-line file must open all the same. Posted, so a
    // message about that file appears over the window rather than before it.
    if (event->type() == QEvent::Show && !started_) {
        started_ = true;
        QTimer::singleShot(0, this, [this] {
            AboutBox();
            emit Started();
        });
    }
    return QMainWindow::event(event);
}

void Tmainform::closeEvent(QCloseEvent* event) {
    if (closeQuery && !closeQuery()) {
        event->ignore();
        return;
    }
    emit Closing();
    event->accept();
}

void Tmainform::Menu_ExitClick() {
    close();
}

Taboutform* Tmainform::AboutBox() {
    if (!aboutBox_)
        aboutBox_ = new Taboutform(this);
    return aboutBox_;
}

void Tmainform::Menu_OptionsClick() {
    textTools_->ShowOptions();
}

void Tmainform::Menu_AboutClick() {
    AboutBox()->exec();
}

} // namespace tessera::editor
