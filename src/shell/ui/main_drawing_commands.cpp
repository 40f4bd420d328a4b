// The main window's drawing commands: the colour pickers on the main tool bar, the Colours menu,
// the drawing modes and undo/redo, all run by the drawing commands object over the document.
#include "model/ui/spectrum_bright_flash.h"
#include "model/ui/spectrum_colour_grid.h"
#include "pictures/ui/ulaplus_palette_form.h"
#include "shell/ui/main_form.h"
#include "tools/mode_commands.h"
#include "tools/ui/drawing_commands.h"

#include <QAction>
#include <QToolBar>

namespace tessera::editor {

void Tmainform::CreateDrawingControls() {
    // The drawing colours: the ink/paper grid and the bright and flash pickers.
    TDrawingControls& controls = drawingControls_;
    controls.grid = new TSpectrumColourGrid(mainToolBar_);
    controls.grid->setObjectName(QStringLiteral("SpectrumColourGrid1"));
    controls.grid->setFixedSize(144, 28);
    controls.bright = new TSpectrumBrightFlash(mainToolBar_);
    controls.bright->setObjectName(QStringLiteral("brightbuttons"));
    controls.flash = new TSpectrumBrightFlash(mainToolBar_);
    controls.flash->setObjectName(QStringLiteral("flashbuttons"));
    for (TSpectrumBrightFlash* picker : {controls.bright, controls.flash})
        picker->setFixedSize(36, 28);
    for (QWidget* picker :
         {static_cast<QWidget*>(controls.grid), static_cast<QWidget*>(controls.bright),
          static_cast<QWidget*>(controls.flash)})
        mainToolBar_->insertWidget(colourPickerAnchor_, picker);
    controls.undo = Action(TMenuCommand::Undo);
    controls.redo = Action(TMenuCommand::Redo);
    controls.pixels = Action(TMenuCommand::Pixels);
    controls.filling = Action(TMenuCommand::Filling);
    controls.inverse = Action(TMenuCommand::InverseMode);
    drawingCommands_ = new TDrawingCommands(document_, this, controls);
}

void Tmainform::undo_buttonClick() {
    document_.Undo();
}

void Tmainform::redo_buttonClick() {
    document_.Redo();
}

void Tmainform::Menu_InkClick(int value) {
    drawingCommands_->PickInk(value);
}

void Tmainform::Menu_CellHeightClick(int lines) {
    if (const auto height = CellHeightOf(lines))
        SetCellHeightCommand(document_, *height);
}

void Tmainform::Menu_ColourModelClick(int model) {
    TScreenMode mode = document_.Picture().Mode;
    mode.colours = static_cast<TColourModel>(model);
    if (mode.colours == TColourModel::TimexHiRes)
        mode.cellHeight = TCellHeight::Eight;
    SetScreenModeCommand(document_, mode);
}

void Tmainform::Menu_UlaPlusPaletteClick() {
    Tulapluspaletteform form(*dialogs_, this);
    form.SetPalette(document_.Picture().Palette);
    if (form.exec() != QDialog::Accepted)
        return;
    TScreenMode mode = document_.Picture().Mode;
    if (mode.colours != TColourModel::UlaPlus) {
        mode.colours = TColourModel::UlaPlus;
        SetScreenModeCommand(document_, mode);
    }
    SetUlaPlusPaletteCommand(document_, form.Palette());
}

void Tmainform::Menu_PaperClick(int value) {
    drawingCommands_->PickPaper(value);
}

void Tmainform::Menu_BrightClick(int value) {
    drawingCommands_->PickBright(value);
}

void Tmainform::Menu_FlashClick(int value) {
    drawingCommands_->PickFlash(value);
}

void Tmainform::Menu_DrawingModeClick() {
    drawingCommands_->TakeModes();
}

} // namespace tessera::editor
