#include "tools/ui/selection_icons.h"

#include "common/ui/icon_painting.h"

#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace tessera::icons {

namespace {

// The selection frame most pictures start from.
const QRectF Frame(3.5, 5.5, 17, 13);

// A floating picture: a filled square with the pixel figure, over whatever lies below.
void Floating(QPainter& p, const QRectF& r) {
    StrokeFill(p, Spectrum[Cyan].lighter(150), Accent());
    p.drawRect(r);
    Flag(p, r.left() + 1.5, r.top() + 1.5, false, false, Ink);
}

// A turning arrow around the centre, from start degrees through span degrees (clockwise
// when span is positive, as the screen sees it).
void TurnArrow(QPainter& p, qreal startDegrees, qreal spanDegrees) {
    const QRectF circle(3, 3, 18, 18);
    Stroke(p, Accent(), 1.8);
    QPainterPath arc;
    arc.arcMoveTo(circle, -startDegrees);
    arc.arcTo(circle, -startDegrees, -spanDegrees);
    p.drawPath(arc);
    const qreal end = (startDegrees + spanDegrees) * std::numbers::pi / 180.0;
    const QPointF tip(12 + 9 * std::cos(end), 12 + 9 * std::sin(end));
    ArrowHead(p, tip, startDegrees + spanDegrees + (spanDegrees > 0 ? 90 : -90));
}

// One attribute cell with a letter figure: ink pixels on paper.
void AttributeCell(QPainter& p, const QColor& ink, const QColor& paper) {
    Cell(p, QRectF(3.5, 3.5, 17, 17), paper);
    PixelArt(p, 4, 4, 2,
             {"........", "..####..", ".#....#.", ".#....#.", ".######.", ".#....#.", ".#....#.",
              "........"},
             ink);
}

} // namespace

QIcon DisableSelection() {
    return Make([](QPainter& p) {
        Dashed(p, Frame);
        Stroke(p, Alert, 2);
        p.drawLine(QPointF(5, 21), QPointF(19, 3));
    });
}

QIcon AdjustSelection() {
    return Make([](QPainter& p) {
        Stroke(p, Shade, 1);
        for (qreal at : {8.5, 16.5}) {
            p.drawLine(QPointF(at, 0.5), QPointF(at, 23.5));
            p.drawLine(QPointF(0.5, at), QPointF(23.5, at));
        }
        Dashed(p, QRectF(6.5, 6.5, 8, 8));
        Stroke(p, Accent(), 1.6);
        p.drawRect(QRectF(0.5, 0.5, 16, 16));
    });
}

QIcon FixBottomRight() {
    return Make([](QPainter& p) {
        Dashed(p, QRectF(2.5, 2.5, 15, 13));
        // A pin holding the bottom-right corner.
        StrokeFill(p, Alert);
        p.drawEllipse(QPointF(17.5, 15.5), 3, 3);
        Stroke(p, Outline(), 1.6);
        p.drawLine(QPointF(17.5, 18.5), QPointF(20.5, 22));
    });
}

QIcon CreateOverlay() {
    return Make([](QPainter& p) {
        Dashed(p, QRectF(2.5, 2.5, 12, 12));
        Floating(p, QRectF(9.5, 9.5, 12, 12));
    });
}

QIcon MergeOverlay() {
    return Make([](QPainter& p) {
        Cell(p, QRectF(2.5, 13.5, 19, 8), Light);
        Floating(p, QRectF(7.5, 1.5, 10, 10));
        Arrow(p, QPointF(20, 3), QPointF(20, 12));
    });
}

QIcon DeleteOverlay() {
    return Make([](QPainter& p) {
        Floating(p, QRectF(4.5, 4.5, 13, 13));
        Stroke(p, Light, 3.5);
        p.drawLine(QPointF(12, 12), QPointF(21, 21));
        p.drawLine(QPointF(21, 12), QPointF(12, 21));
        Stroke(p, Alert, 2);
        p.drawLine(QPointF(12, 12), QPointF(21, 21));
        p.drawLine(QPointF(21, 12), QPointF(12, 21));
    });
}

QIcon RotateOverlay(int quarterTurns) {
    return Make([quarterTurns](QPainter& p) {
        Floating(p, QRectF(8, 8, 8, 8));
        // Three quarter turns clockwise are one anti-clockwise.
        TurnArrow(p, -90, quarterTurns == 3 ? -90 : 90 * quarterTurns);
    });
}

QIcon SaveSelection() {
    return Make([](QPainter& p) {
        Dashed(p, QRectF(1.5, 1.5, 14, 11));
        StrokeFill(p, Accent());
        p.drawRoundedRect(QRectF(9.5, 9.5, 13, 13), 1.5, 1.5);
        StrokeFill(p, Light);
        p.drawRect(QRectF(12.5, 9.5, 7, 4.5));
        p.drawRect(QRectF(12, 17.5, 8, 5));
    });
}

QIcon NewFromSelection() {
    return Make([](QPainter& p) {
        Dashed(p, QRectF(1.5, 1.5, 13, 11));
        StrokeFill(p, Light);
        p.drawRect(QRectF(9.5, 8.5, 12, 14));
        Stroke(p, Accent(), 1.8);
        p.drawLine(QPointF(15.5, 11.5), QPointF(15.5, 19.5));
        p.drawLine(QPointF(11.5, 15.5), QPointF(19.5, 15.5));
    });
}

QIcon FullCoveredPixels() {
    return Make([](QPainter& p) {
        StrokeFill(p, Shade);
        p.drawRect(QRectF(2.5, 2.5, 12, 12));
        StrokeFill(p, Light, Accent());
        p.drawRect(QRectF(9.5, 9.5, 12, 12));
        Flag(p, 11.5, 11.5, false, false, Ink);
    });
}

QIcon TransparentPixels() {
    return Make([](QPainter& p) {
        StrokeFill(p, Shade);
        p.drawRect(QRectF(2.5, 2.5, 12, 12));
        Stroke(p, Accent(), 1.2);
        p.drawRect(QRectF(9.5, 9.5, 12, 12));
        Flag(p, 11.5, 11.5, false, false);
    });
}

QIcon InkAttribute() {
    return Make([](QPainter& p) { AttributeCell(p, Spectrum[Red], Light); });
}

QIcon PaperAttribute() {
    return Make([](QPainter& p) { AttributeCell(p, Ink, Spectrum[Green]); });
}

QIcon BrightAttribute() {
    return Make([](QPainter& p) {
        StrokeFill(p, Spectrum[Blue]);
        p.drawRect(QRectF(2.5, 6.5, 9, 11));
        StrokeFill(p, QColor(0x00, 0x00, 0xff));
        p.drawRect(QRectF(12.5, 6.5, 9, 11));
        Stroke(p, Spectrum[Yellow].lighter(130), 1.6);
        for (int i = 0; i < 4; ++i) {
            const qreal a = (i * 45 - 90 - 67.5) * std::numbers::pi / 180.0;
            p.drawLine(QPointF(17 + 3 * std::cos(a), 4 + 3 * std::sin(a)),
                       QPointF(17 + 5 * std::cos(a), 4 + 5 * std::sin(a)));
        }
    });
}

QIcon FlashAttribute() {
    return Make([](QPainter& p) {
        Cell(p, QRectF(2.5, 2.5, 19, 19), Light);
        p.fillRect(QRectF(3, 3, 9, 18.5), Ink);
        StrokeFill(p, Spectrum[Yellow], Ink);
        p.drawPolygon(QPolygonF() << QPointF(13, 3) << QPointF(7, 13) << QPointF(12, 13)
                                  << QPointF(10, 21) << QPointF(17, 10) << QPointF(12, 10));
    });
}

QIcon Rolling() {
    return Make([](QPainter& p) {
        Cell(p, QRectF(5.5, 7.5, 13, 9), Light);
        // Out on the right, back in on the left.
        Stroke(p, Accent(), 1.8);
        QPainterPath around;
        around.moveTo(15, 12);
        around.lineTo(21, 12);
        around.cubicTo(23.5, 12, 23.5, 21, 21, 21);
        around.lineTo(3, 21);
        around.cubicTo(0.5, 21, 0.5, 12, 3, 12);
        p.drawPath(around);
        ArrowHead(p, QPointF(8, 12), 0);
    });
}

QIcon Scrolling() {
    return Make([](QPainter& p) {
        Cell(p, QRectF(2.5, 7.5, 13, 9), Light);
        Arrow(p, QPointF(9, 12), QPointF(22, 12));
        Stroke(p, Shade, 1.2);
        p.drawLine(QPointF(4, 19.5), QPointF(14, 19.5));
    });
}

QIcon RollPixels() {
    return Make([](QPainter& p) {
        StrokeFill(p, Light);
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        Flag(p, 6, 6, false, false);
        Flag(p, 12, 12, true, true);
    });
}

QIcon RollColours() {
    return Make([](QPainter& p) { CellPair(p, false, Red, Cyan); });
}

QIcon RollDirection(int dx, int dy) {
    return Make([dx, dy](QPainter& p) {
        if (dx == 0 && dy == 0) {
            Cell(p, QRectF(8.5, 8.5, 7, 7), Light);
            return;
        }
        const qreal reach = dx != 0 && dy != 0 ? 7 : 9;
        Arrow(p, QPointF(12 - dx * reach, 12 - dy * reach),
              QPointF(12 + dx * reach, 12 + dy * reach));
    });
}

} // namespace tessera::icons
