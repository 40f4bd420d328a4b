// View > Tracing Picture: loads a picture to trace and sets how it is shown (on or off,
// opacity, over or under the picture, stretched to the picture or at its own size, and where
// it lies). A tool window, so each change shows on the picture at once.
#pragma once
#include "pictures/tracing_picture.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace tessera {

class TDialogs;

class Ttracingpictureform : public QDialog {
    Q_OBJECT
public:
    explicit Ttracingpictureform(std::function<TDialogs&()> dialogs, QWidget* parent = nullptr);

    const TTracingPicture& Tracing() const { return tracing_; }
    // Loads the file as the Load button does; a file that does not decode says why.
    bool LoadFile(const std::string& fileName);
    void SetShown(bool shown);

signals:
    // Anything that changes what the picture area shows.
    void Changed();

private:
    void CreateControls();
    void ChooseFile();
    void Remove();
    // Controls to options and back.
    void ControlsChanged();
    void Refresh();

    std::function<TDialogs&()> dialogs_;
    TTracingPicture tracing_;
    QLabel* fileLabel_ = nullptr;
    QPushButton* removeButton_ = nullptr;
    QCheckBox* showBox_ = nullptr;
    QSlider* opacitySlider_ = nullptr;
    QLabel* opacityLabel_ = nullptr;
    QButtonGroup* placementGroup_ = nullptr;
    QButtonGroup* scaleGroup_ = nullptr;
    QSpinBox* offsetX_ = nullptr;
    QSpinBox* offsetY_ = nullptr;
};

} // namespace tessera
