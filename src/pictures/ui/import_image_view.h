// One picture of the import dialog: stretched proportionally into its panel, or at real size
// inside a scroll box where the left button drags a rectangle.
#pragma once
#include "common/colour_image.h"

#include <QScrollArea>

namespace tessera {

class TImportImageCanvas;

class TImportImageView : public QScrollArea {
    Q_OBJECT
public:
    explicit TImportImageView(const QString& name, QWidget* parent = nullptr);

    // The image stays owned by the caller; call again after it changed.
    void SetImage(const TColourImage* image);
    void SetStretched(bool stretched);
    QWidget* Canvas() const;

signals:
    // Picture coordinates; only in real-size view, left button only.
    void DragStarted(QPoint at);
    void DragMoved(QPoint at);
    void DragEnded(QPoint at);

private:
    friend class TImportImageCanvas;
    TImportImageCanvas* canvas_ = nullptr;
    const TColourImage* image_ = nullptr;
    bool stretched_ = true;
};

} // namespace tessera
