// Moving about the picture with the mouse: Ctrl+wheel asks for the next zoom step around the
// mouse position, Shift+wheel scrolls sideways (a plain wheel scrolls as the scroll area does),
// and a middle-button drag or a left drag with Space held pans the view. Those presses never
// reach the drawing tools.
#pragma once
#include "model/zoom_steps.h"

#include <QCursor>
#include <QObject>
#include <QPoint>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

class QScrollArea;

namespace tessera {

class TCanvasNavigation : public QObject {
    Q_OBJECT
public:
    // Watches the scroll area, its view and the canvas inside it.
    TCanvasNavigation(QScrollArea* scrollArea, QWidget* canvas);

    bool Panning() const { return panning_; }

signals:
    // The wheel asked for the next zoom step; anchor is the mouse position in the view.
    void ZoomRequested(TZoomDirection direction, QPoint anchor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // receiver is the canvas or the view.
    bool Wheel(QWheelEvent* event, QWidget* receiver);
    bool MousePress(QMouseEvent* event);
    bool MouseMove(QMouseEvent* event);
    bool MouseRelease(QMouseEvent* event);
    void Key(QKeyEvent* event, bool down);
    void SetCursor(const QCursor& cursor);

    QScrollArea* scrollArea_;
    QWidget* canvas_;
    bool spaceHeld_ = false;
    bool panning_ = false;
    int wheelZoom_ = 0;
    Qt::MouseButton panButton_ = Qt::NoButton;
    QPoint lastPosition_;
    QCursor canvasCursor_;
};

} // namespace tessera
