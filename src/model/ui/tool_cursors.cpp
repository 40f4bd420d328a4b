#include "model/ui/tool_cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tessera {

namespace {

constexpr int Size = 32;

// Each shape is drawn twice: a white halo two pixels wider, then the black figure, so the
// cursor stays visible over any colour of the picture.
template <typename Draw> QCursor DrawnCursor(int hotX, int hotY, Draw draw) {
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, QColor(Qt::white), 3.0);
    draw(p, QColor(Qt::black), 1.0);
    p.end();
    return QCursor(pixmap, hotX, hotY);
}

void DrawPen(QPainter& p, const QColor& c, qreal w) {
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPolygonF body;
    body << QPointF(1, 1) << QPointF(4, 9) << QPointF(15, 20) << QPointF(20, 15) << QPointF(9, 4)
         << QPointF(1, 1);
    p.drawPolyline(body);
    p.drawLine(QPointF(4, 9), QPointF(9, 4));
    p.drawLine(QPointF(13, 18), QPointF(18, 13));
}

void DrawPipette(QPainter& p, const QColor& c, qreal w) {
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPolygonF tube;
    tube << QPointF(1, 20) << QPointF(2, 17) << QPointF(13, 6) << QPointF(16, 9) << QPointF(5, 20)
         << QPointF(1, 20);
    p.drawPolyline(tube);
    p.drawLine(QPointF(11, 4), QPointF(18, 11));
    p.setBrush(c);
    p.drawEllipse(QPointF(17.5, 3.5), 3, 3);
}

void DrawSpray(QPainter& p, const QColor& c, qreal w) {
    p.setPen(QPen(c, w));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(10, 10, 8, 14));
    p.drawRect(QRectF(12, 6, 4, 4));
    const QPointF dots[] = {{1, 1}, {5, 2}, {2, 5}, {7, 6}, {4, 9}, {9, 3}};
    for (const QPointF& d : dots)
        p.drawEllipse(d, w * 0.7, w * 0.7);
}

void DrawFill(QPainter& p, const QColor& c, qreal w) {
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPolygonF bucket;
    bucket << QPointF(10, 8) << QPointF(20, 18) << QPointF(13, 25) << QPointF(3, 15)
           << QPointF(10, 8);
    p.drawPolyline(bucket);
    p.drawLine(QPointF(10, 8), QPointF(10, 2));
    // The pouring drop marks the hot spot at the lower left.
    QPainterPath drop;
    drop.moveTo(3, 15);
    drop.cubicTo(1, 20, 1, 24, 2, 28);
    p.drawPath(drop);
}

void DrawRubber(QPainter& p, const QColor& c, qreal w) {
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPolygonF block;
    block << QPointF(1, 14) << QPointF(12, 3) << QPointF(20, 11) << QPointF(9, 22)
          << QPointF(1, 14);
    p.drawPolyline(block);
    p.drawLine(QPointF(5, 10), QPointF(13, 18));
}

} // namespace

QCursor ToolCursor(TToolCursor kind) {
    switch (kind) {
    case TToolCursor::Cross:
        return QCursor(Qt::CrossCursor);
    case TToolCursor::Arrow:
        return QCursor(Qt::ArrowCursor);
    case TToolCursor::Pen:
        return DrawnCursor(1, 1, DrawPen);
    case TToolCursor::Pipette:
        return DrawnCursor(1, 20, DrawPipette);
    case TToolCursor::Spray:
        return DrawnCursor(4, 4, DrawSpray);
    case TToolCursor::Fill:
        return DrawnCursor(2, 28, DrawFill);
    case TToolCursor::Rubber:
        return DrawnCursor(5, 18, DrawRubber);
    }
    return QCursor(Qt::ArrowCursor);
}

} // namespace tessera
