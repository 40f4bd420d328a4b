#include "model/ui/spectrum_colour_grid.h"

#include "model/palette.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace tessera {

namespace {
constexpr const char* Rows[] = {"ink", "paper"};
} // namespace

TSpectrumColourGrid::TSpectrumColourGrid(QWidget* parent) : QFrame(parent) {
    QFont arial("Arial");
    setFont(arial);
    for (const char* row : Rows)
        for (int colour = 0; colour < 8; ++colour) {
            auto* button = new QToolButton(this);
            button->setObjectName(QString("%1%2button").arg(row).arg(colour));
            button->setCheckable(true);
            button->setAutoRaise(true);
            connect(button, &QToolButton::clicked, this,
                    [this, button, row] { Clicked(button, row); });
        }
    resize(90, 22);
    Layout();
}

QToolButton* TSpectrumColourGrid::Button(const char* row, int colour) const {
    return findChild<QToolButton*>(QString("%1%2button").arg(row).arg(colour),
                                   Qt::FindDirectChildrenOnly);
}

int TSpectrumColourGrid::Chosen(const char* row) const {
    for (int colour = 0; colour < 8; ++colour)
        if (Button(row, colour)->isChecked())
            return colour;
    return -1;
}

void TSpectrumColourGrid::Choose(const char* row, int colour) {
    for (int i = 0; i < 8; ++i)
        Button(row, i)->setChecked(i == colour);
}

void TSpectrumColourGrid::Clicked(QToolButton* button, const char* row) {
    if (button->isChecked())
        for (int i = 0; i < 8; ++i) {
            if (Button(row, i) != button)
                Button(row, i)->setChecked(false);
        }
    else if (!allowAllUp_)
        button->setChecked(true);
    emit ColourClick(button);
}

void TSpectrumColourGrid::Layout() {
    const int c = width() / 9, r = height() / 2;
    const QSize swatch(std::max(1, c - 4), std::max(1, r - 4));
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 8; ++i) {
            QToolButton* button = Button(Rows[k], i);
            button->setGeometry(c * (i + 1), r * k, c, r);
            QPixmap picture(swatch);
            picture.fill(Qt::transparent); // the bottom row stays see-through
            QPainter painter(&picture);
            const QColor fill = isEnabled() ? QColor::fromRgb(PaletteColour(0, i))
                                            : palette().color(QPalette::Disabled, QPalette::Window);
            painter.fillRect(0, 0, swatch.width(), swatch.height() - 1, fill);
            painter.end();
            button->setIcon(picture);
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
