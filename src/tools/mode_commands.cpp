#include "tools/mode_commands.h"

#include "model/mode_conversion.h"
#include "tools/document_edit.h"

namespace tessera {

void SetCellHeightCommand(TDocument& document, TCellHeight height) {
    TScreenMode mode = document.Picture().Mode;
    mode.cellHeight = height;
    SetScreenModeCommand(document, mode);
}

void SetScreenModeCommand(TDocument& document, const TScreenMode& mode) {
    if (document.Picture().Mode == mode)
        return;
    if (IsOverlayMode(document.SelectionMode()))
        document.SetMode(TSelectionMode::None);
    const bool resizes = (mode.colours == TColourModel::TimexHiRes) !=
                         (document.Picture().Mode.colours == TColourModel::TimexHiRes);
    if (resizes) {
        // A new width is a new picture, as a resize is: it starts a new history.
        TSpectrumPicture changed = document.Picture();
        ConvertToMode(changed, mode);
        document.ReplacePicture(std::move(changed));
        return;
    }
    TEdit edit = document.BeginEdit("Screen Mode");
    ConvertToMode(edit.Picture(), mode);
}

void SetUlaPlusPaletteCommand(TDocument& document, const TUlaPlusPalette& palette) {
    if (document.Picture().Palette == palette)
        return;
    TEdit edit = document.BeginEdit("Palette");
    edit.Picture().Palette = palette;
}

} // namespace tessera
