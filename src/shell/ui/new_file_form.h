// The new-file dialog: a list of templates and, where the template allows, the picture size,
// shown raised to whole cells, and the screen mode (cell height and colours). Without its size
// panel it picks the type of a file made from the selection.
#pragma once
#include "shell/file_flows.h"

#include <QDialog>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QSpinBox;
class QWidget;

namespace tessera {

class Tnewfileform : public QDialog, public TNewFileChooser {
    Q_OBJECT
public:
    explicit Tnewfileform(QWidget* parent = nullptr);

    // Lists the templates of kinds in table order, selects the first and shows or hides the
    // size panel.
    void Prepare(TFileKindSet kinds, bool showSize);
    // The selected template's type, the corrected size and the mode; false without a selection.
    bool Result(TNewFileChoice& choice) const;

    bool ChooseNewFile(TFileKindSet kinds, bool showSize, TNewFileChoice& choice) override;

private:
    void TemplateChanged(QListWidgetItem* item);
    void ModeChanged();

    QListWidget* templates_ = nullptr;
    QWidget* sizePanel_ = nullptr;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QSpinBox* correctedWidth_ = nullptr;
    QSpinBox* correctedHeight_ = nullptr;
    QComboBox* mode_ = nullptr;
};

} // namespace tessera
