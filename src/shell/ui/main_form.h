// The editor's one document window.
#pragma once
#include "tools/document.h"

#include <QMainWindow>

class QScrollArea;
class QTimer;

namespace tessera {

class TPictureCanvas;

class Tmainform : public QMainWindow {
    Q_OBJECT
public:
    explicit Tmainform(QWidget* parent = nullptr);

    TDocument& Document() { return document_; }

private:
    void DisplayChanged();

    TDocument document_;
    QScrollArea* scrollBox_ = nullptr;
    TPictureCanvas* canvas_ = nullptr;
    QTimer* flashTimer_ = nullptr;
};

} // namespace tessera
