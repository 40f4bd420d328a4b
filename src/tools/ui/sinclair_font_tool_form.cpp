#include "tools/ui/sinclair_font_tool_form.h"

#include "common/ui/help_context.h"
#include "common/ui/tool_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessera {

void AddGroupToggle(QWidget* parent, QButtonGroup* group, int id, const QString& caption,
                    const QString& name, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setCheckable(true);
    group->addButton(button, id);
    parent->layout()->addWidget(button);
}

TTextDirectionButtons::TTextDirectionButtons(QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (int degrees : {0, 90, 180, 270})
        AddGroupToggle(this, group_, degrees, QString::number(degrees) + QChar(0x00B0),
                       QString("direction%1_button").arg(degrees),
                       QString("sets the text direction angle to %1 degrees").arg(degrees));
    group_->button(0)->setChecked(true);
    connect(group_, &QButtonGroup::idClicked, this, &TTextDirectionButtons::directionChanged);
}

int TTextDirectionButtons::Direction() const {
    return group_->checkedId();
}

void TTextDirectionButtons::SetDirection(int degrees) {
    if (QAbstractButton* button = group_->button(degrees))
        button->setChecked(true);
}

TTextModeButtons::TTextModeButtons(QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Not exclusive in Qt's sense: the button that is down may be raised, leaving none.
    group_->setExclusive(false);
    AddGroupToggle(this, group_, TextModeShadeNW, "NW", "shadeNW_button",
                   "shades the text above left");
    AddGroupToggle(this, group_, TextModeShadeNE, "NE", "shadeNE_button",
                   "shades the text above right");
    AddGroupToggle(this, group_, TextModeShadeSW, "SW", "shadeSW_button",
                   "shades the text below left");
    AddGroupToggle(this, group_, TextModeShadeSE, "SE", "shadeSE_button",
                   "shades the text below right");
    AddGroupToggle(this, group_, TextModeContour, "contour", "contour_button",
                   "sets the text mode to 'full contour'");
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!checked)
            return;
        for (QAbstractButton* other : group_->buttons()) {
            if (group_->id(other) != id && other->isChecked()) {
                const QSignalBlocker blocker(other);
                other->setChecked(false);
            }
        }
    });
    connect(group_, &QButtonGroup::idClicked, this, [this] { emit modeChanged(Mode()); });
}

int TTextModeButtons::Mode() const {
    for (QAbstractButton* button : group_->buttons())
        if (button->isChecked())
            return group_->id(button);
    return TextModeNone;
}

void TTextModeButtons::SetMode(int mode) {
    for (QAbstractButton* button : group_->buttons()) {
        const QSignalBlocker blocker(button);
        button->setChecked(group_->id(button) == mode);
    }
}

Tsinclairfonttoolform::Tsinclairfonttoolform(TSinclairTextSettings& settings, QWidget* parent)
    : QWidget(parent, ToolWindowFlags), settings_(settings), direction_(new TTextDirectionButtons),
      mode_(new TTextModeButtons) {
    setObjectName("sinclairfonttoolform");
    SetHelpContext(this, 450);
    setWindowTitle("Sinclair writing tools:");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(direction_);
    layout->addWidget(mode_);
    auto* group = new QGroupBox("Font settings:");
    group->setObjectName("fontsettings_GroupBox");
    sizes_ = new QFormLayout(group);
    width_ = AddSize("Width", "width_SpinEdit", settings_.layout.width);
    height_ = AddSize("Height", "height_SpinEdit", settings_.layout.height);
    xSpace_ = AddSize("X space:", "xspace_SpinEdit", settings_.layout.xSpace);
    ySpace_ = AddSize("Y space:", "yspace_SpinEdit", settings_.layout.ySpace);
    layout->addWidget(group);
    colourCells_ = new QCheckBox("Colour the letters' cells");
    colourCells_->setObjectName("colourcells_CheckBox");
    colourCells_->setToolTip("without filling, the cells the letters touch take the drawing "
                             "colours; unticked, they keep their colours");
    layout->addWidget(colourCells_);
    connect(colourCells_, &QCheckBox::toggled, this, [this](bool on) {
        settings_.colourCells = on;
        emit settingsChanged();
    });
    connect(direction_, &TTextDirectionButtons::directionChanged, this, [this](int degrees) {
        settings_.layout.direction = degrees;
        emit settingsChanged();
    });
    connect(mode_, &TTextModeButtons::modeChanged, this, [this](int mode) {
        settings_.mode = mode;
        emit settingsChanged();
    });
    Refresh();
    FixSizeToContent(this);
}

QSpinBox* Tsinclairfonttoolform::AddSize(const QString& caption, const char* name, int& value) {
    auto* spin = new QSpinBox;
    spin->setObjectName(name);
    spin->setRange(0, MaxSinclairTextSize);
    sizes_->addRow(caption, spin);
    connect(spin, &QSpinBox::valueChanged, this, [this, &value](int v) {
        value = v;
        emit settingsChanged();
    });
    return spin;
}

void Tsinclairfonttoolform::Refresh() {
    const QSignalBlocker blockWidth(width_), blockHeight(height_), blockX(xSpace_), blockY(ySpace_),
        blockColour(colourCells_);
    colourCells_->setChecked(settings_.colourCells);
    width_->setValue(settings_.layout.width);
    height_->setValue(settings_.layout.height);
    xSpace_->setValue(settings_.layout.xSpace);
    ySpace_->setValue(settings_.layout.ySpace);
    direction_->SetDirection(settings_.layout.direction);
    mode_->SetMode(settings_.mode);
}

} // namespace tessera
