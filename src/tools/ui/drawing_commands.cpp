#include "tools/ui/drawing_commands.h"

#include "model/ui/spectrum_bright_flash.h"
#include "model/ui/spectrum_colour_grid.h"
#include "tools/document.h"
#include "tools/ui/tool_form.h"

#include <QAction>
#include <QToolButton>
#include <QWidget>

namespace tessera {

namespace {
// Menu value 8 is transparent.
int PickerValue(int menuValue) {
    return menuValue == 8 ? Transparent : menuValue;
}
} // namespace

TDrawingCommands::TDrawingCommands(TDocument& document, QWidget* window,
                                   const TDrawingControls& controls)
    : QObject(window), document_(document), controls_(controls),
      pickers_(document, controls.grid, controls.bright, controls.flash),
      palettes_(document, window), history_(document, controls.undo, controls.redo, nullptr) {
    modesListener_ = document_.drawingModesChanged.Add([this] { ShowModes(); });
    ShowModes();
    BindPaletteButtons(controls.palettes);
}

TDrawingCommands::~TDrawingCommands() {
    document_.drawingModesChanged.Remove(modesListener_);
}

void TDrawingCommands::PickInk(int menuValue) {
    controls_.grid->SetInkColour(PickerValue(menuValue));
    pickers_.TakeColours();
}

void TDrawingCommands::PickPaper(int menuValue) {
    controls_.grid->SetPaperColour(PickerValue(menuValue));
    pickers_.TakeColours();
}

void TDrawingCommands::PickBright(int menuValue) {
    controls_.bright->SetEffect(PickerValue(menuValue));
    pickers_.TakeColours();
}

void TDrawingCommands::PickFlash(int menuValue) {
    controls_.flash->SetEffect(PickerValue(menuValue));
    pickers_.TakeColours();
}

void TDrawingCommands::TakeModes() {
    TDrawingModes modes = document_.drawing.modes;
    modes.pixels = controls_.pixels->isChecked();
    modes.filling = controls_.filling->isChecked();
    modes.inverse = controls_.inverse->isChecked();
    document_.SetDrawingModes(modes);
}

void TDrawingCommands::ShowModes() {
    const TDrawingModes& modes = document_.drawing.modes;
    controls_.pixels->setChecked(modes.pixels);
    controls_.filling->setChecked(modes.filling);
    controls_.inverse->setChecked(modes.inverse);
}

void TDrawingCommands::BindPaletteButtons(const TPaletteButtons& buttons) {
    const std::pair<QToolButton*, Ttoolform*> pairs[] = {
        {buttons.lineStyle, palettes_.LineStyle()},
        {buttons.lineThickness, palettes_.LineThickness()},
        {buttons.sprayWidth, palettes_.SpraySize()},
        {buttons.fillStyle, palettes_.FillStyle()}};
    for (const auto& pair : pairs) {
        QToolButton* opener = pair.first;
        Ttoolform* palette = pair.second;
        connect(opener, &QToolButton::clicked, palette,
                [palette, opener] { TDrawingPalettes::Present(palette, opener); });
        opener->setEnabled(true);
    }
}

} // namespace tessera
