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
using B = TSelectionToolButton;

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
        TSelectionToolButton which;
        const char* name;
        const char* hint;
        bool checkable;
        QIcon icon;
    } table[] = {
        {B::DisableSelection, "disableselectionbutton",
         "disables the selection and accepts overlay image, if present", true,
         icons::DisableSelection()},
        {B::AdjustSelection, "adjustselectionbutton",
         "changes the selection so that it covers colour attributes completely", false,
         icons::AdjustSelection()},
        {B::FixBottomRight, "fixbottomrightbutton",
         "fixes the bottom-right corner when changing left/top position", true,
         icons::FixBottomRight()},
        {B::CreateOverlay, "createoverlaybutton",
         "copies the selection and creates an overlay image", false, icons::CreateOverlay()},
        {B::MergeOverlay, "mergeoverlaybutton", "merges the current overlay image to the picture",
         false, icons::MergeOverlay()},
        {B::DeleteOverlay, "deleteoverlaybutton", "deletes the overlay image", false,
         icons::DeleteOverlay()},
        {B::Rotate90, "rotate90degreesbutton", "rotates the overlay image clockwise by 90°", false,
         icons::RotateOverlay(1)},
        {B::Rotate180, "rotate180degreesbutton", "rotates the overlay image by 180°", false,
         icons::RotateOverlay(2)},
        {B::Rotate270, "rotate270degreesbutton", "rotates the overlay image anticlockwise by 90°",
         false, icons::RotateOverlay(3)},
        {B::SaveSelection, "saveselectionbutton",
         "exports the current selection to disk (must be adjusted to 8-pixels raster)", false,
         icons::SaveSelection()},
        {B::NewFromSelection, "newfromselectionbutton", "create new file from selection", false,
         icons::NewFromSelection()},
    };
    int index = 0;
    for (const auto& entry : table) {
        QToolButton* button =
            AddButton(entry.which, entry.name, entry.hint, entry.icon, entry.checkable);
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
        TSelectionToolButton which;
        const char* name;
        const char* hint;
        QIcon icon;
    } optionTable[] = {
        {B::Overlap, "overlapbutton", "enables 'full-covered pixels' mode",
         icons::FullCoveredPixels()},
        {B::Transparent, "transparentbutton", "enables 'transparent pixels' mode",
         icons::TransparentPixels()},
        {B::Ink, "inkbutton", "enables INK colour attributes", icons::InkAttribute()},
        {B::Paper, "paperbutton", "enables PAPER colour attributes", icons::PaperAttribute()},
        {B::Bright, "brightbutton", "enables BRIGHT colour attributes", icons::BrightAttribute()},
        {B::Flash, "flashbutton", "enables FLASH colour attributes", icons::FlashAttribute()},
    };
    for (const auto& entry : optionTable) {
        QToolButton* button = AddButton(entry.which, entry.name, entry.hint, entry.icon, true);
        button->setParent(optionsBar_);
        options->addWidget(button);
        if (entry.which == B::Overlap || entry.which == B::Transparent)
            covering->addButton(button);
        button->setChecked(entry.which != B::Transparent);
        connect(button, &QToolButton::toggled, this, [this] { OptionsChanged(); });
    }
    options->addStretch();
    layout->addWidget(optionsBar_);

    connect(Button(B::DisableSelection), &QToolButton::clicked, this,
            [this](bool down) { emit ToggleRequested(!down); });
    connect(Button(B::AdjustSelection), &QToolButton::clicked, this,
            [this] { AdjustSelection(document_); });
    connect(Button(B::FixBottomRight), &QToolButton::toggled, this,
            &Tselectiontoolsform::FixBottomRightChanged);
    connect(Button(B::CreateOverlay), &QToolButton::clicked, this,
            &Tselectiontoolsform::CreateOverlayRequested);
    connect(Button(B::MergeOverlay), &QToolButton::clicked, this,
            [this] { MergeOverlayCommand(document_); });
    connect(Button(B::DeleteOverlay), &QToolButton::clicked, this,
            [this] { DeleteOverlay(document_); });
    const std::pair<TSelectionToolButton, int> rotations[] = {
        {B::Rotate90, 90}, {B::Rotate180, 180}, {B::Rotate270, 270}};
    for (const auto& rotation : rotations) {
        const int angle = rotation.second;
        connect(Button(rotation.first), &QToolButton::clicked, this,
                [this, angle] { RotateOverlayCommand(document_, angle); });
    }
    connect(Button(B::SaveSelection), &QToolButton::clicked, this,
            &Tselectiontoolsform::SaveSelectionRequested);
    connect(Button(B::NewFromSelection), &QToolButton::clicked, this,
            &Tselectiontoolsform::NewFromSelectionRequested);

    // The mode label takes its longest text while the size is fixed.
    modeLabel_->setText(QStringLiteral("Transparent overlay:"));
    FixSizeToContent(this);
    Refresh();
}

QToolButton* Tselectiontoolsform::AddButton(TSelectionToolButton which, const char* name,
                                            const char* hint, const QIcon& icon, bool checkable) {
    auto* button = new QToolButton(this);
    buttons_[std::size_t(which)] = button;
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

QToolButton* Tselectiontoolsform::Button(TSelectionToolButton which) const {
    return buttons_[std::size_t(which)];
}

bool Tselectiontoolsform::FixBottomRight() const {
    return Button(B::FixBottomRight)->isChecked();
}

void Tselectiontoolsform::SetFixBottomRight(bool down) {
    Button(B::FixBottomRight)->setChecked(down);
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
    options.transparentPixels = Button(B::Transparent)->isChecked();
    options.ink = Button(B::Ink)->isChecked();
    options.paper = Button(B::Paper)->isChecked();
    options.bright = Button(B::Bright)->isChecked();
    options.flash = Button(B::Flash)->isChecked();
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
    Button(B::DisableSelection)->setChecked(!on);
    const auto enable = [this](TSelectionToolButton which, bool enabled) {
        Button(which)->setEnabled(enabled);
    };
    enable(B::AdjustSelection, on);
    enable(B::CreateOverlay, on);
    enable(B::FixBottomRight, selection);
    enable(B::NewFromSelection, selection);
    for (B which : {B::MergeOverlay, B::DeleteOverlay, B::Rotate90, B::Rotate180, B::Rotate270,
                    B::Overlap, B::Transparent})
        enable(which, overlay);
    for (B which : {B::Ink, B::Paper, B::Bright, B::Flash})
        enable(which, mode == TSelectionMode::ColourOverlay);
    enable(B::SaveSelection, on && document_.IsCellAligned());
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
