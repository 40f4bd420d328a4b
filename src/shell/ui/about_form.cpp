#include "shell/ui/about_form.h"

#include "common/korvane.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace tessera {

namespace {

constexpr int PictureWidth = 512;
constexpr int PictureHeight = 128;

// A mosaic of attribute cells in the bright Spectrum colours, fading into the black border.
void DrawMosaic(QPainter& p) {
    const QColor bright[] = {QColor(0x00, 0x00, 0xff), QColor(0xff, 0x00, 0x00),
                             QColor(0xff, 0x00, 0xff), QColor(0x00, 0xff, 0x00),
                             QColor(0x00, 0xff, 0xff), QColor(0xff, 0xff, 0x00)};
    for (int row = 0; row < PictureHeight / 16; ++row)
        for (int column = 0; column < 12; ++column) {
            // A fixed scatter: each cell's colour and presence from its position alone.
            const int seed = (row * 7 + column * 13 + row * column) % 11;
            if (seed > 8 - column * 3 / 4)
                continue;
            QColor colour = bright[(row + column * 2 + seed) % 6];
            colour.setAlphaF(1.0 - column / 13.0);
            p.fillRect(QRect(column * 16 + 1, row * 16 + 1, 14, 14), colour);
        }
}

void DrawStripes(QPainter& p) {
    const QColor stripes[] = {QColor(0xff, 0x00, 0x00), QColor(0xff, 0xff, 0x00),
                              QColor(0x00, 0xff, 0x00), QColor(0x00, 0xff, 0xff)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        const int x = 392 + i * 18;
        p.setBrush(stripes[i]);
        p.drawPolygon(QPolygon() << QPoint(x, PictureHeight) << QPoint(x + 18, PictureHeight)
                                 << QPoint(x + 18 + 64, 0) << QPoint(x + 64, 0));
    }
}

} // namespace

QPixmap Taboutform::Picture() {
    QPixmap pixmap(PictureWidth, PictureHeight);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    DrawMosaic(p);
    DrawStripes(p);
    QFont title(QStringLiteral("Sans Serif"));
    title.setPixelSize(60);
    title.setBold(true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(150, 14, 260, 72), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Tessera"));
    QFont subtitle(QStringLiteral("Sans Serif"));
    subtitle.setPixelSize(15);
    p.setFont(subtitle);
    p.setPen(QColor(0x00, 0xd8, 0xd8));
    p.drawText(QRect(154, 86, 260, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("ZX Spectrum screen editor"));
    return pixmap;
}

Taboutform::Taboutform(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("aboutform"));
    setWindowTitle(QStringLiteral("About Tessera ..."));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("about_Image"));
    picture->setPixmap(Picture());
    picture->setFixedSize(PictureWidth, PictureHeight);
    layout->addWidget(picture);

    auto* version = new QLabel(this);
    version->setObjectName(QStringLiteral("version_Label"));
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    version->setText(QStringLiteral("version ") + QString::fromStdString(FileVersionText(program)));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(21);
    version->setFont(font);
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace tessera
