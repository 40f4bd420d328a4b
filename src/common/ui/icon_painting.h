// The kit every tool bar picture of the editor is drawn with: a 24 x 24 grid, outlines that
// stand out from the palette's background, one blue accent, and the Spectrum's colours wherever a
// command is about colour. Pictures of any window share it, so all tool bars look alike.
#pragma once
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <initializer_list>

namespace tessera::icons {

// The outlines and the accent follow the application's palette when a picture is drawn: dark
// on a light palette, light on a dark one, so outlined pictures never vanish.
QColor Outline();
QColor Accent();
// The ink of figures drawn on the pictures' own light paper: dark whatever the palette.
inline const QColor Ink(0x26, 0x2b, 0x33);
inline const QColor Light(0xff, 0xff, 0xff);
inline const QColor Shade(0xc9, 0xd3, 0xe0);
inline const QColor Alert(0xd9, 0x2d, 0x20);
// The Spectrum's eight colours at normal brightness.
inline const QColor Spectrum[8] = {QColor(0x00, 0x00, 0x00), QColor(0x00, 0x00, 0xd8),
                                   QColor(0xd8, 0x00, 0x00), QColor(0xd8, 0x00, 0xd8),
                                   QColor(0x00, 0xd8, 0x00), QColor(0x00, 0xd8, 0xd8),
                                   QColor(0xd8, 0xd8, 0x00), QColor(0xd8, 0xd8, 0xd8)};
enum { Black, Blue, Red, Magenta, Green, Cyan, Yellow, White };

// Every picture is drawn in a size x size coordinate system (24 for tool bars), once for
// normal screens and once each at double and triple resolution, so it stays sharp on all.
template <typename Draw> QIcon Make(Draw draw, int size = 24) {
    QIcon icon;
    for (int scale : {1, 2, 3}) {
        QPixmap pixmap(size * scale, size * scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.scale(scale, scale);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
        p.end();
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

void Stroke(QPainter& p, const QColor& colour = Outline(), qreal width = 1.5);
void StrokeFill(QPainter& p, const QColor& fill, const QColor& colour = Outline());
// A selection frame.
void Dashed(QPainter& p, const QRectF& r);
// A blocky figure: '#' cells in the given colour, each cell size x size.
void PixelArt(QPainter& p, qreal x, qreal y, qreal size, std::initializer_list<const char*> rows,
              const QColor& colour = Outline());
void ArrowHead(QPainter& p, QPointF tip, qreal angleDegrees, const QColor& colour = Accent());
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour = Accent());
void Cell(QPainter& p, const QRectF& r, const QColor& colour);
void Vertex(QPainter& p, QPointF at);
// A small figure of pixels used by the pixel commands, with its mirror image for the flips.
void Flag(QPainter& p, qreal x, qreal y, bool mirrored, bool upsideDown,
          const QColor& colour = Outline());
// Two attribute cells side by side (or stacked), for the attribute commands.
void CellPair(QPainter& p, bool vertical, int first, int second);

} // namespace tessera::icons
