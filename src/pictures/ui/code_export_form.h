// The options of a code export (assembler source, C header, raw bytes): byte order, zigzag,
// where the attributes and the sprite mask go, the directive, number base and label. The
// resulting size, or why the layout does not fit the picture, shows as the choices change.
#pragma once
#include "pictures/code_export_options.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessera {

class Tcodeexportform : public QDialog {
    Q_OBJECT
public:
    explicit Tcodeexportform(QWidget* parent = nullptr);

    // Shows the dialog modally for a picture of width x height; true on OK with options set.
    // The choices stay for the next export; the label starts empty (the file name's) each time.
    bool Ask(TCodeFormat format, int width, int height, TCodeExportOptions& options);
    // What Ask does before showing the dialog: the text choices are offered for source files
    // only, screen order for a 256 x 192 picture only.
    void Prepare(TCodeFormat format, int width, int height);
    TCodeExportOptions Options() const;

private:
    void Update();

    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    QLabel* format_ = nullptr;
    QComboBox* order_ = nullptr;
    QCheckBox* zigzag_ = nullptr;
    QComboBox* attributes_ = nullptr;
    QComboBox* mask_ = nullptr;
    QComboBox* directive_ = nullptr;
    QComboBox* base_ = nullptr;
    QLineEdit* label_ = nullptr;
    QLabel* size_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace tessera
