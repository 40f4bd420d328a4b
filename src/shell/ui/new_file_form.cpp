#include "shell/ui/new_file_form.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace tessera {

namespace {

// The kind rows with a template, in the order the dialog lists them.
std::vector<const TPictureKindRow*> Templates() {
    std::vector<const TPictureKindRow*> rows;
    for (const TPictureKindRow& row : PictureKinds())
        if (row.newFile)
            rows.push_back(&row);
    std::sort(rows.begin(), rows.end(), [](const TPictureKindRow* a, const TPictureKindRow* b) {
        return a->newFile->place < b->newFile->place;
    });
    return rows;
}

// The row of a listed template; the item holds its kind.
const TPictureKindRow* TemplateOf(const QListWidgetItem* item) {
    return item ? PictureKindRow(static_cast<TPictureFileKind>(item->data(Qt::UserRole).toInt()))
                : nullptr;
}

// A page with a folded corner, a band in the template's colour and the extension on it.
QIcon TemplateIcon(const TPictureKindRow& row) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QPolygon page(
        {QPoint(5, 1), QPoint(21, 1), QPoint(27, 7), QPoint(27, 30), QPoint(5, 30)});
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawPolygon(page);
    painter.drawPolyline(QPolygon({QPoint(21, 1), QPoint(21, 7), QPoint(27, 7)}));
    painter.fillRect(QRect(2, 14, 28, 11), QColor::fromRgb(row.newFile->colour));
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(2, 14, 28, 11), Qt::AlignCenter,
                     QString::fromStdString(row.extensions.front()).toUpper());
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

// The modes offered, by the names the command line uses.
constexpr struct {
    const char* name;
    const char* caption;
} ModeChoices[] = {
    {"8x8", "8x8 (standard)"},           {"8x4", "8x4 multicolour"},
    {"8x2", "8x2 multicolour"},          {"8x1", "8x1 multicolour"},
    {"ulaplus", "ULAplus (64 colours)"}, {"timex-hires", "Timex hi-res 512x192"},
};

// The mode a template fixes: its own, or 8 x 8 for tapes and character sets, which hold
// nothing else; nullopt when the user chooses.
std::optional<TScreenMode> FixedMode(const TPictureKindRow& row) {
    if (row.mode)
        return row.mode;
    if (row.tape || row.size == TKindSize::CharacterSet)
        return ClassicMode;
    return std::nullopt;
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

    mode_ = new QComboBox;
    mode_->setObjectName("mode_ComboBox");
    for (const auto& choice : ModeChoices)
        mode_->addItem(choice.caption, QString(choice.name));
    connect(mode_, &QComboBox::currentIndexChanged, this, [this] { ModeChanged(); });

    sizePanel_ = new QWidget;
    sizePanel_->setObjectName("size_Panel");
    auto* sizeLayout = new QFormLayout(sizePanel_);
    sizeLayout->addRow(new QLabel("Picture size:"));
    sizeLayout->addRow("Width:", width_);
    sizeLayout->addRow("Height:", height_);
    sizeLayout->addRow(new QLabel("Corrected size:"));
    sizeLayout->addRow("Width:", correctedWidth_);
    sizeLayout->addRow("Height:", correctedHeight_);
    sizeLayout->addRow("Screen mode:", mode_);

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
    for (const TPictureKindRow* row : Templates()) {
        if (!HasKind(kinds, row->kind))
            continue;
        auto* item = new QListWidgetItem(TemplateIcon(*row),
                                         QString::fromStdString(row->newFile->caption), templates_);
        item->setData(Qt::UserRole, static_cast<int>(row->kind));
    }
    if (templates_->count() > 0)
        templates_->setCurrentRow(0);
}

void Tnewfileform::TemplateChanged(QListWidgetItem* item) {
    const TPictureKindRow* row = TemplateOf(item);
    if (!row)
        return;
    int width = 0;
    int height = 0;
    const std::optional<TScreenMode> mode = FixedMode(*row);
    if (mode)
        mode_->setCurrentIndex(mode_->findData(QString::fromStdString(ModeName(*mode))));
    mode_->setEnabled(!mode);
    const bool fixed = FixedKindSize(row->size, width, height);
    if (fixed) {
        width_->setValue(width);
        height_->setValue(height);
    }
    width_->setEnabled(!fixed);
    height_->setEnabled(!fixed);
    ModeChanged();
}

void Tnewfileform::ModeChanged() {
    // Hi-res rows are twice as wide: a screen-sized picture follows the mode it is given.
    const bool hiRes = mode_->currentData().toString() == "timex-hires";
    if (height_->value() == ScreenHeight &&
        width_->value() == (hiRes ? ScreenWidth : 2 * ScreenWidth))
        width_->setValue(hiRes ? 2 * ScreenWidth : ScreenWidth);
}

bool Tnewfileform::Result(TNewFileChoice& choice) const {
    const QListWidgetItem* item = templates_->currentItem();
    const TPictureKindRow* row = item && item->isSelected() ? TemplateOf(item) : nullptr;
    if (!row)
        return false;
    choice.type = row->extensions.front();
    choice.width = correctedWidth_->value();
    choice.height = correctedHeight_->value();
    choice.mode =
        ParseModeName(mode_->currentData().toString().toStdString()).value_or(ClassicMode);
    return true;
}

bool Tnewfileform::ChooseNewFile(TFileKindSet kinds, bool showSize, TNewFileChoice& choice) {
    Prepare(kinds, showSize);
    return exec() == QDialog::Accepted && Result(choice);
}

} // namespace tessera
