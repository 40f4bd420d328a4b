#include "shell/ui/options_form.h"

#include "common/dialogs.h"
#include "common/ui/help_context.h"
#include "shell/settings_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessera {

namespace {

const char* const WidthRowCaptions[WidthTableSize] = {"width of 3 pixels and less:",
                                                      "width of 4 pixels:",
                                                      "width of 5 pixels:",
                                                      "width of 6 pixels:",
                                                      "width of 7 pixels:",
                                                      "width of 8 pixels:",
                                                      "width of 9 pixels and greater:"};

struct TFontFieldKind {
    int slot;
    const char* caption;
    const char* name;
    const char* filter;
};
// In the order the dialog shows them.
const TFontFieldKind FontFieldKinds[FontSlotCount] = {
    {FontSlot8x8, "Font file 8x8 pixels:", "font8x8",
     "8x8 character set (*.chr;*.ch8)|*.chr;*.ch8"},
    {FontSlot4x8, "Font file 4x8 pixels:", "font4x8", "4x8 character set (*.ch4)|*.ch4"},
    {FontSlot6x8, "Font file 6x8 pixels:", "font6x8", "6x8 character set (*.ch6)|*.ch6"},
};

// Cells of the "Used font file:" column are picked from the three font names.
class TFontNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* list = new QComboBox(parent);
        for (int slot = 0; slot < FontSlotCount; ++slot)
            list->addItem(QString::fromStdString(FontSlotName(slot)));
        return list;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* list = static_cast<QComboBox*>(editor);
        list->setCurrentText(index.data().toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

void ShowFontFieldState(QLineEdit* field) {
    QPalette palette = field->palette();
    const bool usable = IsFontFileUsable(field->text().toStdString());
    palette.setColor(QPalette::Text, usable
                                         ? field->style()->standardPalette().color(QPalette::Text)
                                         : QColor(Qt::red));
    field->setPalette(palette);
}

} // namespace

Toptionsform::Toptionsform(std::function<TDialogs&()> dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(std::move(dialogs)) {
    setObjectName("optionsform");
    SetHelpContext(this, 440);
    setWindowTitle("Options");
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget;
    pages->setObjectName("options_PageControl");
    pages->addTab(MakeViewPage(), "&View");
    pages->addTab(MakeEditPage(), "&Edit");
    layout->addWidget(pages);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->setObjectName("buttons");
    layout->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QWidget* Toptionsform::MakeViewPage() {
    auto* page = new QWidget;
    page->setObjectName("view_TabSheet");
    auto* layout = new QVBoxLayout(page);
    auto* group = new QGroupBox("Display options:");
    auto* checks = new QVBoxLayout(group);
    pictureLimits_ = new QCheckBox("show picture limits");
    pictureLimits_->setObjectName("showpicturelimits_CheckBox");
    attributeLimits_ = new QCheckBox("show colour overlay attribute limits");
    attributeLimits_->setObjectName("showattributelimits_CheckBox");
    pixelLimits_ = new QCheckBox("show colour overlay pixel limits");
    pixelLimits_->setObjectName("showpixellimits_CheckBox");
    for (QCheckBox* check : {pictureLimits_, attributeLimits_, pixelLimits_})
        checks->addWidget(check);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget* Toptionsform::MakeEditPage() {
    auto* page = new QWidget;
    page->setObjectName("edit_TabSheet");
    auto* layout = new QVBoxLayout(page);

    auto* lines = new QGroupBox("Drawing lines settings:");
    auto* linesLayout = new QGridLayout(lines);
    linesLayout->addWidget(new QLabel("Colour attribute line thickness:"), 0, 0);
    equalThickness_ = new QCheckBox("equal to pixels line thickness");
    equalThickness_->setObjectName("equalthickness_CheckBox");
    linesLayout->addWidget(equalThickness_, 0, 1);
    thickness_ = new QComboBox;
    thickness_->setObjectName("thickness_ComboBox");
    for (int n = 1; n <= MaxAttributeLineThickness; ++n)
        thickness_->addItem(n == 1 ? QString("always 1 pixel")
                                   : QString("always %1 pixels").arg(n));
    linesLayout->addWidget(thickness_, 1, 1);
    connect(equalThickness_, &QCheckBox::toggled, thickness_, &QWidget::setDisabled);
    layout->addWidget(lines);

    auto* history = new QGroupBox("Undo:");
    auto* historyLayout = new QHBoxLayout(history);
    historyLayout->addWidget(new QLabel("Undo levels (1 keeps only the last step):"));
    undoLevels_ = new QSpinBox;
    undoLevels_->setObjectName("undolevels_SpinBox");
    undoLevels_->setRange(1, MaxUndoLevels);
    historyLayout->addWidget(undoLevels_);
    historyLayout->addStretch();
    layout->addWidget(history);

    auto* text = new QGroupBox("Writing Sinclair text:");
    auto* grid = new QGridLayout(text);
    for (int row = 0; row < FontSlotCount; ++row)
        fontFields_[FontFieldKinds[row].slot] = AddFontField(grid, row, FontFieldKinds[row].slot);
    widthTable_ = new QTableWidget(WidthTableSize, 2);
    widthTable_->setObjectName("charwidth_StringGrid");
    widthTable_->setHorizontalHeaderLabels({"Character width:", "Used font file:"});
    widthTable_->verticalHeader()->hide();
    widthTable_->horizontalHeader()->setStretchLastSection(true);
    widthTable_->setItemDelegateForColumn(1, new TFontNameDelegate(widthTable_));
    for (int row = 0; row < WidthTableSize; ++row) {
        auto* caption = new QTableWidgetItem(WidthRowCaptions[row]);
        caption->setFlags(Qt::ItemIsEnabled);
        widthTable_->setItem(row, 0, caption);
        widthTable_->setItem(row, 1, new QTableWidgetItem);
    }
    widthTable_->resizeColumnToContents(0);
    connect(widthTable_, &QTableWidget::itemChanged, this, &Toptionsform::WidthCellChanged);
    grid->addWidget(widthTable_, FontSlotCount, 0, 1, 3);
    layout->addWidget(text);
    return page;
}

QLineEdit* Toptionsform::AddFontField(QGridLayout* grid, int row, int slot) {
    const TFontFieldKind& kind = FontFieldKinds[row];
    grid->addWidget(new QLabel(kind.caption), row, 0);
    auto* field = new QLineEdit;
    field->setObjectName(QString(kind.name) + "_Edit");
    grid->addWidget(field, row, 1);
    auto* browse = new QToolButton;
    browse->setObjectName(QString(kind.name) + "_button");
    browse->setText("...");
    grid->addWidget(browse, row, 2);
    connect(field, &QLineEdit::textChanged, field, [field] { ShowFontFieldState(field); });
    connect(browse, &QToolButton::clicked, this, [this, slot] { ChooseFontFile(slot); });
    return field;
}

void Toptionsform::ChooseFontFile(int slot) {
    const TFontFieldKind* kind = nullptr;
    for (const TFontFieldKind& candidate : FontFieldKinds)
        if (candidate.slot == slot)
            kind = &candidate;
    QLineEdit* field = fontFields_[slot];
    std::string fileName = ResolveFontPath(field->text().toStdString());
    int filterIndex = 1;
    if (dialogs_().ChooseFileToOpen(kind->filter, filterIndex, fileName))
        field->setText(QFileInfo(QString::fromStdString(fileName)).absoluteFilePath());
}

void Toptionsform::WidthCellChanged(QTableWidgetItem* item) {
    if (item->column() != 1)
        return;
    const int row = item->row();
    const QString accepted = QString::fromStdString(
        AcceptWidthCellText(item->text().toStdString(), widthCells_[row].toStdString()));
    widthCells_[row] = accepted;
    if (item->text() != accepted) {
        const QSignalBlocker blocker(widthTable_);
        item->setText(accepted);
    }
}

void Toptionsform::Fill(const TEditorSettings& settings) {
    pictureLimits_->setChecked(settings.showPictureLimits);
    attributeLimits_->setChecked(settings.showOverlayAttributeLimits);
    pixelLimits_->setChecked(settings.showOverlayPixelLimits);
    const int thickness = settings.attributeLineThickness;
    equalThickness_->setChecked(thickness == 0);
    thickness_->setEnabled(thickness != 0);
    thickness_->setCurrentIndex(thickness > 0 ? thickness - 1 : 0);
    undoLevels_->setValue(settings.undoLevels);
    for (int slot = 0; slot < FontSlotCount; ++slot) {
        fontFields_[slot]->setText(QString::fromStdString(settings.fontPaths[slot]));
        ShowFontFieldState(fontFields_[slot]);
    }
    const QSignalBlocker blocker(widthTable_);
    for (int row = 0; row < WidthTableSize; ++row) {
        const int slot = IsValidFontSlot(settings.widthTable[row])
                             ? settings.widthTable[row]
                             : DefaultCharacterWidthTable[row];
        widthCells_[row] = QString::fromStdString(FontSlotName(slot));
        widthTable_->item(row, 1)->setText(widthCells_[row]);
    }
}

void Toptionsform::Apply(TEditorSettings& settings) const {
    settings.showPictureLimits = pictureLimits_->isChecked();
    settings.showOverlayAttributeLimits = attributeLimits_->isChecked();
    settings.showOverlayPixelLimits = pixelLimits_->isChecked();
    settings.attributeLineThickness =
        AttributeLineThicknessFrom(equalThickness_->isChecked(), thickness_->currentIndex());
    settings.undoLevels = undoLevels_->value();
    for (int slot = 0; slot < FontSlotCount; ++slot)
        settings.fontPaths[slot] =
            FontPathForStorage(fontFields_[slot]->text().trimmed().toStdString());
    for (int row = 0; row < WidthTableSize; ++row)
        settings.widthTable[row] = FontSlotFromName(widthCells_[row].toStdString());
}

bool Toptionsform::Edit(TEditorSettings& settings) {
    Fill(settings);
    if (exec() != QDialog::Accepted)
        return false;
    Apply(settings);
    return true;
}

} // namespace tessera
