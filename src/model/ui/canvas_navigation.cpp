#include "model/ui/canvas_navigation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>

namespace tessera {

namespace {

// One notch of a mouse wheel; touchpads send fractions of it.
constexpr int WheelNotch = QWheelEvent::DefaultDeltasPerStep;

} // namespace

TCanvasNavigation::TCanvasNavigation(QScrollArea* scrollArea, QWidget* canvas)
    : QObject(scrollArea), scrollArea_(scrollArea), canvas_(canvas) {
    scrollArea_->installEventFilter(this);
    scrollArea_->viewport()->installEventFilter(this);
    canvas_->installEventFilter(this);
}

bool TCanvasNavigation::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Wheel:
        // Over the canvas the canvas sees it first, else the view. A plain wheel goes on to the
        // view, which scrolls.
        return watched != scrollArea_ &&
               Wheel(static_cast<QWheelEvent*>(event), static_cast<QWidget*>(watched));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return watched != scrollArea_ && MousePress(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        return watched != scrollArea_ && MouseMove(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        return watched != scrollArea_ && MouseRelease(static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (watched == scrollArea_)
            Key(static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress);
        return false;
    case QEvent::FocusOut:
        if (watched == scrollArea_)
            spaceHeld_ = false;
        return false;
    default:
        return false;
    }
}

bool TCanvasNavigation::Wheel(QWheelEvent* event, QWidget* receiver) {
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (event->modifiers() & Qt::ControlModifier) {
        wheelZoom_ += delta;
        // A touchpad's small steps add up to a notch before the zoom moves.
        while (std::abs(wheelZoom_) >= WheelNotch) {
            const bool in = wheelZoom_ > 0;
            wheelZoom_ -= in ? WheelNotch : -WheelNotch;
            emit ZoomRequested(
                in ? TZoomDirection::In : TZoomDirection::Out,
                receiver->mapTo(scrollArea_->viewport(), event->position().toPoint()));
        }
        return true;
    }
    if (event->modifiers() & Qt::ShiftModifier) {
        QScrollBar* bar = scrollArea_->horizontalScrollBar();
        const int lines = QApplication::wheelScrollLines() * bar->singleStep();
        bar->setValue(bar->value() - delta * lines / WheelNotch);
        return true;
    }
    return false;
}

bool TCanvasNavigation::MousePress(QMouseEvent* event) {
    if (panning_)
        return true;
    const bool pan =
        event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && spaceHeld_);
    if (!pan)
        return false;
    panning_ = true;
    panButton_ = event->button();
    lastPosition_ = event->globalPosition().toPoint();
    canvasCursor_ = canvas_->cursor();
    SetCursor(QCursor(Qt::ClosedHandCursor));
    return true;
}

bool TCanvasNavigation::MouseMove(QMouseEvent* event) {
    if (!panning_)
        return false;
    const QPoint position = event->globalPosition().toPoint();
    const QPoint moved = position - lastPosition_;
    lastPosition_ = position;
    QScrollBar* horizontal = scrollArea_->horizontalScrollBar();
    QScrollBar* vertical = scrollArea_->verticalScrollBar();
    horizontal->setValue(horizontal->value() - moved.x());
    vertical->setValue(vertical->value() - moved.y());
    return true;
}

bool TCanvasNavigation::MouseRelease(QMouseEvent* event) {
    if (!panning_)
        return false;
    if (event->button() == panButton_) {
        panning_ = false;
        SetCursor(canvasCursor_);
        scrollArea_->viewport()->unsetCursor();
    }
    return true;
}

void TCanvasNavigation::Key(QKeyEvent* event, bool down) {
    // The key itself goes on to the window: the text tools type a space with it.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        spaceHeld_ = down;
}

void TCanvasNavigation::SetCursor(const QCursor& cursor) {
    canvas_->setCursor(cursor);
    scrollArea_->viewport()->setCursor(cursor);
}

} // namespace tessera
