// The options dialog (caption "Options"): display options on "&View"; the attribute line
// thickness, the three raster font files and the character-width table on "&Edit".
#pragma once
#include "shell/settings.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;

namespace tessera {

class TDialogs;

class Toptionsform : public QDialog {
    Q_OBJECT
public:
    // File choosers of the "..." buttons go through the dialogs the owner uses at that moment.
    explicit Toptionsform(std::function<TDialogs&()> dialogs, QWidget* parent = nullptr);

    // Fills the dialog from settings and shows it modally; on OK the edited values go back
    // into settings and true is returned. Cancel changes nothing.
    bool Edit(TEditorSettings& settings);

    void Fill(const TEditorSettings& settings);
    // What OK stores: font paths inside the program folder as bare names.
    void Apply(TEditorSettings& settings) const;

private:
    QWidget* MakeViewPage();
    QWidget* MakeEditPage();
    QLineEdit* AddFontField(QGridLayout* grid, int row, int slot);
    void ChooseFontFile(int slot);
    void WidthCellChanged(QTableWidgetItem* item);

    std::function<TDialogs&()> dialogs_;
    QCheckBox* pictureLimits_;
    QCheckBox* attributeLimits_;
    QCheckBox* pixelLimits_;
    QCheckBox* equalThickness_;
    QComboBox* thickness_;
    QSpinBox* undoLevels_;
    std::array<QLineEdit*, FontSlotCount> fontFields_{};
    QTableWidget* widthTable_;
    std::array<QString, WidthTableSize> widthCells_;
};

} // namespace tessera
