#include "model/ui/spectrum_colour_grid.h"

#include "model/attribute.h"
#include "model/palette.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace tessera {

namespace {

// The rows' names in their buttons' objectNames and tool tips.
constexpr const char* RowNames[] = {"ink", "paper"};

// A colour swatch; the chosen one carries a frame and a dot in a contrasting colour, so it
// stands out on any colour.
QPixmap SwatchPicture(QSize size, const QColor& fill, bool chosen) {
    QPixmap picture(size);
    picture.fill(Qt::transparent); // the bottom row stays see-through
    QPainter painter(&picture);
    painter.fillRect(0, 0, size.width(), size.height() - 1, fill);
    if (chosen) {
        const QColor mark = fill.lightness() < 128 ? Qt::white : Qt::black;
        painter.setPen(QPen(mark, 2));
        painter.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 3));
        painter.setPen(Qt::NoPen);
        painter.setBrush(mark);
        const qreal radius = std::max(1.0, std::min(size.width(), size.height()) / 6.0);
        painter.drawEllipse(QPointF(size.width() / 2.0, (size.height() - 1) / 2.0), radius, radius);
    }
    return picture;
}

} // namespace

TSpectrumColourGrid::TSpectrumColourGrid(QWidget* parent) : QFrame(parent) {
    QFont arial("Arial");
    setFont(arial);
    for (const TRow row : {Ink, Paper})
        for (int colour = 0; colour < 8; ++colour) {
            auto* button = new QToolButton(this);
            buttons_[row][colour] = button;
            button->setObjectName(QString("%1%2button").arg(RowNames[row]).arg(colour));
            button->setToolTip(QString("%1 %2 (%3)")
                                   .arg(RowNames[row])
                                   .arg(colour)
                                   .arg(QString::fromLatin1(ColourName(colour))));
            button->setCheckable(true);
            button->setAutoRaise(true);
            connect(button, &QToolButton::clicked, this,
                    [this, button, row] { Clicked(button, row); });
        }
    resize(90, 22);
    Layout();
}

int TSpectrumColourGrid::Chosen(TRow row) const {
    for (int colour = 0; colour < 8; ++colour)
        if (buttons_[row][colour]->isChecked())
            return colour;
    return -1;
}

void TSpectrumColourGrid::Choose(TRow row, int colour) {
    for (int i = 0; i < 8; ++i)
        buttons_[row][i]->setChecked(i == colour);
}

void TSpectrumColourGrid::Clicked(QToolButton* button, TRow row) {
    if (button->isChecked())
        for (QToolButton* other : buttons_[row]) {
            if (other != button)
                other->setChecked(false);
        }
    else if (!allowAllUp_)
        button->setChecked(true);
    emit ColourClick(button);
}

void TSpectrumColourGrid::Layout() {
    const int c = width() / 9, r = height() / 2;
    const QSize swatch(std::max(1, c - 4), std::max(1, r - 4));
    for (int k = 0; k < RowCount; ++k)
        for (int i = 0; i < 8; ++i) {
            QToolButton* button = buttons_[k][i];
            button->setGeometry(c * (i + 1), r * k, c, r);
            const QColor fill = isEnabled() ? QColor::fromRgb(PaletteColour(0, i))
                                            : palette().color(QPalette::Disabled, QPalette::Window);
            QIcon icon;
            icon.addPixmap(SwatchPicture(swatch, fill, false), QIcon::Normal, QIcon::Off);
            icon.addPixmap(SwatchPicture(swatch, fill, true), QIcon::Normal, QIcon::On);
            button->setIcon(icon);
            button->setIconSize(swatch);
        }
    update();
}

void TSpectrumColourGrid::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const int c = width() / 9, r = height() / 2;
    QFont labels = font();
    labels.setPixelSize(std::max(1, r));
    painter.setFont(labels);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QFontMetrics metrics(labels);
    painter.drawText(QPoint((c - metrics.horizontalAdvance("I")) / 2, metrics.ascent()), "I");
    painter.drawText(QPoint((c - metrics.horizontalAdvance("P")) / 2, r + metrics.ascent()), "P");
}

void TSpectrumColourGrid::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Layout();
}

void TSpectrumColourGrid::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        Layout();
}

} // namespace tessera
