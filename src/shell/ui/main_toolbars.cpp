// The three tool bars of the main window: commands and display switches on top, the drawing
// tools on the left, style palettes and area operations on the right.
#include "common/ui/help_context.h"
#include "common/ui/spin_edit.h"
#include "common/ui/tool_window.h"
#include "model/zoom_steps.h"
#include "shell/ui/icons.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_text_tools.h"
#include "shell/ui/tool_table.h"
#include "tools/ui/selection_icons.h"
#include "tools/ui/sinclair_font_tool_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

namespace tessera::editor {

namespace {

constexpr int IconSize = 24;

void SetHint(QObject* control, const char* hint) {
    const QString text = QString::fromUtf8(hint);
    if (auto* action = qobject_cast<QAction*>(control)) {
        action->setToolTip(text);
        action->setStatusTip(text);
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
        widget->setToolTip(text);
        widget->setStatusTip(text);
    }
}

QToolBar* NewToolBar(QMainWindow* window, const char* name, const QString& title) {
    auto* bar = new QToolBar(title, window);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setMovable(false);
    bar->setIconSize(QSize(IconSize, IconSize));
    // On a narrow screen the bar folds its last buttons behind this one.
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        SetHint(more, "more buttons of this tool bar");
    return bar;
}

// A button of its own, for controls that have no menu item.
QToolButton* NewButton(QWidget* parent, const char* name, const char* hint, int helpContext,
                       const QIcon& icon, bool checkable = false) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(icon);
    button->setIconSize(QSize(IconSize, IconSize));
    button->setAutoRaise(true);
    button->setCheckable(checkable);
    if (hint)
        SetHint(button, hint);
    SetHelpContext(button, helpContext);
    return button;
}

} // namespace

QToolButton* Tmainform::AddActionButton(QToolBar* bar, TMenuCommand command,
                                        const char* buttonName) {
    QAction* action = Action(command);
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(buttonName));
    button->setAutoRaise(true);
    button->setIconSize(QSize(IconSize, IconSize));
    button->setDefaultAction(action);
    SetHelpContext(button, HelpContextOf(action));
    bar->addWidget(button);
    return button;
}

void Tmainform::CreateMainToolBar() {
    mainToolBar_ = NewToolBar(this, "main_ToolBar", QStringLiteral("Main"));
    addToolBar(Qt::TopToolBarArea, mainToolBar_);
    auto shared = [&](TMenuCommand command, const char* buttonName, const char* hint,
                      const QIcon& icon) {
        QAction* action = Action(command);
        action->setIcon(icon);
        SetHint(action, hint);
        return AddActionButton(mainToolBar_, command, buttonName);
    };
    shared(TMenuCommand::Open, "openfile_button", "opens another file", icons::OpenFile());
    shared(TMenuCommand::NewFile, "newfile_button", "creates a new, empty file", icons::NewFile());
    shared(TMenuCommand::Save, "savefile_button", "saves the current file to disk",
           icons::SaveFile());
    // The file blocks window's toggle; shown only while a tape file is edited.
    showFileButton_ = NewButton(mainToolBar_, "showfilebutton", "toggle file list display", 2020,
                                icons::ShowFileList(), true);
    showFileButton_->setEnabled(false);
    showFileAction_ = mainToolBar_->addWidget(showFileButton_);
    showFileAction_->setObjectName(QStringLiteral("showfile_action"));
    mainToolBar_->addSeparator();
    shared(TMenuCommand::Undo, "undo_button", "restores the picture before the last operation",
           icons::Undo());
    shared(TMenuCommand::Redo, "redo_button", "restores what the last undo took back",
           icons::Redo());
    shared(TMenuCommand::Copy, "copy_button",
           "copies the current selection into TES image clipboard and the system clipboard",
           icons::Copy());
    shared(TMenuCommand::PasteSpectrumGraphic, "internalpaste_button",
           "pastes from TES image clipboard", icons::Paste());
    shared(TMenuCommand::Cut, "cut_button",
           "cuts the current selection into TES image clipboard and the system clipboard",
           icons::Cut());
    mainToolBar_->addSeparator();

    zoomBox_ = new QComboBox(mainToolBar_);
    zoomBox_->setObjectName(QStringLiteral("zoom_ComboBox"));
    for (int n = 1; n <= MaxListZoom; ++n)
        zoomBox_->addItem(QString::number(n * 100) + QStringLiteral(" %"));
    // Wide enough for the steps past the list too, which show as the box's placeholder; the
    // box counts its minimum in widths of an X.
    const QFontMetrics metrics = zoomBox_->fontMetrics();
    const int widest = metrics.horizontalAdvance(QString::number(MaxZoom * 100) + " %");
    const int letter = metrics.horizontalAdvance(QLatin1Char('X'));
    zoomBox_->setMinimumContentsLength((widest + letter - 1) / letter);
    SetHint(zoomBox_, "zoom");
    SetHelpContext(zoomBox_, 2300);
    zoomBox_->setFocusPolicy(Qt::ClickFocus);
    connect(zoomBox_, &QComboBox::activated, this, &Tmainform::zoom_ComboBoxChange);
    mainToolBar_->addWidget(zoomBox_);

    auto* rasterLabel = new QLabel(QStringLiteral(" raster "), mainToolBar_);
    mainToolBar_->addWidget(rasterLabel);
    rasterUpDown_ = new TSpinEdit(mainToolBar_);
    rasterUpDown_->setObjectName(QStringLiteral("Raster_UpDown"));
    rasterUpDown_->setRange(1, 256);
    rasterUpDown_->setValue(document_.display.snapRaster);
    rasterUpDown_->Edit()->setObjectName(QStringLiteral("Raster_Edit"));
    SetHint(rasterUpDown_, "snap raster for mouse positions");
    SetHelpContext(rasterUpDown_, 2310);
    SetHelpContext(rasterLabel, 2310);
    connect(rasterUpDown_, &QSpinBox::valueChanged, this,
            [this](int value) { document_.display.snapRaster = value; });
    mainToolBar_->addWidget(rasterUpDown_);
    raster8Button_ = NewButton(mainToolBar_, "raster8button", "snap raster of 8 pixels", 2320,
                               icons::Raster8(), true);
    connect(raster8Button_, &QToolButton::toggled, this, &Tmainform::raster8buttonClick);
    mainToolBar_->addWidget(raster8Button_);
    mainToolBar_->addSeparator();

    // The drawing modes; the drawing work wires them through their Colours-menu actions.
    shared(TMenuCommand::Pixels, "drawpixels_button", "enables/disables drawing pixels",
           icons::DrawPixels());
    Action(TMenuCommand::Pixels)->setChecked(true);
    shared(TMenuCommand::Filling, "fillpixels_button", "enables/disables filling (with pixels)",
           icons::FillPixels());
    shared(TMenuCommand::InverseMode, "inverse_button", "enables/disables inverse mode (pixels)",
           icons::Inverse());
    mainToolBar_->addSeparator();

    // The colour grid, bright and flash pickers go here: insert them before this anchor.
    colourPickerAnchor_ = mainToolBar_->addSeparator();
    colourPickerAnchor_->setObjectName(QStringLiteral("colourpicker_anchor"));

    shared(TMenuCommand::FlashingEffect, "flashing_button", "flashing effect on/off",
           icons::Flashing());
    shared(TMenuCommand::ColourGrid, "grid_button", "colour grid on/off", icons::ColourGrid());
    shared(TMenuCommand::Colours, "colours_button", "colours on/off", icons::Colours());
    mainToolBar_->addSeparator();
    disableSelectionButton_ = NewButton(mainToolBar_, "disableselection_button",
                                        "disables the selection and accepts inserted objects", 2330,
                                        icons::DisableSelection());
    disableSelectionButton_->setEnabled(false);
    mainToolBar_->addWidget(disableSelectionButton_);
}

void Tmainform::CreateToolsToolBar() {
    QToolBar* bar = NewToolBar(this, "tools_ToolBar", QStringLiteral("Tools"));
    addToolBar(Qt::LeftToolBarArea, bar);
    auto* panel = new QWidget(bar);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(1);
    toolGroup_ = new QButtonGroup(this);
    toolGroup_->setExclusive(true);
    int index = 0;
    for (const TToolButtonInfo& tool : ToolButtons()) {
        QToolButton* button =
            NewButton(panel, tool.name, tool.hint, tool.helpContext, tool.icon(), true);
        toolGroup_->addButton(button, tool.code);
        grid->addWidget(button, index / 2, index % 2);
        ++index;
    }
    contextHelpButton_ =
        NewButton(panel, "contexthelpbutton", "click on something to get context help", 2750,
                  icons::ContextHelp(), true);
    connect(contextHelpButton_, &QToolButton::clicked, this, &Tmainform::contexthelpbuttonClick);
    grid->addWidget(contextHelpButton_, index / 2, index % 2);
    grid->setRowStretch(index / 2 + 1, 1);
    bar->addWidget(panel);
    connect(toolGroup_, &QButtonGroup::idClicked, this, &Tmainform::common_toolbuttonClick);
}

void Tmainform::CreateStyleToolBar() {
    QToolBar* bar = NewToolBar(this, "styles_ToolBar", QStringLiteral("Styles and areas"));
    bar->setOrientation(Qt::Vertical);
    addToolBar(Qt::RightToolBarArea, bar);
    auto own = [&](const char* name, const char* hint, int helpContext, const QIcon& icon) {
        QToolButton* button = NewButton(bar, name, hint, helpContext, icon);
        button->setEnabled(false);
        bar->addWidget(button);
        return button;
    };
    // The palettes open tool windows of the drawing work.
    drawingControls_.palettes.lineStyle =
        own("linestyle_button", "line styles...", 3000, icons::LineStyle());
    drawingControls_.palettes.lineThickness =
        own("linethickness_button", "line thickness...", 3010, icons::LineThickness());
    drawingControls_.palettes.sprayWidth =
        own("spraywidth_button", "spray size...", 3020, icons::SprayWidth());
    drawingControls_.palettes.fillStyle = own(
        "fillstyle_button", "select the fill style for filling tools", 3030, icons::FillStyle());
    bar->addSeparator();
    selectionToolsButton_ = own("selectiontools_button", "opens the selection tools window", 3050,
                                icons::SelectionTools());
    QToolButton* sinclairFont =
        NewButton(bar, "sinclairfonttools_button", "opens the Sinclair font tools window", 2710,
                  icons::SinclairText());
    bar->addWidget(sinclairFont);
    connect(sinclairFont, &QToolButton::clicked, this, [this, sinclairFont] {
        ShowBeside(&TextTools().SinclairFontToolForm(), sinclairFont);
    });
    bar->addSeparator();
    auto area = [&](TMenuCommand command, const char* buttonName, const char* hint,
                    const QIcon& icon) {
        QAction* action = Action(command);
        action->setIcon(icon);
        SetHint(action, hint);
        AddActionButton(bar, command, buttonName);
    };
    area(TMenuCommand::InvertPixels, "invertarea_button", "inverts the pixels of the selected area",
         icons::InvertArea());
    area(TMenuCommand::ErasePixels, "erasearea_button", "erases the pixels of the selected area",
         icons::EraseArea());
    area(TMenuCommand::FlipHorizontalPixels, "fliphorizontal_button",
         "flips the pixels of the selection horizontally", icons::FlipHorizontal());
    area(TMenuCommand::FlipVerticalPixels, "flipvertical_button",
         "flips the pixels of the selection vertically", icons::FlipVertical());
    bar->addSeparator();
    area(TMenuCommand::InvertAttributes, "invertattrarea_button",
         "inverts the colour attributes of the selected area", icons::InvertAttrArea());
    area(TMenuCommand::EraseAttributes, "eraseattrarea_button",
         "erases the colour attributes of the selected area", icons::EraseAttrArea());
    area(TMenuCommand::FlipHorizontalAttributes, "fliphorizontalattr_button",
         "flips the colour attributes of the selection horizontally", icons::FlipHorizontalAttr());
    area(TMenuCommand::FlipVerticalAttributes, "flipverticalattr_button",
         "flips the colour attributes of the selection vertically", icons::FlipVerticalAttr());
    bar->addSeparator();
    rollToolsButton_ = own("rolltools_button", "opens the rolling/scrolling tools window", 3040,
                           icons::RollTools());
    changeAttributesButton_ =
        own("changeattributes_ToolButton", "opens the colour attribut changing toolbox", 3150,
            icons::ChangeAttributes());
}

} // namespace tessera::editor
