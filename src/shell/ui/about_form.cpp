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

// A square of 8 x 8 tiles, each a colour cell, in diagonal bands of the bright colours.
void DrawMosaic(QPainter& p) {
    const QColor bright[] = {QColor(0x00, 0x00, 0xff), QColor(0xff, 0x00, 0xff),
                             QColor(0xff, 0x00, 0x00), QColor(0xff, 0xff, 0x00),
                             QColor(0x00, 0xff, 0x00), QColor(0x00, 0xff, 0xff)};
    constexpr int Tile = 16;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column) {
            const QRect cell(column * Tile + 1, row * Tile + 1, Tile - 2, Tile - 2);
            p.fillRect(cell, bright[(row + column) / 3 % 6]);
            // Every other tile carries a small ink square, as a cell holds ink and paper.
            if ((row * 3 + column) % 4 == 0)
                p.fillRect(cell.adjusted(4, 4, -4, -4), Qt::black);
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
