#include "tools/ui/edit_text_form.h"

#include "common/ui/help_context.h"
#include "tools/ui/sinclair_font_tool_form.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tessera {

namespace {

TMonoBitmap ToMonoBitmap(const QImage& image) {
    TMonoBitmap bitmap(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (row[x] < 128)
                bitmap.Set(x, y, false);
    }
    return bitmap;
}

} // namespace

std::vector<TMonoBitmap> RenderTextLines(const QString& text, const QFont& font) {
    QFont drawing = font;
    drawing.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(drawing);
    std::vector<TMonoBitmap> lines;
    for (const QString& line : text.split('\n')) {
        const int width = metrics.horizontalAdvance(line);
        const int height = metrics.height();
        if (width <= 0 || height <= 0) {
            lines.emplace_back(0, std::max(height, 0));
            continue;
        }
        QImage image(width, height, QImage::Format_Grayscale8);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(drawing);
        painter.setPen(Qt::black);
        painter.drawText(0, metrics.ascent(), line);
        painter.end();
        lines.push_back(ToMonoBitmap(image));
    }
    return lines;
}

TEditTextForm::TEditTextForm(QWidget* parent)
    : QDialog(parent), edit_(new QPlainTextEdit), horizontal_(new QButtonGroup(this)),
      vertical_(new QButtonGroup(this)), direction_(new TTextDirectionButtons),
      mode_(new TTextModeButtons) {
    setObjectName("EditTextForm");
    SetHelpContext(this, 400);
    setWindowTitle("edit text...");
    chooseFont = [this](QFont& font) {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, this);
        if (ok)
            font = chosen;
        return ok;
    };
    auto* layout = new QVBoxLayout(this);

    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    auto* fontButton = new QToolButton;
    fontButton->setObjectName("font_button");
    fontButton->setText("Font...");
    fontButton->setToolTip("select the font style for text outputs");
    row->addWidget(fontButton);
    auto* horizontalRow = new QWidget;
    new QHBoxLayout(horizontalRow);
    horizontalRow->layout()->setContentsMargins(0, 0, 0, 0);
    AddGroupToggle(horizontalRow, horizontal_, TextAlignStart, "left", "alignleft_button",
                   "aligns the text to horizontal left side");
    AddGroupToggle(horizontalRow, horizontal_, TextAlignCentre, "centre", "aligncentre_button",
                   "aligns the text to horizontal centre");
    AddGroupToggle(horizontalRow, horizontal_, TextAlignEnd, "right", "alignright_button",
                   "aligns the text to horizontal right side");
    row->addWidget(horizontalRow);
    auto* verticalRow = new QWidget;
    new QHBoxLayout(verticalRow);
    verticalRow->layout()->setContentsMargins(0, 0, 0, 0);
    AddGroupToggle(verticalRow, vertical_, TextAlignStart, "top", "aligntop_button",
                   "aligns the text to the top");
    AddGroupToggle(verticalRow, vertical_, TextAlignCentre, "middle", "alignmiddle_button",
                   "aligns the text to vertical centre");
    AddGroupToggle(verticalRow, vertical_, TextAlignEnd, "bottom", "alignbottom_button",
                   "aligns the text to the bottom");
    row->addWidget(verticalRow);
    row->addWidget(direction_);
    row->addWidget(mode_);
    row->addStretch();
    layout->addWidget(buttons);

    edit_->setObjectName("text_Memo");
    layout->addWidget(edit_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    box->setObjectName("buttons");
    layout->addWidget(box);

    QFont initial("Arial");
    initial.setPixelSize(13);
    SetTextFont(initial);
    ShowOptions(text_.options);

    connect(fontButton, &QToolButton::clicked, this, [this] {
        QFont font = font_;
        if (chooseFont && chooseFont(font))
            SetTextFont(font);
    });
    connect(horizontal_, &QButtonGroup::idClicked, this, [this] { AlignmentChanged(); });
    connect(direction_, &TTextDirectionButtons::directionChanged, this,
            &TEditTextForm::directionChanged);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TEditTextForm::SetTextFont(const QFont& font) {
    font_ = font;
    edit_->setFont(font);
}

void TEditTextForm::AlignmentChanged() {
    static const Qt::Alignment byCode[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const int code = std::clamp(horizontal_->checkedId(), 0, 2);
    edit_->document()->setDefaultTextOption(QTextOption(byCode[code]));
}

void TEditTextForm::ShowOptions(const TWindowsTextOptions& options) {
    horizontal_->button(options.horizontalAlign)->setChecked(true);
    vertical_->button(options.verticalAlign)->setChecked(true);
    direction_->SetDirection(options.direction);
    mode_->SetMode(options.mode);
    AlignmentChanged();
}

void TEditTextForm::Confirm() {
    TWindowsTextOptions options;
    options.horizontalAlign = horizontal_->checkedId();
    options.verticalAlign = vertical_->checkedId();
    options.direction = direction_->Direction();
    options.mode = mode_->Mode();
    text_.options = options;
    text_.SetImage(ComposeTextImage(RenderTextLines(edit_->toPlainText(), font_),
                                    options.horizontalAlign, options.direction));
}

bool TEditTextForm::EditText() {
    if (exec() != QDialog::Accepted) {
        ShowOptions(text_.options);
        return false;
    }
    Confirm();
    return true;
}

} // namespace tessera
