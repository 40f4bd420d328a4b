#include "model/ui/picture_canvas.h"

#include "model/render.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace tessera {

TPictureCanvas::TPictureCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName("screens_PaintBox");
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPictureCanvas::SetDisplay(const TColourImage* image, int zoom) {
    image_ = image;
    zoom_ = zoom < 1 ? 1 : zoom;
    const QSize size = image ? QSize(image->Width() * zoom_, image->Height() * zoom_) : QSize();
    if (size != this->size())
        setFixedSize(size);
    update();
}

void TPictureCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!image_ || image_->Empty()) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    const QRect r = event->rect();
    ScaleDisplayRegion(*image_, zoom_, r.x(), r.y(), r.width(), r.height(), scratch_);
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
