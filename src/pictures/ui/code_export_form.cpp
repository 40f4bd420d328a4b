#include "pictures/ui/code_export_form.h"

#include "model/picture.h"
#include "pictures/code_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace tessera {

namespace {

template <typename E>
QComboBox* ChoiceBox(const char* name, std::span<const TNamedChoice<E>> choices, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const TNamedChoice<E>& choice : choices)
        box->addItem(choice.caption, static_cast<int>(choice.value));
    return box;
}

template <typename E> E Chosen(const QComboBox* box) {
    return static_cast<E>(box->currentData().toInt());
}

// A choice that does not fit stays listed but greyed out.
void EnableItem(QComboBox* box, int value, bool enabled) {
    auto* model = qobject_cast<QStandardItemModel*>(box->model());
    if (QStandardItem* item = model->item(box->findData(value)))
        item->setEnabled(enabled);
}

} // namespace

Tcodeexportform::Tcodeexportform(QWidget* parent) : QDialog(parent) {
    setObjectName("codeexportform");
    setWindowTitle("Export as data...");

    format_ = new QLabel(this);
    format_->setObjectName("format_Label");
    order_ = ChoiceBox("order_ComboBox", CodeByteOrderChoices(), this);
    zigzag_ = new QCheckBox("Zigzag (odd rows right to left)", this);
    zigzag_->setObjectName("zigzag_CheckBox");
    attributes_ = ChoiceBox("attributes_ComboBox", CodeAttributeChoices(), this);
    mask_ = ChoiceBox("mask_ComboBox", CodeMaskChoices(), this);
    directive_ = ChoiceBox("directive_ComboBox", AsmDirectiveChoices(), this);
    base_ = new QComboBox(this);
    base_->setObjectName("base_ComboBox");
    base_->addItem("Hexadecimal", static_cast<int>(TNumberBase::Hex));
    base_->addItem("Decimal", static_cast<int>(TNumberBase::Decimal));
    label_ = new QLineEdit(this);
    label_->setObjectName("label_Edit");
    label_->setPlaceholderText("from the file name");
    label_->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[A-Za-z_][A-Za-z0-9_]*"), label_));
    size_ = new QLabel(this);
    size_->setObjectName("size_Panel");
    size_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    size_->setWordWrap(true);

    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("ok_button");
    ok_->setDefault(true);
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("cancel_button");

    auto* form = new QFormLayout;
    form->addRow("File:", format_);
    form->addRow("Byte order:", order_);
    form->addRow("", zigzag_);
    form->addRow("Attributes:", attributes_);
    form->addRow("Mask:", mask_);
    form->addRow("Directive:", directive_);
    form->addRow("Numbers:", base_);
    form->addRow("Label:", label_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addWidget(size_);
    main->addLayout(buttons);

    for (QComboBox* box : {order_, attributes_, mask_, directive_, base_})
        connect(box, &QComboBox::currentIndexChanged, this, &Tcodeexportform::Update);
    connect(zigzag_, &QCheckBox::toggled, this, &Tcodeexportform::Update);
    connect(label_, &QLineEdit::textChanged, this, &Tcodeexportform::Update);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

bool Tcodeexportform::Ask(TCodeFormat format, int width, int height, TCodeExportOptions& options) {
    Prepare(format, width, height);
    if (exec() != QDialog::Accepted)
        return false;
    options = Options();
    return true;
}

void Tcodeexportform::Prepare(TCodeFormat format, int width, int height) {
    pictureWidth_ = width;
    pictureHeight_ = height;
    format_->setText(ChoiceCaption(CodeFormatChoices(), format));
    const bool screen = width == ScreenWidth && height == ScreenHeight;
    EnableItem(order_, static_cast<int>(TCodeByteOrder::Screen), screen);
    // The default order fits: screen order for a screen, else linear.
    if (!screen && Chosen<TCodeByteOrder>(order_) == TCodeByteOrder::Screen)
        order_->setCurrentIndex(order_->findData(static_cast<int>(TCodeByteOrder::Linear)));
    const bool source = format != TCodeFormat::Binary;
    directive_->setEnabled(format == TCodeFormat::Assembler);
    base_->setEnabled(source);
    label_->setEnabled(source);
    label_->clear();
    Update();
}

TCodeExportOptions Tcodeexportform::Options() const {
    TCodeExportOptions options;
    options.order = Chosen<TCodeByteOrder>(order_);
    options.zigzag = zigzag_->isEnabled() && zigzag_->isChecked();
    options.attributes = Chosen<TCodeAttributes>(attributes_);
    options.mask = Chosen<TCodeMask>(mask_);
    options.directive = Chosen<TAsmDirective>(directive_);
    options.base = Chosen<TNumberBase>(base_);
    options.label = label_->text().toStdString();
    return options;
}

void Tcodeexportform::Update() {
    const TCodeByteOrder order = Chosen<TCodeByteOrder>(order_);
    zigzag_->setEnabled(order != TCodeByteOrder::Screen);
    EnableItem(attributes_, static_cast<int>(TCodeAttributes::Interleaved),
               order == TCodeByteOrder::Cells);
    if (order != TCodeByteOrder::Cells &&
        Chosen<TCodeAttributes>(attributes_) == TCodeAttributes::Interleaved)
        attributes_->setCurrentIndex(
            attributes_->findData(static_cast<int>(TCodeAttributes::After)));
    const TCodeExportOptions options = Options();
    const std::string problem = CheckCodeExport(options, pictureWidth_, pictureHeight_);
    ok_->setEnabled(problem.empty());
    if (!problem.empty()) {
        size_->setText(QString::fromStdString(problem));
        return;
    }
    QString text = QString("%1 x %2 pixels: %3 bytes")
                       .arg(pictureWidth_)
                       .arg(pictureHeight_)
                       .arg(CodeDataSize(options, pictureWidth_, pictureHeight_));
    if (options.attributes == TCodeAttributes::Separate)
        text += QString(", attributes %1 bytes in a second file")
                    .arg((pictureWidth_ / 8) * (pictureHeight_ / 8));
    size_->setText(text);
}

} // namespace tessera
