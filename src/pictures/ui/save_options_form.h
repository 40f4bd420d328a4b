// The bitmap export options: the scale with the resulting size, and the JPEG quality.
#pragma once
#include "pictures/image_decode.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace tessera {

class Tsaveoptionsform : public QDialog {
    Q_OBJECT
public:
    explicit Tsaveoptionsform(QWidget* parent = nullptr);

    // Shows the dialog modally for a picture of width x height; true on OK. Scale and
    // quality then hold the answer; both keep their values for the next export.
    bool Ask(TImageKind kind, int width, int height);
    // What Ask does before showing the dialog: the quality is offered for JPEG only (and
    // set to 100 otherwise), the size follows the picture.
    void Prepare(TImageKind kind, int width, int height);
    int Scale() const;
    int Quality() const;

private:
    void UpdateSize();
    void UpdateQualityLabel();

    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    QSpinBox* scale_ = nullptr;
    QLabel* size_ = nullptr;
    QSlider* quality_ = nullptr;
    QLabel* qualityLabel_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace tessera
