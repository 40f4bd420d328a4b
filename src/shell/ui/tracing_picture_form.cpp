/*
 * Keeps a tool dialog's controls and a TTracingPicture's options in step, in both directions. A
 * user change to any control reaches ControlsChanged, which rebuilds the whole options value and
 * stores it only if it differs. Refresh writes the stored options back into the controls with
 * their signals held back. Loading, removing and each real change of options emit Changed once,
 * after the controls are up to date. Dialogs are reached through a function that is called each
 * time one is needed.
 */
#include "shell/ui/tracing_picture_form.h"

#include "common/dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tessera {

namespace {

// A tracing picture may lie anywhere from fully left of the largest picture to fully right.
constexpr int MaxOffset = 8192;

// One file-type entry: the description and its patterns are parted by a bar.
const char* const TracingFilter =
    "Pictures (*.bmp;*.jpg;*.jpeg;*.gif;*.png)|*.bmp;*.jpg;*.jpeg;*.gif;*.png";

// The id given to the group is the enum value. checkedId() therefore converts straight back to the
// enum, and button(id) in Refresh finds the button for a stored value.
QRadioButton* AddChoice(QButtonGroup* group, QVBoxLayout* layout, const char* caption,
                        const char* name, int id) {
    auto* button = new QRadioButton(QString::fromUtf8(caption));
    button->setObjectName(QString::fromLatin1(name));
    group->addButton(button, id);
    layout->addWidget(button);
    return button;
}

// The range is symmetric. A value typed beyond ±MaxOffset is held at the limit by the spin box.
QSpinBox* OffsetBox(const char* name) {
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(-MaxOffset, MaxOffset);
    box->setSuffix(QStringLiteral(" px"));
    return box;
}

} // namespace

// The controls are built before Refresh, because Refresh dereferences every control pointer.
// Refresh then shows the default options of the still empty tracing picture.
Ttracingpictureform::Ttracingpictureform(std::function<TDialogs&()> dialogs, QWidget* parent)
    : QDialog(parent, Qt::Tool), dialogs_(std::move(dialogs)) {
    setObjectName(QStringLiteral("tracingpictureform"));
    setWindowTitle(QStringLiteral("Tracing Picture"));
    CreateControls();
    Refresh();
}

void Ttracingpictureform::CreateControls() {
    auto* layout = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout;
    fileLabel_ = new QLabel;
    fileLabel_->setObjectName(QStringLiteral("tracingfile_Label"));
    fileLabel_->setMinimumWidth(180);
    fileLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* loadButton = new QPushButton(QStringLiteral("&Load ..."));
    loadButton->setObjectName(QStringLiteral("load_button"));
    removeButton_ = new QPushButton(QStringLiteral("&Remove"));
    removeButton_->setObjectName(QStringLiteral("remove_button"));
    fileRow->addWidget(fileLabel_, 1);
    fileRow->addWidget(loadButton);
    fileRow->addWidget(removeButton_);
    layout->addLayout(fileRow);
    connect(loadButton, &QPushButton::clicked, this, &Ttracingpictureform::ChooseFile);
    connect(removeButton_, &QPushButton::clicked, this, &Ttracingpictureform::Remove);

    showBox_ = new QCheckBox(QStringLiteral("&Show the tracing picture"));
    showBox_->setObjectName(QStringLiteral("show_CheckBox"));
    layout->addWidget(showBox_);

    auto* opacityRow = new QHBoxLayout;
    auto* opacityCaption = new QLabel(QStringLiteral("&Opacity:"));
    opacitySlider_ = new QSlider(Qt::Horizontal);
    opacitySlider_->setObjectName(QStringLiteral("opacity_Slider"));
    opacitySlider_->setRange(0, MaxTracingOpacity);
    opacitySlider_->setPageStep(10);
    // The buddy makes the Alt+O mnemonic of the caption move focus to the slider.
    opacityCaption->setBuddy(opacitySlider_);
    opacityLabel_ = new QLabel;
    opacityLabel_->setObjectName(QStringLiteral("opacity_Label"));
    // The label is as wide as its widest text from the start. With the fixed-size layout below, a
    // wider text would otherwise resize the whole dialog.
    opacityLabel_->setMinimumWidth(opacityLabel_->fontMetrics().horizontalAdvance("100 %"));
    opacityRow->addWidget(opacityCaption);
    opacityRow->addWidget(opacitySlider_, 1);
    opacityRow->addWidget(opacityLabel_);
    layout->addLayout(opacityRow);

    auto* placementBox = new QGroupBox(QStringLiteral("Placement"));
    auto* placementLayout = new QVBoxLayout(placementBox);
    placementGroup_ = new QButtonGroup(this);
    AddChoice(placementGroup_, placementLayout, "O&ver the picture", "over_RadioButton",
              int(TTracingPlacement::Over));
    AddChoice(placementGroup_, placementLayout, "&Under the picture (seen through the paper)",
              "under_RadioButton", int(TTracingPlacement::Under));
    layout->addWidget(placementBox);

    auto* sizeBox = new QGroupBox(QStringLiteral("Size and position"));
    auto* sizeLayout = new QVBoxLayout(sizeBox);
    scaleGroup_ = new QButtonGroup(this);
    AddChoice(scaleGroup_, sizeLayout, "Scaled to the &picture size", "fit_RadioButton",
              int(TTracingScale::FitPicture));
    AddChoice(scaleGroup_, sizeLayout, "&Actual size (1:1)", "actual_RadioButton",
              int(TTracingScale::ActualSize));
    auto* offsets = new QFormLayout;
    offsetX_ = OffsetBox("offsetx_SpinBox");
    offsetY_ = OffsetBox("offsety_SpinBox");
    offsets->addRow(QStringLiteral("&Left:"), offsetX_);
    offsets->addRow(QStringLiteral("&Top:"), offsetY_);
    sizeLayout->addLayout(offsets);
    layout->addWidget(sizeBox);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("close_button"));
    // Close and Escape close the tool window. Its options stay in tracing_, so showing it again
    // finds them unchanged.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    // The dialog takes the size of its layout and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(showBox_, &QCheckBox::toggled, this, &Ttracingpictureform::ControlsChanged);
    connect(opacitySlider_, &QSlider::valueChanged, this, &Ttracingpictureform::ControlsChanged);
    // The groups report idClicked, which comes only from clicks and not from setChecked. That is
    // why Refresh does not need to block them.
    connect(placementGroup_, &QButtonGroup::idClicked, this, &Ttracingpictureform::ControlsChanged);
    connect(scaleGroup_, &QButtonGroup::idClicked, this, &Ttracingpictureform::ControlsChanged);
    for (QSpinBox* box : {offsetX_, offsetY_})
        connect(box, &QSpinBox::valueChanged, this, &Ttracingpictureform::ControlsChanged);
}

bool Ttracingpictureform::LoadFile(const std::string& fileName) {
    std::string error;
    // On failure, the message text comes from Load and nothing is refreshed or emitted.
    if (!tracing_.Load(fileName, error)) {
        dialogs_().ShowMessage(error);
        return false;
    }
    // A new picture to trace is meant to be seen.
    TTracingOptions options = tracing_.Options();
    // Only the shown flag changes; opacity, placement, scale and offsets stay as they were.
    options.shown = true;
    tracing_.SetOptions(options);
    Refresh();
    emit Changed();
    return true;
}

void Ttracingpictureform::SetShown(bool shown) {
    // setChecked emits toggled only when the state changes. A change therefore goes through
    // ControlsChanged and emits Changed, while setting the present state does nothing.
    showBox_->setChecked(shown);
}

void Ttracingpictureform::ChooseFile() {
    // Any of the four kinds in one entry: a photo to trace may come as any of them.
    int index = 1;
    std::string fileName;
    // A cancelled dialog loads nothing. The result of LoadFile is not needed here, since a failure
    // has already been shown.
    if (dialogs_().ChooseFileToOpen(TracingFilter, index, fileName))
        LoadFile(fileName);
}

void Ttracingpictureform::Remove() {
    // Refresh afterwards shows the empty label and disables Remove and Show.
    tracing_.Clear();
    Refresh();
    emit Changed();
}

void Ttracingpictureform::ControlsChanged() {
    // Every field is read from the controls, not just the one that fired. The stored options thus
    // always match what the dialog shows.
    TTracingOptions options;
    options.shown = showBox_->isChecked();
    options.opacity = opacitySlider_->value();
    options.placement = TTracingPlacement(placementGroup_->checkedId());
    options.scale = TTracingScale(scaleGroup_->checkedId());
    options.offset = {offsetX_->value(), offsetY_->value()};
    // This stops duplicate notifications. For example, clicking the radio button that is already
    // checked emits idClicked with the same id, the options compare equal and Changed is not
    // emitted.
    if (options == tracing_.Options())
        return;
    tracing_.SetOptions(options);
    // Refresh is needed even after a user change, because the opacity label follows the slider.
    // Moving the slider to 40 stores 40 and sets the label to "40 %".
    Refresh();
    emit Changed();
}

void Ttracingpictureform::Refresh() {
    const TTracingOptions& options = tracing_.Options();
    // The blockers stop each setChecked or setValue below from re-entering ControlsChanged.
    // Without them, the first setter would store a mix of new values and controls not yet
    // refreshed.
    const QSignalBlocker blockShow(showBox_), blockOpacity(opacitySlider_), blockX(offsetX_),
        blockY(offsetY_);
    const bool loaded = tracing_.Loaded();
    // The label shows only the last part of the path; the tooltip holds the whole name.
    fileLabel_->setText(loaded ? QFileInfo(QString::fromStdString(tracing_.FileName())).fileName()
                               : QStringLiteral("(no picture loaded)"));
    fileLabel_->setToolTip(QString::fromStdString(tracing_.FileName()));
    removeButton_->setEnabled(loaded);
    // Without a picture the box is disabled, but its tick still follows options.shown.
    showBox_->setEnabled(loaded);
    showBox_->setChecked(options.shown);
    opacitySlider_->setValue(options.opacity);
    opacityLabel_->setText(QStringLiteral("%1 %").arg(options.opacity));
    placementGroup_->button(int(options.placement))->setChecked(true);
    scaleGroup_->button(int(options.scale))->setChecked(true);
    offsetX_->setValue(options.offset.x);
    offsetY_->setValue(options.offset.y);
}

} // namespace tessera
