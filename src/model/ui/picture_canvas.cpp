#include "model/ui/picture_canvas.h"

#include "model/render.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace tessera {

TPictureCanvas::TPictureCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName("screens_PaintBox");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPictureCanvas::SetDisplay(const TDisplayRegion* display, QSize pictureSize, int zoom) {
    display_ = display;
    pictureSize_ = display ? pictureSize : QSize();
    zoom_ = zoom < 1 ? 1 : zoom;
    const QSize size = pictureSize_ * zoom_;
    if (size != this->size())
        setFixedSize(size);
    update();
}

TRect TPictureCanvas::VisibleArea() const {
    const QRect shown = visibleRegion().boundingRect();
    if (!display_ || shown.isEmpty())
        return {};
    constexpr int Spare = 8;
    const int right = (shown.x() + shown.width() + zoom_ - 1) / zoom_ + Spare;
    const int bottom = (shown.y() + shown.height() + zoom_ - 1) / zoom_ + Spare;
    return {std::max(shown.x() / zoom_ - Spare, 0), std::max(shown.y() / zoom_ - Spare, 0),
            std::min(right, pictureSize_.width()), std::min(bottom, pictureSize_.height())};
}

bool TPictureCanvas::event(QEvent* event) {
    // Scrolling moves the canvas inside the scroll area's view; a larger view shows more.
    if (event->type() == QEvent::ParentChange && parentWidget())
        parentWidget()->installEventFilter(this);
    // Resizes before the window first shows find nothing on screen: the first view is known
    // only once shown.
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::Show)
        emit VisibleAreaChanged();
    return result;
}

bool TPictureCanvas::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        emit VisibleAreaChanged();
    return QWidget::eventFilter(watched, event);
}

void TPictureCanvas::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    emit VisibleAreaChanged();
}

void TPictureCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit VisibleAreaChanged();
}

void TPictureCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!display_ || pictureSize_.isEmpty()) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    const QRect r = event->rect();
    ScaleDisplayRegion(*display_, zoom_, r.x(), r.y(), r.width(), r.height(), scratch_);
    if (decorate)
        decorate(scratch_, r.x(), r.y());
    const QImage view(reinterpret_cast<const uchar*>(scratch_.Data()), scratch_.Width(),
                      scratch_.Height(), scratch_.Width() * 4, QImage::Format_RGB32);
    painter.drawImage(r.topLeft(), view);
}

void TPictureCanvas::mousePressEvent(QMouseEvent* event) {
    emit MousePressed(event->position().toPoint(), event->button(), event->modifiers());
}

void TPictureCanvas::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMoved(event->position().toPoint(), event->buttons());
}

void TPictureCanvas::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseReleased(event->position().toPoint(), event->button());
}

} // namespace tessera
