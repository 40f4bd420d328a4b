// The paint box: shows the display at the zoom, painting only the exposed part so even an
// 8192 x 8192 picture at zoom 8 never needs the whole scaled image. The display may hold only
// the part in view; the canvas has the size of the whole picture.
#pragma once
#include "common/colour_image.h"
#include "model/display_region.h"
#include "model/display_state.h"

#include <QWidget>
#include <functional>

namespace tessera {

class TPictureCanvas : public QWidget {
    Q_OBJECT
public:
    explicit TPictureCanvas(QWidget* parent = nullptr);

    // The display stays owned by the caller and must outlive the canvas's use of it;
    // pictureSize is the whole picture's, in picture pixels.
    void SetDisplay(const TDisplayRegion* display, QSize pictureSize, int zoom);
    int Zoom() const { return zoom_; }
    // The part of the picture on screen, a cell to spare on each side; empty while the canvas
    // is not on screen.
    TRect VisibleArea() const;

    // Lays something over a part of the zoomed view just before it is painted: region holds
    // the view's pixels from (x, y) on. What it draws is never part of the display image.
    std::function<void(TColourImage& region, int x, int y)> decorate;

signals:
    // The canvas was scrolled, resized or its view resized: VisibleArea may have changed. Sent
    // before the newly shown part is painted.
    void VisibleAreaChanged();
    // Positions in paint-box pixels; the receiver snaps them to the picture.
    void MousePressed(QPoint position, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void MouseMoved(QPoint position, Qt::MouseButtons buttons);
    void MouseReleased(QPoint position, Qt::MouseButton button);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const TDisplayRegion* display_ = nullptr;
    QSize pictureSize_;
    int zoom_ = 1;
    TColourImage scratch_;
};

} // namespace tessera
