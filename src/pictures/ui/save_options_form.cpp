#include "pictures/ui/save_options_form.h"

#include "common/ui/spin_edit.h"
#include "pictures/bitmap_export.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tessera {

Tsaveoptionsform::Tsaveoptionsform(QWidget* parent) : QDialog(parent) {
    setObjectName("saveoptionsform");
    setWindowTitle("file saving options...");

    auto* scale = new TSpinEdit(this);
    scale_ = scale;
    scale_->setObjectName("scale_SpinEdit");
    scale_->setRange(MinExportScale, MaxExportScale);
    scale_->setSingleStep(ExportScaleStep);
    scale_->setValue(100);
    // Only the arrows change the scale, so it stays on the steps.
    scale->Edit()->setReadOnly(true);
    size_ = new QLabel(this);
    size_->setObjectName("size_Panel");
    size_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    size_->setAlignment(Qt::AlignCenter);

    quality_ = new QSlider(Qt::Horizontal, this);
    quality_->setObjectName("quality_TrackBar");
    quality_->setRange(MinExportQuality, MaxExportQuality);
    quality_->setTickPosition(QSlider::TicksBelow);
    quality_->setTickInterval(10);
    quality_->setValue(MaxExportQuality);
    qualityLabel_ = new QLabel(this);
    qualityLabel_->setObjectName("quality_Label");
    qualityLabel_->setAlignment(Qt::AlignCenter);
    QFont font("Arial");
    font.setPixelSize(13);
    qualityLabel_->setFont(font);

    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("ok_button");
    ok_->setDefault(true);
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("cancel_button");

    auto* scaleRow = new QHBoxLayout;
    scaleRow->addWidget(new QLabel("Image stretching (%):", this));
    scaleRow->addWidget(scale_);
    scaleRow->addWidget(size_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* main = new QVBoxLayout(this);
    main->addLayout(scaleRow);
    main->addWidget(qualityLabel_);
    main->addWidget(quality_);
    main->addLayout(buttons);

    connect(scale_, &QSpinBox::valueChanged, this, &Tsaveoptionsform::UpdateSize);
    connect(quality_, &QSlider::valueChanged, this, &Tsaveoptionsform::UpdateQualityLabel);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    UpdateQualityLabel();
}

bool Tsaveoptionsform::Ask(TImageKind kind, int width, int height) {
    Prepare(kind, width, height);
    return exec() == QDialog::Accepted;
}

void Tsaveoptionsform::Prepare(TImageKind kind, int width, int height) {
    const bool jpeg = kind == TImageKind::Jpeg;
    if (!jpeg)
        quality_->setValue(MaxExportQuality);
    // Only JPEG has a quality; other kinds do not show it.
    quality_->setVisible(jpeg);
    qualityLabel_->setVisible(jpeg);
    pictureWidth_ = width;
    pictureHeight_ = height;
    UpdateSize();
    UpdateQualityLabel();
}

int Tsaveoptionsform::Scale() const {
    return scale_->value();
}

int Tsaveoptionsform::Quality() const {
    return quality_->value();
}

void Tsaveoptionsform::UpdateSize() {
    const TExportSize size = ExportSize(pictureWidth_, pictureHeight_, scale_->value());
    size_->setText(QString("%1 x %2").arg(size.width).arg(size.height));
}

void Tsaveoptionsform::UpdateQualityLabel() {
    qualityLabel_->setText(QString("Image quality = %1 %").arg(quality_->value()));
}

} // namespace tessera
