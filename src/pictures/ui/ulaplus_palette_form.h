// The ULAplus palette window: the 64 entries in their four tables (8 inks, then 8 papers per
// row), the 256 colours an entry can take, and loading and saving the table as a .pal file.
#pragma once
#include "common/dialogs.h"
#include "model/ulaplus_palette.h"

#include <QDialog>

class QLabel;

namespace tessera {

class TPaletteSwatches;

class Tulapluspaletteform : public QDialog {
public:
    Tulapluspaletteform(TDialogs& dialogs, QWidget* parent = nullptr);

    void SetPalette(const TUlaPlusPalette& palette);
    const TUlaPlusPalette& Palette() const { return palette_; }
    // The entry the colour grid sets, 0..63.
    int SelectedEntry() const { return selected_; }
    void SelectEntry(int entry);
    // Gives the selected entry a colour (a GGGRRRBB byte).
    void SetSelectedColour(uint8_t colour);

    void LoadClick();
    void SaveClick();

private:
    void Refresh();

    TDialogs& dialogs_;
    TUlaPlusPalette palette_ = DefaultUlaPlusPalette();
    int selected_ = 0;
    TPaletteSwatches* entries_ = nullptr;
    TPaletteSwatches* colours_ = nullptr;
    QLabel* description_ = nullptr;
};

} // namespace tessera
