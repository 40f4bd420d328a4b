// The main window's controls that the drawing commands drive: the colour pickers, the undo,
// redo and drawing-mode items, and the palette buttons of the right tool bar.
#pragma once

class QAction;
class QToolButton;

namespace tessera {

class TSpectrumBrightFlash;
class TSpectrumColourGrid;

// Each opens its palette window.
struct TPaletteButtons {
    QToolButton* lineStyle = nullptr;
    QToolButton* lineThickness = nullptr;
    QToolButton* sprayWidth = nullptr;
    QToolButton* fillStyle = nullptr;
};

// None may be null once the window has made them.
struct TDrawingControls {
    TSpectrumColourGrid* grid = nullptr;
    TSpectrumBrightFlash* bright = nullptr;
    TSpectrumBrightFlash* flash = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* pixels = nullptr;
    QAction* filling = nullptr;
    QAction* inverse = nullptr;
    TPaletteButtons palettes;
};

} // namespace tessera
