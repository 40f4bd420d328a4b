// Connects the main window's drawing controls to the document: the Colours menu commands
// (ink, paper, bright and flash values), the Pixels / Filling / Inverse mode items and the
// buttons sharing them, the undo and redo items' keys and captions, and the palette buttons of
// the right tool bar. It owns the colour picker binding, the history commands and the palette
// windows. The window hands over its controls themselves, so nothing is looked up by name.
#pragma once
#include "tools/ui/colour_picker_binding.h"
#include "tools/ui/drawing_controls.h"
#include "tools/ui/drawing_palettes.h"
#include "tools/ui/history_commands.h"

#include <QObject>

class QWidget;

namespace tessera {

class TDrawingCommands : public QObject {
    Q_OBJECT
public:
    TDrawingCommands(TDocument& document, QWidget* window, const TDrawingControls& controls);
    ~TDrawingCommands() override;

    TDrawingPalettes& Palettes() { return palettes_; }
    TColourPickerBinding& Pickers() { return pickers_; }

    // The Colours menu values: 0..7, or 8 for transparent (bright and flash 0, 1 or 8).
    void PickInk(int menuValue);
    void PickPaper(int menuValue);
    void PickBright(int menuValue);
    void PickFlash(int menuValue);
    // The mode items' checks into the document, after one of them was toggled.
    void TakeModes();

private:
    void BindPaletteButtons(const TPaletteButtons& buttons);
    // The mode items' checks from the document.
    void ShowModes();

    TDocument& document_;
    TDrawingControls controls_;
    TListenerId modesListener_ = 0;
    TColourPickerBinding pickers_;
    TDrawingPalettes palettes_;
    THistoryCommands history_;
};

} // namespace tessera
