#include "tools/ui/overlay_picture_form.h"

#include "common/ui/help_context.h"
#include "common/ui/tool_window.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tessera {

Toverlaypictureform::Toverlaypictureform(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("overlaypictureform"));
    setWindowTitle(QStringLiteral("select overlay picture type..."));
    FitCaption(this);
    SetHelpContext(this, 320);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral(" select type of image: "), this);
    group->setObjectName(QStringLiteral("type_RadioGroup"));
    auto* groupLayout = new QVBoxLayout(group);
    fullColoured_ = new QRadioButton(QStringLiteral("full-coloured image"), group);
    fullColoured_->setObjectName(QStringLiteral("fullcoloured_RadioButton"));
    auto* pixelsOnly = new QRadioButton(QStringLiteral("pixels-only image"), group);
    pixelsOnly->setObjectName(QStringLiteral("pixelsonly_RadioButton"));
    fullColoured_->setChecked(true);
    groupLayout->addWidget(fullColoured_);
    groupLayout->addWidget(pixelsOnly);
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok_Button"));
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel_Button"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

TSelectionMode Toverlaypictureform::Chosen() const {
    return fullColoured_->isChecked() ? TSelectionMode::ColourOverlay
                                      : TSelectionMode::TransparentOverlay;
}

bool Toverlaypictureform::Choose(TSelectionMode& kind) {
    if (exec() != QDialog::Accepted)
        return false;
    kind = Chosen();
    return true;
}

} // namespace tessera
