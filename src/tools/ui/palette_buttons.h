// The palette buttons of the main window's right tool bar, each opening its palette window.
#pragma once

class QToolButton;

namespace tessera {

struct TPaletteButtons {
    QToolButton* lineStyle = nullptr;
    QToolButton* lineThickness = nullptr;
    QToolButton* sprayWidth = nullptr;
    QToolButton* fillStyle = nullptr;
};

} // namespace tessera
