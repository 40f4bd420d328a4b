#include "tools/ui/colour_picker_binding.h"

#include "model/ui/spectrum_bright_flash.h"
#include "model/ui/spectrum_colour_grid.h"
#include "tools/document.h"

namespace tessera {

TColourPickerBinding::TColourPickerBinding(TDocument& document, TSpectrumColourGrid* grid,
                                           TSpectrumBrightFlash* bright,
                                           TSpectrumBrightFlash* flash, QObject* parent)
    : QObject(parent), document_(document), grid_(grid), bright_(bright), flash_(flash) {
    flash_->SetMode(true);
    ShowColours();
    listener_ = document_.drawingColoursChanged.Add([this] { ShowColours(); });
    connect(grid_, &TSpectrumColourGrid::ColourClick, this, &TColourPickerBinding::TakeColours);
    for (TSpectrumBrightFlash* picker : {bright_, flash_})
        connect(picker, &TSpectrumBrightFlash::ColourClick, this,
                &TColourPickerBinding::TakeColours);
}

TColourPickerBinding::~TColourPickerBinding() {
    document_.drawingColoursChanged.Remove(listener_);
}

void TColourPickerBinding::TakeColours() {
    document_.drawing.colours = {grid_->InkColour(), grid_->PaperColour(), bright_->Effect(),
                                 flash_->Effect()};
}

void TColourPickerBinding::ShowColours() {
    const TDrawingColours& colours = document_.drawing.colours;
    grid_->SetInkColour(colours.ink);
    grid_->SetPaperColour(colours.paper);
    bright_->SetEffect(colours.bright);
    flash_->SetEffect(colours.flash);
}

} // namespace tessera
