#include "shell/ui/title_stripes.h"

#include <QPainter>

namespace tessera {

namespace {

// Below this the bands would be lines of no width.
constexpr int MinimumRise = 4;

} // namespace

TTitleStripes::TTitleStripes(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("titlestripes"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

QSize TTitleStripes::sizeHint() const {
    // About the height of a menu bar item; the bar gives the widget its real height.
    const int height = fontMetrics().height() + 8;
    const int d = height - 4;
    return {d < MinimumRise ? 0 : 2 * d + 4, height};
}

void TTitleStripes::paintEvent(QPaintEvent*) {
    const int d = height() - 4;
    if (d < MinimumRise)
        return;
    const QColor bands[] = {QColor(0xff, 0x00, 0x00), QColor(0xff, 0xff, 0x00),
                            QColor(0x00, 0xff, 0x00), QColor(0x00, 0xff, 0xff)};
    QPainter p(this);
    // The bands span x0 - 2d .. x0 - 1: the widget's width less a margin of two each side.
    const int x0 = width() - 2;
    const int top = 2;
    const int bandWidth = d / 4;
    for (int i = 0; i < 4; ++i) {
        p.setPen(bands[i]);
        for (int k = 0; k < bandWidth; ++k) {
            const int x = x0 + bandWidth * i + k;
            p.drawLine(x - 2 * d, top + d, x - d, top);
        }
    }
}

} // namespace tessera
