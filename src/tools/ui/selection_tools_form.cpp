#include "tools/ui/selection_tools_form.h"

#include "common/ui/help_context.h"
#include "common/ui/tool_window.h"
#include "tools/selection_commands.h"
#include "tools/ui/selection_icons.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessera {

namespace {

constexpr int SelectionToolsHelpContext = 3050;

QToolButton* Button(const QWidget* form, const char* name) {
    return form->findChild<QToolButton*>(QString::fromLatin1(name));
}

} // namespace

Tselectiontoolsform::Tselectiontoolsform(TDocument& document, QWidget* parent)
    : QWidget(parent, ToolWindowFlags), document_(document) {
    setObjectName(QStringLiteral("selectiontoolsform"));
    setWindowTitle(QStringLiteral("Selection tools:"));
    SetHelpContext(this, SelectionToolsHelpContext);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    modeLabel_ = new QLabel(QStringLiteral("Selection:"), this);
    modeLabel_->setObjectName(QStringLiteral("selection_Label"));
    layout->addWidget(modeLabel_);

    auto* middle = new QHBoxLayout;
    auto* edits = new QGridLayout;
    left_ = AddEdit("left_Edit", "Left:", -8192, 0);
    top_ = AddEdit("top_Edit", "Top:", -8192, 1);
    width_ = AddEdit("width_Edit", "Width:", 0, 2);
    height_ = AddEdit("height_Edit", "Height:", 0, 3);
    for (QSpinBox* edit : {left_, top_, width_, height_}) {
        edits->addWidget(edit->property("label").value<QLabel*>(), edit->property("row").toInt(),
                         0);
        edits->addWidget(edit, edit->property("row").toInt(), 1);
    }
    middle->addLayout(edits);

    buttonPanel_ = new QWidget(this);
    buttonPanel_->setObjectName(QStringLiteral("selection_Panel"));
    auto* buttons = new QGridLayout(buttonPanel_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(1);
    const struct {
        const char* name;
        const char* hint;
        bool checkable;
        QIcon icon;
    } table[] = {
        {"disableselectionbutton", "disables the selection and accepts overlay image, if present",
         true, icons::DisableSelection()},
        {"adjustselectionbutton",
         "changes the selection so that it covers colour attributes completely", false,
         icons::AdjustSelection()},
        {"fixbottomrightbutton", "fixes the bottom-right corner when changing left/top position",
         true, icons::FixBottomRight()},
        {"createoverlaybutton", "copies the selection and creates an overlay image", false,
         icons::CreateOverlay()},
        {"mergeoverlaybutton", "merges the current overlay image to the picture", false,
         icons::MergeOverlay()},
        {"deleteoverlaybutton", "deletes the overlay image", false, icons::DeleteOverlay()},
        {"rotate90degreesbutton", "rotates the overlay image clockwize by 90°", false,
         icons::RotateOverlay(1)},
        {"rotate180degreesbutton", "rotates the overlay image by 180°", false,
         icons::RotateOverlay(2)},
        {"rotate270degreesbutton", "rotates the overlay image anti-clockwize by 90°", false,
         icons::RotateOverlay(3)},
        {"saveselectionbutton",
         "exports the current selection to disk (must be adjusted to 8-pixels raster)", false,
         icons::SaveSelection()},
        {"newfromselectionbutton", "create new file from selection", false,
         icons::NewFromSelection()},
    };
    int index = 0;
    for (const auto& entry : table) {
        QToolButton* button = AddButton(entry.name, entry.hint, entry.icon, entry.checkable);
        buttons->addWidget(button, index / 4, index % 4);
        ++index;
    }
    middle->addWidget(buttonPanel_);
    layout->addLayout(middle);

    optionsBar_ = new QWidget(this);
    optionsBar_->setObjectName(QStringLiteral("options_ToolBar"));
    auto* options = new QHBoxLayout(optionsBar_);
    options->setContentsMargins(0, 0, 0, 0);
    options->setSpacing(1);
    auto* covering = new QButtonGroup(this);
    const struct {
        const char* name;
        const char* hint;
        QIcon icon;
    } optionTable[] = {
        {"overlapbutton", "enables 'full-covered pixels' mode", icons::FullCoveredPixels()},
        {"transparentbutton", "enables 'transparent pixels' mode", icons::TransparentPixels()},
        {"inkbutton", "enables INK colour attributes", icons::InkAttribute()},
        {"paperbutton", "enables PAPER colour attributes", icons::PaperAttribute()},
        {"brightbutton", "enables BRIGHT colour attributes", icons::BrightAttribute()},
        {"flashbutton", "enables FLASH colour attributes", icons::FlashAttribute()},
    };
    for (const auto& entry : optionTable) {
        QToolButton* button = AddButton(entry.name, entry.hint, entry.icon, true);
        button->setParent(optionsBar_);
        options->addWidget(button);
        if (options->count() <= 2)
            covering->addButton(button);
        button->setChecked(QLatin1String(entry.name) != QLatin1String("transparentbutton"));
        connect(button, &QToolButton::toggled, this, [this] { OptionsChanged(); });
    }
    options->addStretch();
    layout->addWidget(optionsBar_);

    connect(Button(this, "disableselectionbutton"), &QToolButton::clicked, this,
            [this](bool down) { emit ToggleRequested(!down); });
    connect(Button(this, "adjustselectionbutton"), &QToolButton::clicked, this,
            [this] { AdjustSelection(document_); });
    connect(Button(this, "fixbottomrightbutton"), &QToolButton::toggled, this,
            &Tselectiontoolsform::FixBottomRightChanged);
    connect(Button(this, "createoverlaybutton"), &QToolButton::clicked, this,
            &Tselectiontoolsform::CreateOverlayRequested);
    connect(Button(this, "mergeoverlaybutton"), &QToolButton::clicked, this,
            [this] { MergeOverlayCommand(document_); });
    connect(Button(this, "deleteoverlaybutton"), &QToolButton::clicked, this,
            [this] { DeleteOverlay(document_); });
    for (int angle : {90, 180, 270})
        connect(Button(this, QStringLiteral("rotate%1degreesbutton").arg(angle).toLatin1()),
                &QToolButton::clicked, this,
                [this, angle] { RotateOverlayCommand(document_, angle); });
    connect(Button(this, "saveselectionbutton"), &QToolButton::clicked, this,
            &Tselectiontoolsform::SaveSelectionRequested);
    connect(Button(this, "newfromselectionbutton"), &QToolButton::clicked, this,
            &Tselectiontoolsform::NewFromSelectionRequested);

    // The mode label takes its longest text while the size is fixed.
    modeLabel_->setText(QStringLiteral("Transparent overlay:"));
    FixSizeToContent(this);
    Refresh();
}

QToolButton* Tselectiontoolsform::AddButton(const char* name, const char* hint, const QIcon& icon,
                                            bool checkable) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromUtf8(hint));
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    button->setFixedSize(30, 30);
    SetHelpContext(button, SelectionToolsHelpContext);
    return button;
}

QSpinBox* Tselectiontoolsform::AddEdit(const char* name, const char* caption, int minimum,
                                       int row) {
    auto* edit = new QSpinBox(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setRange(minimum, 8192);
    edit->setKeyboardTracking(false);
    auto* label = new QLabel(QString::fromLatin1(caption), this);
    label->setBuddy(edit);
    edit->setProperty("label", QVariant::fromValue(label));
    edit->setProperty("row", row);
    connect(edit, &QSpinBox::valueChanged, this,
            [this, edit](int value) { EditChanged(edit, value); });
    return edit;
}

bool Tselectiontoolsform::FixBottomRight() const {
    return Button(this, "fixbottomrightbutton")->isChecked();
}

void Tselectiontoolsform::SetFixBottomRight(bool down) {
    Button(this, "fixbottomrightbutton")->setChecked(down);
}

void Tselectiontoolsform::EditChanged(QSpinBox* edit, int value) {
    if (refreshing_)
        return;
    if (edit == left_ || edit == top_) {
        busy_ = true;
        if (edit == left_)
            SetSelectionLeft(document_, value, FixBottomRight());
        else
            SetSelectionTop(document_, value, FixBottomRight());
        busy_ = false;
    } else if (!busy_) {
        if (edit == width_)
            SetSelectionWidth(document_, value);
        else
            SetSelectionHeight(document_, value);
    }
}

void Tselectiontoolsform::OptionsChanged() {
    TOverlayOptions& options = document_.overlayOptions;
    options.transparentPixels = Button(this, "transparentbutton")->isChecked();
    options.ink = Button(this, "inkbutton")->isChecked();
    options.paper = Button(this, "paperbutton")->isChecked();
    options.bright = Button(this, "brightbutton")->isChecked();
    options.flash = Button(this, "flashbutton")->isChecked();
    document_.RenderPicture();
}

void Tselectiontoolsform::Refresh() {
    const TSelectionMode mode = document_.SelectionMode();
    const bool on = mode != TSelectionMode::None;
    const bool overlay = IsOverlayMode(mode);
    const bool selection = mode == TSelectionMode::Selection;
    modeLabel_->setText(mode == TSelectionMode::ColourOverlay        ? "Color-overlay:"
                        : mode == TSelectionMode::TransparentOverlay ? "Transparent overlay:"
                                                                     : "Selection:");
    modeLabel_->setEnabled(on);
    Button(this, "disableselectionbutton")->setChecked(!on);
    const auto enable = [this](const char* name, bool enabled) {
        Button(this, name)->setEnabled(enabled);
    };
    enable("adjustselectionbutton", on);
    enable("createoverlaybutton", on);
    enable("fixbottomrightbutton", selection);
    enable("newfromselectionbutton", selection);
    for (const char* name :
         {"mergeoverlaybutton", "deleteoverlaybutton", "rotate90degreesbutton",
          "rotate180degreesbutton", "rotate270degreesbutton", "overlapbutton", "transparentbutton"})
        enable(name, overlay);
    for (const char* name : {"inkbutton", "paperbutton", "brightbutton", "flashbutton"})
        enable(name, mode == TSelectionMode::ColourOverlay);
    enable("saveselectionbutton", on && document_.IsCellAligned());
    left_->setEnabled(on);
    top_->setEnabled(on);
    width_->setEnabled(selection);
    height_->setEnabled(selection);

    refreshing_ = true;
    const TRect& r = document_.Selection();
    left_->setValue(r.left);
    top_->setValue(r.top);
    width_->setValue(r.Width());
    height_->setValue(r.Height());
    refreshing_ = false;
}

} // namespace tessera
