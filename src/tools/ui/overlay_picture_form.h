// Toverlaypictureform: asks which kind of overlay Create Overlay makes.
#pragma once
#include "tools/selection_mode.h"

#include <QDialog>

class QRadioButton;

namespace tessera {

class Toverlaypictureform : public QDialog {
    Q_OBJECT
public:
    explicit Toverlaypictureform(QWidget* parent = nullptr);

    // ColourOverlay for "full-coloured image", TransparentOverlay for "pixels-only image".
    TSelectionMode Chosen() const;
    // Runs the dialog; false when cancelled.
    bool Choose(TSelectionMode& kind);

private:
    QRadioButton* fullColoured_;
};

} // namespace tessera
