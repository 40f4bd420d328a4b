#include "shell/ui/main_form.h"

#include "model/ui/picture_canvas.h"

#include <QScrollArea>
#include <QTimer>

namespace tessera {

Tmainform::Tmainform(QWidget* parent) : QMainWindow(parent) {
    setObjectName("mainform");
    setWindowTitle("Tessera    ");
    scrollBox_ = new QScrollArea(this);
    scrollBox_->setObjectName("screens_ScrollBox");
    scrollBox_->setAlignment(Qt::AlignCenter);
    canvas_ = new TPictureCanvas;
    scrollBox_->setWidget(canvas_);
    setCentralWidget(scrollBox_);
    document_.onDisplayChanged = [this] { DisplayChanged(); };
    flashTimer_ = new QTimer(this);
    flashTimer_->setInterval(FlashIntervalMs);
    connect(flashTimer_, &QTimer::timeout, this, [this] { document_.FlashTick(); });
    flashTimer_->start();
    document_.RenderPicture();
    resize(720, 560);
}

void Tmainform::DisplayChanged() {
    canvas_->SetDisplay(&document_.displayImage, document_.display.zoom);
}

} // namespace tessera
