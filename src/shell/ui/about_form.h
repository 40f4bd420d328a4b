// The about box: the program's picture, its version and an OK button.
#pragma once
#include <QDialog>
#include <QPixmap>

namespace tessera {

class Taboutform : public QDialog {
    Q_OBJECT
public:
    explicit Taboutform(QWidget* parent = nullptr);

    // The 512 x 128 picture on top, drawn by the program itself.
    static QPixmap Picture();
};

} // namespace tessera
