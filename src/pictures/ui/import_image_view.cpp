#include "pictures/ui/import_image_view.h"

#include <QMouseEvent>
#include <QPainter>

namespace tessera {

class TImportImageCanvas : public QWidget {
public:
    explicit TImportImageCanvas(TImportImageView* view) : QWidget(view), view_(view) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        const TColourImage* image = view_->image_;
        if (!image || image->Empty())
            return;
        const QImage shown(reinterpret_cast<const uchar*>(image->Data()), image->Width(),
                           image->Height(), image->Width() * 4, QImage::Format_RGB32);
        if (!view_->stretched_) {
            painter.drawImage(0, 0, shown);
            return;
        }
        QSize fitted = shown.size().scaled(size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint(0, 0), fitted), shown);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (Dragging(event->button()))
            emit view_->DragStarted(event->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (Dragging(event->buttons() & Qt::LeftButton ? Qt::LeftButton : Qt::NoButton))
            emit view_->DragMoved(event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (Dragging(event->button()))
            emit view_->DragEnded(event->position().toPoint());
    }

private:
    bool Dragging(Qt::MouseButton button) const {
        return button == Qt::LeftButton && !view_->stretched_;
    }
    TImportImageView* view_;
};

TImportImageView::TImportImageView(const QString& name, QWidget* parent) : QScrollArea(parent) {
    setObjectName(name);
    canvas_ = new TImportImageCanvas(this);
    canvas_->setObjectName(name + "_Canvas");
    setWidget(canvas_);
    setWidgetResizable(true);
    setMinimumSize(160, 120);
}

QWidget* TImportImageView::Canvas() const {
    return canvas_;
}

void TImportImageView::SetImage(const TColourImage* image) {
    image_ = image;
    if (!stretched_ && image_)
        canvas_->setFixedSize(image_->Width(), image_->Height());
    canvas_->update();
}

void TImportImageView::SetStretched(bool stretched) {
    stretched_ = stretched;
    if (stretched) {
        canvas_->setMinimumSize(0, 0);
        canvas_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWidgetResizable(true);
    } else {
        setWidgetResizable(false);
        canvas_->setFixedSize(image_ ? image_->Width() : 0, image_ ? image_->Height() : 0);
    }
    canvas_->update();
}

} // namespace tessera
