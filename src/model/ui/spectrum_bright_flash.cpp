#include "model/ui/spectrum_bright_flash.h"

#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace tessera {

namespace {

// 8 x 16 pictures: bright shows the halves of a grey (0) and a white (1) disc, flash a grey
// (0) and a red (1) ball.
QPixmap EffectPicture(bool flash, int value) {
    QPixmap picture(8, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour =
        value == 0 ? QColor(128, 128, 128) : (flash ? QColor(255, 0, 0) : QColor(255, 255, 255));
    painter.setPen(QColor(64, 64, 64));
    if (flash) {
        QRadialGradient shine(QPointF(3, 6), 6);
        shine.setColorAt(0, Qt::white);
        shine.setColorAt(1, colour);
        painter.setBrush(shine);
        painter.drawEllipse(QRectF(0.5, 4.5, 7, 7));
    } else {
        painter.setBrush(colour);
        // The half disc of the left or right picture.
        painter.drawChord(QRectF(value == 0 ? 0.5 : -7.5, 0.5, 15, 15),
                          value == 0 ? 90 * 16 : -90 * 16, 180 * 16);
    }
    return picture;
}

} // namespace

TSpectrumBrightFlash::TSpectrumBrightFlash(QWidget* parent) : QFrame(parent) {
    for (int value = 0; value < 2; ++value) {
        auto* button = new QToolButton(this);
        buttons_[value] = button;
        button->setObjectName(QString("effect%1button").arg(value));
        button->setCheckable(true);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, button] { Clicked(button); });
    }
    resize(24, 22);
    Layout();
}

int TSpectrumBrightFlash::Effect() const {
    for (int value = 0; value < 2; ++value)
        if (buttons_[value]->isChecked())
            return value;
    return -1;
}

void TSpectrumBrightFlash::SetEffect(int value) {
    for (int i = 0; i < 2; ++i)
        buttons_[i]->setChecked(i == value);
}

void TSpectrumBrightFlash::SetMode(bool flash) {
    if (flash == mode_)
        return;
    mode_ = flash;
    Layout();
}

void TSpectrumBrightFlash::Clicked(QToolButton* button) {
    if (button->isChecked())
        buttons_[button == buttons_[0] ? 1 : 0]->setChecked(false);
    else if (!allowAllUp_)
        button->setChecked(true);
    emit ColourClick(button);
}

void TSpectrumBrightFlash::Layout() {
    const int half = width() / 2;
    for (int value = 0; value < 2; ++value) {
        QToolButton* button = buttons_[value];
        button->setGeometry(half * value, 0, half, height());
        button->setIcon(EffectPicture(mode_, value));
        button->setToolTip(QString("%1 %2").arg(mode_ ? "flash" : "bright").arg(value));
        button->setIconSize(QSize(8, 16));
    }
}

void TSpectrumBrightFlash::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Layout();
}

} // namespace tessera
