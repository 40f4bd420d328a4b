#include "shell/ui/new_file_form.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tessera {

namespace {

using K = TPictureFileKind;

enum class TSizeRule { Screen, CharacterSet, Free };

struct TTemplate {
    K kind;
    const char* caption;
    int icon; // also identifies the template when the dialog returns
    TSizeRule size;
    QColor colour;
};

// In the order the dialog lists them.
const TTemplate Templates[] = {
    {K::Scr, "Spectrum screen (*.scr)", 0, TSizeRule::Screen, QColor(0x00, 0x00, 0xA0)},
    {K::Bmp, "Bitmap (*.bmp)", 2, TSizeRule::Free, QColor(0x00, 0x80, 0x80)},
    {K::Jpg, "Jpeg image (*.jpg)", 3, TSizeRule::Free, QColor(0xA0, 0x60, 0x00)},
    {K::Gif, "Gif image (*.gif)", 4, TSizeRule::Free, QColor(0x80, 0x00, 0x80)},
    {K::Png, "Png image (*.png)", 12, TSizeRule::Free, QColor(0x20, 0x70, 0x20)},
    {K::Ikw, "Inkwell file (*.ikw)", 1, TSizeRule::Free, QColor(0x50, 0x50, 0x50)},
    {K::Tes, "Tessera image (*.tes)", 5, TSizeRule::Free, QColor(0xDC, 0x00, 0x00)},
    {K::Tap, "Simple Tape file (*.tap)", 6, TSizeRule::Screen, QColor(0x00, 0x00, 0x00)},
    {K::Tzx, "Complex Tape file (*.tzx)", 7, TSizeRule::Screen, QColor(0x00, 0x60, 0xC0)},
    {K::Chr, "8x8 character set (*.chr)", 8, TSizeRule::CharacterSet, QColor(0x00, 0x90, 0x00)},
    {K::Ch8, "8x8 character set (*.ch8)", 9, TSizeRule::CharacterSet, QColor(0x00, 0x90, 0x00)},
    {K::Ch6, "6x8 character set (*.ch6)", 10, TSizeRule::CharacterSet, QColor(0x00, 0x70, 0x70)},
    {K::Ch4, "4x8 character set (*.ch4)", 11, TSizeRule::CharacterSet, QColor(0x40, 0x40, 0x90)},
};

const TTemplate* TemplateOfIcon(int icon) {
    for (const TTemplate& t : Templates)
        if (t.icon == icon)
            return &t;
    return nullptr;
}

// A page with a folded corner, a band in the template's colour and the extension on it.
QIcon TemplateIcon(const TTemplate& t) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QPolygon page(
        {QPoint(5, 1), QPoint(21, 1), QPoint(27, 7), QPoint(27, 30), QPoint(5, 30)});
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawPolygon(page);
    painter.drawPolyline(QPolygon({QPoint(21, 1), QPoint(21, 7), QPoint(27, 7)}));
    painter.fillRect(QRect(2, 14, 28, 11), t.colour);
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(2, 14, 28, 11), Qt::AlignCenter,
                     QString::fromStdString(KindExtension(t.kind)).toUpper());
    return QIcon(pixmap);
}

QSpinBox* SpinBox(const char* name, int minimum, int value, bool readOnly) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(minimum, MaxPictureSide);
    box->setValue(value);
    box->setReadOnly(readOnly);
    if (readOnly)
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

// Raised to the next multiple of 8; the corrected spin box keeps it within 8..8192.
int CorrectedSide(int value) {
    return (value + 7) / 8 * 8;
}

} // namespace

Tnewfileform::Tnewfileform(QWidget* parent) : QDialog(parent) {
    setObjectName("newfileform");
    setWindowTitle("New file...");
    templates_ = new QListWidget;
    templates_->setObjectName("templates_ListView");
    templates_->setViewMode(QListView::IconMode);
    templates_->setIconSize(QSize(32, 32));
    templates_->setGridSize(QSize(128, 64));
    templates_->setMovement(QListView::Static);
    templates_->setResizeMode(QListView::Adjust);
    templates_->setWordWrap(true);
    templates_->setMinimumSize(300, 260);

    width_ = SpinBox("width_SpinEdit", 0, 256, false);
    height_ = SpinBox("height_SpinEdit", 0, 192, false);
    correctedWidth_ = SpinBox("correctedwidth_SpinEdit", MinPictureSide, 256, true);
    correctedHeight_ = SpinBox("correctedheight_SpinEdit", MinPictureSide, 192, true);
    connect(width_, &QSpinBox::valueChanged, this,
            [this](int v) { correctedWidth_->setValue(CorrectedSide(v)); });
    connect(height_, &QSpinBox::valueChanged, this,
            [this](int v) { correctedHeight_->setValue(CorrectedSide(v)); });

    sizePanel_ = new QWidget;
    sizePanel_->setObjectName("size_Panel");
    auto* sizeLayout = new QFormLayout(sizePanel_);
    sizeLayout->addRow(new QLabel("Picture size:"));
    sizeLayout->addRow("Width:", width_);
    sizeLayout->addRow("Height:", height_);
    sizeLayout->addRow(new QLabel("Corrected size:"));
    sizeLayout->addRow("Width:", correctedWidth_);
    sizeLayout->addRow("Height:", correctedHeight_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("ok_Button");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancel_Button");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* right = new QVBoxLayout;
    right->addWidget(sizePanel_);
    right->addStretch();
    right->addWidget(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(templates_, 1);
    layout->addLayout(right);

    connect(templates_, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { TemplateChanged(item); });
}

void Tnewfileform::Prepare(TFileKindSet kinds, bool showSize) {
    sizePanel_->setVisible(showSize);
    templates_->clear();
    for (const TTemplate& t : Templates) {
        if (!HasKind(kinds, t.kind))
            continue;
        auto* item = new QListWidgetItem(TemplateIcon(t), t.caption, templates_);
        item->setData(Qt::UserRole, t.icon);
    }
    if (templates_->count() > 0)
        templates_->setCurrentRow(0);
}

void Tnewfileform::TemplateChanged(QListWidgetItem* item) {
    const TTemplate* t = item ? TemplateOfIcon(item->data(Qt::UserRole).toInt()) : nullptr;
    if (!t)
        return;
    const bool fixed = t->size != TSizeRule::Free;
    if (t->size == TSizeRule::Screen) {
        width_->setValue(ScreenWidth);
        height_->setValue(ScreenHeight);
    } else if (t->size == TSizeRule::CharacterSet) {
        width_->setValue(128);
        height_->setValue(128);
    }
    width_->setEnabled(!fixed);
    height_->setEnabled(!fixed);
}

bool Tnewfileform::Result(std::string& type, int& width, int& height) const {
    const QListWidgetItem* item = templates_->currentItem();
    const TTemplate* t =
        item && item->isSelected() ? TemplateOfIcon(item->data(Qt::UserRole).toInt()) : nullptr;
    if (!t)
        return false;
    type = KindExtension(t->kind);
    width = correctedWidth_->value();
    height = correctedHeight_->value();
    return true;
}

bool Tnewfileform::ChooseNewFile(TFileKindSet kinds, bool showSize, std::string& type, int& width,
                                 int& height) {
    Prepare(kinds, showSize);
    return exec() == QDialog::Accepted && Result(type, width, height);
}

} // namespace tessera
