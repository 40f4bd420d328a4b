#include "common/ui/icon_painting.h"

#include <QGuiApplication>
#include <QPalette>
#include <cmath>
#include <numbers>

namespace tessera::icons {

namespace {

bool DarkPalette() {
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

} // namespace

QColor Outline() {
    return DarkPalette() ? QColor(0xe2, 0xe6, 0xec) : QColor(0x26, 0x2b, 0x33);
}

QColor Accent() {
    return DarkPalette() ? QColor(0x5c, 0x9d, 0xf5) : QColor(0x1f, 0x6f, 0xd8);
}

void Stroke(QPainter& p, const QColor& colour, qreal width) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

void StrokeFill(QPainter& p, const QColor& fill, const QColor& colour) {
    p.setPen(QPen(colour, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
}

void Dashed(QPainter& p, const QRectF& r) {
    QPen pen(Outline(), 1.2, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({2.5, 2});
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void PixelArt(QPainter& p, qreal x, qreal y, qreal size, std::initializer_list<const char*> rows,
              const QColor& colour) {
    p.setPen(Qt::NoPen);
    qreal row = y;
    for (const char* line : rows) {
        for (int i = 0; line[i]; ++i)
            if (line[i] == '#')
                p.fillRect(QRectF(x + i * size, row, size, size), colour);
        row += size;
    }
}

void ArrowHead(QPainter& p, QPointF tip, qreal angleDegrees, const QColor& colour) {
    const qreal a = angleDegrees * std::numbers::pi / 180.0;
    const QPointF back(std::cos(a), std::sin(a));
    const QPointF side(-back.y(), back.x());
    QPolygonF head;
    head << tip << tip - back * 5 + side * 3 << tip - back * 5 - side * 3;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head);
}

void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& colour) {
    Stroke(p, colour, 1.8);
    const QPointF d = to - from;
    const qreal length = std::hypot(d.x(), d.y());
    p.drawLine(from, to - d / length * 3);
    ArrowHead(p, to, std::atan2(d.y(), d.x()) * 180.0 / std::numbers::pi, colour);
}

void Cell(QPainter& p, const QRectF& r, const QColor& colour) {
    StrokeFill(p, colour);
    p.drawRect(r);
}

void Vertex(QPainter& p, QPointF at) {
    p.setPen(Qt::NoPen);
    p.setBrush(Accent());
    p.drawEllipse(at, 1.8, 1.8);
}

void Flag(QPainter& p, qreal x, qreal y, bool mirrored, bool upsideDown, const QColor& colour) {
    const char* rows[] = {"####", "###.", "##..", "#..."};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const int sr = upsideDown ? 3 - r : r;
            const int sc = mirrored ? 3 - c : c;
            if (rows[sr][sc] == '#')
                p.fillRect(QRectF(x + c * 2, y + r * 2, 2, 2), colour);
        }
}

void CellPair(QPainter& p, bool vertical, int first, int second) {
    const QRectF a = vertical ? QRectF(7.5, 2.5, 9, 7) : QRectF(2.5, 7.5, 7, 9);
    const QRectF b = vertical ? QRectF(7.5, 14.5, 9, 7) : QRectF(14.5, 7.5, 7, 9);
    Cell(p, a, Spectrum[first]);
    Cell(p, b, Spectrum[second]);
}

} // namespace tessera::icons
