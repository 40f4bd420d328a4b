// The new-file dialog: a list of templates and, where the template allows, the picture size,
// shown raised to whole cells. Without its size panel it picks the type of a file made from the
// selection.
#pragma once
#include "shell/file_flows.h"

#include <QDialog>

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
    // The selected template's type and the corrected size; false without a selection.
    bool Result(std::string& type, int& width, int& height) const;

    bool ChooseNewFile(TFileKindSet kinds, bool showSize, std::string& type, int& width,
                       int& height) override;

private:
    void TemplateChanged(QListWidgetItem* item);

    QListWidget* templates_ = nullptr;
    QWidget* sizePanel_ = nullptr;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QSpinBox* correctedWidth_ = nullptr;
    QSpinBox* correctedHeight_ = nullptr;
};

} // namespace tessera
