// Connects the main window's drawing controls, found by their names, to the document: the
// Colours menu items (Menu_Ink0 .. Menu_Flash8), the Pixels / Filling / Inverse mode items and
// the buttons sharing them, the undo and redo items and buttons (undo_action, redo_action), and
// the palette buttons of the right tool bar. It owns the colour picker binding, the history
// commands and the palette windows.
#pragma once
#include "tools/ui/colour_picker_binding.h"
#include "tools/ui/drawing_palettes.h"
#include "tools/ui/history_commands.h"

#include <QObject>
#include <functional>

class QAction;
class QWidget;

namespace tessera {

class TDrawingCommands : public QObject {
    Q_OBJECT
public:
    TDrawingCommands(TDocument& document, QWidget* window, TSpectrumColourGrid* grid,
                     TSpectrumBrightFlash* bright, TSpectrumBrightFlash* flash);
    ~TDrawingCommands() override;

    TDrawingPalettes& Palettes() { return palettes_; }
    TColourPickerBinding& Pickers() { return pickers_; }

private:
    QAction* Action(const QString& name) const;
    // Connects an item and enables it; items the window lacks are left alone.
    void Bind(const QString& name, const std::function<void()>& command);
    void BindColourItems(TSpectrumColourGrid* grid, TSpectrumBrightFlash* bright,
                         TSpectrumBrightFlash* flash);
    void BindModes();
    void BindPaletteButtons();
    // The mode items' checks from the document.
    void ShowModes();

    TDocument& document_;
    TListenerId modesListener_ = 0;
    QWidget* window_;
    TColourPickerBinding pickers_;
    TDrawingPalettes palettes_;
    THistoryCommands history_;
};

} // namespace tessera
