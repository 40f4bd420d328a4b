#include "shell/ui/icons.h"

#include "common/ui/icon_painting.h"

#include <QPainterPath>

namespace tessera::icons {

namespace {

void Page(QPainter& p, const QRectF& r) {
    const qreal fold = 5;
    QPolygonF page;
    page << r.topLeft() << QPointF(r.right() - fold, r.top()) << QPointF(r.right(), r.top() + fold)
         << r.bottomRight() << r.bottomLeft();
    StrokeFill(p, Light);
    p.drawPolygon(page);
    Stroke(p, Outline(), 1.2);
    p.drawPolyline(QPolygonF() << QPointF(r.right() - fold, r.top())
                               << QPointF(r.right() - fold, r.top() + fold)
                               << QPointF(r.right(), r.top() + fold));
}

} // namespace

// ---- main tool bar ----

QIcon OpenFile() {
    return Make([](QPainter& p) {
        StrokeFill(p, QColor(0xe8, 0xb9, 0x3a));
        p.drawPolygon(QPolygonF() << QPointF(2.5, 5.5) << QPointF(9, 5.5) << QPointF(11, 7.5)
                                  << QPointF(19.5, 7.5) << QPointF(19.5, 19.5)
                                  << QPointF(2.5, 19.5));
        StrokeFill(p, QColor(0xf6, 0xd3, 0x6b));
        p.drawPolygon(QPolygonF() << QPointF(5.5, 10.5) << QPointF(22.5, 10.5)
                                  << QPointF(19.5, 19.5) << QPointF(2.5, 19.5));
    });
}

QIcon NewFile() {
    return Make([](QPainter& p) {
        Page(p, QRectF(4.5, 2.5, 14, 19));
        Stroke(p, Accent(), 1.8);
        p.drawLine(QPointF(11.5, 10), QPointF(11.5, 17));
        p.drawLine(QPointF(8, 13.5), QPointF(15, 13.5));
    });
}

QIcon SaveFile() {
    return Make([](QPainter& p) {
        StrokeFill(p, Accent());
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
        StrokeFill(p, Light);
        p.drawRect(QRectF(7.5, 3.5, 9, 6));
        p.fillRect(QRectF(13, 5, 2, 3), Ink);
        StrokeFill(p, Light);
        p.drawRect(QRectF(6.5, 13.5, 11, 7));
    });
}

QIcon ShowFileList() {
    return Make([](QPainter& p) {
        StrokeFill(p, Light);
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        p.fillRect(QRectF(4, 4, 16.5, 3.5), Shade);
        for (int i = 0; i < 4; ++i) {
            p.fillRect(QRectF(6, 10 + i * 2.6, 2, 1.6), Accent());
            p.fillRect(QRectF(9.5, 10 + i * 2.6, 8.5, 1.6), Ink);
        }
    });
}

namespace {

void UndoCurl(QPainter& p) {
    Stroke(p, Accent(), 2.2);
    QPainterPath path;
    path.moveTo(8, 9);
    path.lineTo(14, 9);
    path.cubicTo(22, 9, 22, 20, 14, 20);
    path.lineTo(8, 20);
    p.drawPath(path);
    ArrowHead(p, QPointF(3, 9), 180);
}

} // namespace

QIcon Undo() {
    return Make(UndoCurl);
}

// The undo curl mirrored.
QIcon Redo() {
    return Make([](QPainter& p) {
        p.translate(24, 0);
        p.scale(-1, 1);
        UndoCurl(p);
    });
}

QIcon Copy() {
    return Make([](QPainter& p) {
        Page(p, QRectF(3.5, 2.5, 11, 14));
        Page(p, QRectF(9.5, 7.5, 11, 14));
    });
}

QIcon Paste() {
    return Make([](QPainter& p) {
        StrokeFill(p, QColor(0xb0, 0x84, 0x4f));
        p.drawRoundedRect(QRectF(3.5, 4.5, 15, 17), 1.5, 1.5);
        Page(p, QRectF(10.5, 9.5, 10, 12));
        StrokeFill(p, Shade);
        p.drawRoundedRect(QRectF(7.5, 2.5, 7, 4), 1, 1);
    });
}

QIcon Cut() {
    return Make([](QPainter& p) {
        Stroke(p, Outline(), 1.6);
        p.drawLine(QPointF(7, 2), QPointF(15.5, 15));
        p.drawLine(QPointF(17, 2), QPointF(8.5, 15));
        StrokeFill(p, Light, Accent());
        p.setPen(QPen(Accent(), 1.8));
        p.drawEllipse(QPointF(7, 18), 3.2, 3.2);
        p.drawEllipse(QPointF(17, 18), 3.2, 3.2);
    });
}

QIcon Raster8() {
    return Make([](QPainter& p) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                p.fillRect(QRectF(2 + x * 6, 2 + y * 6, 1.5, 1.5), Accent());
        PixelArt(p, 8, 4, 2,
                 {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", "#...#", ".###."});
    });
}

QIcon DrawPixels() {
    return Make([](QPainter& p) {
        StrokeFill(p, Light);
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        PixelArt(p, 4, 4, 2,
                 {"..####..", ".#....#.", "#.#..#.#", "#......#", "#.#..#.#", "#..##..#",
                  ".#....#.", "..####.."},
                 Ink);
    });
}

QIcon FillPixels() {
    return Make([](QPainter& p) {
        StrokeFill(p, Light);
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.save();
        QPainterPath clip;
        clip.addEllipse(QRectF(3, 3, 18, 18));
        p.setClipPath(clip);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                if ((x + y) % 2 == 0)
                    p.fillRect(QRectF(x * 2, y * 2, 2, 2), Accent());
        p.restore();
        Stroke(p, Outline(), 1.4);
        p.drawEllipse(QRectF(3, 3, 18, 18));
    });
}

QIcon Inverse() {
    return Make([](QPainter& p) {
        StrokeFill(p, Light);
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        p.fillRect(QRectF(12, 4, 8.5, 16.5), Ink);
        PixelArt(p, 6, 8, 2, {"#..", "##.", "###", "##.", "#.."}, Ink);
        PixelArt(p, 14, 8, 2, {"..#", ".##", "###", ".##", "..#"}, Light);
    });
}

QIcon Flashing() {
    return Make([](QPainter& p) {
        Cell(p, QRectF(2.5, 2.5, 9, 9), Spectrum[Blue]);
        Cell(p, QRectF(12.5, 12.5, 9, 9), Light);
        p.fillRect(QRectF(15, 15, 4, 4), Spectrum[Blue]);
        p.fillRect(QRectF(5, 5, 4, 4), Light);
        StrokeFill(p, QColor(0xff, 0xd2, 0x1f));
        p.drawPolygon(QPolygonF() << QPointF(15, 1.5) << QPointF(9, 12) << QPointF(13, 12)
                                  << QPointF(9, 22.5) << QPointF(17, 10) << QPointF(13, 10)
                                  << QPointF(17, 1.5));
    });
}

QIcon ColourGrid() {
    return Make([](QPainter& p) {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                p.fillRect(QRectF(3 + x * 6, 3 + y * 6, 6, 6),
                           (x + y) % 2 ? Light : QColor(0xb8, 0xc0, 0xcc));
        Stroke(p, Outline(), 1.2);
        p.drawRect(QRectF(3, 3, 18, 18));
    });
}

QIcon Colours() {
    return Make([](QPainter& p) {
        const int order[] = {Blue, Red, Magenta, Green, Cyan, Yellow};
        for (int i = 0; i < 6; ++i)
            p.fillRect(QRectF(3 + (i % 3) * 6, 5 + (i / 3) * 7, 6, 7), Spectrum[order[i]]);
        Stroke(p, Outline(), 1.2);
        p.drawRect(QRectF(3, 5, 18, 14));
    });
}

// ---- drawing tools ----

QIcon Selector() {
    return Make([](QPainter& p) {
        Dashed(p, QRectF(3.5, 5.5, 17, 13));
        p.fillRect(QRectF(2, 4, 3, 3), Accent());
        p.fillRect(QRectF(19, 17, 3, 3), Accent());
    });
}

QIcon Select8x8() {
    return Make([](QPainter& p) {
        Stroke(p, Shade, 1);
        for (int i = 1; i < 3; ++i) {
            p.drawLine(QPointF(3.5 + i * 6, 3.5), QPointF(3.5 + i * 6, 21.5));
            p.drawLine(QPointF(3.5, 3.5 + i * 6), QPointF(21.5, 3.5 + i * 6));
        }
        p.fillRect(QRectF(10, 10, 5, 5), Spectrum[Cyan]);
        Dashed(p, QRectF(9.5, 9.5, 6, 6));
        Stroke(p, Outline(), 1);
        p.drawRect(QRectF(3.5, 3.5, 18, 18));
    });
}

QIcon Freehand() {
    return Make([](QPainter& p) {
        Stroke(p, Outline(), 1.8);
        QPainterPath path;
        path.moveTo(3, 17);
        path.cubicTo(6, 4, 10, 4, 11, 12);
        path.cubicTo(12, 20, 17, 20, 21, 6);
        p.drawPath(path);
    });
}

QIcon FreeLine() {
    return Make([](QPainter& p) {
        Stroke(p, Outline(), 1.8);
        QPainterPath path;
        path.moveTo(3, 12);
        path.cubicTo(5, 4, 9, 4, 11, 11);
        p.drawPath(path);
        p.drawLine(QPointF(11, 11), QPointF(21, 20));
        Vertex(p, QPointF(11, 11));
        Vertex(p, QPointF(21, 20));
    });
}

QIcon Line() {
    return Make([](QPainter& p) {
        Stroke(p, Outline(), 1.8);
        p.drawLine(QPointF(4, 20), QPointF(20, 4));
        Vertex(p, QPointF(4, 20));
        Vertex(p, QPointF(20, 4));
    });
}

QIcon Curve() {
    return Make([](QPainter& p) {
        Stroke(p, Shade, 1);
        p.drawLine(QPointF(3, 20), QPointF(7, 3));
        p.drawLine(QPointF(21, 4), QPointF(17, 21));
        Stroke(p, Outline(), 1.8);
        QPainterPath path;
        path.moveTo(3, 20);
        path.cubicTo(7, 3, 17, 21, 21, 4);
        p.drawPath(path);
        Vertex(p, QPointF(7, 3));
        Vertex(p, QPointF(17, 21));
    });
}

QIcon Ellipse() {
    return Make([](QPainter& p) {
        Stroke(p, Outline(), 1.8);
        p.drawEllipse(QRectF(2.5, 6, 19, 12));
    });
}

QIcon Circle() {
    return Make([](QPainter& p) {
        Stroke(p, Outline(), 1.8);
        p.drawEllipse(QPointF(12, 12), 9, 9);
        Stroke(p, Accent(), 1.4);
        p.drawLine(QPointF(12, 9), QPointF(12, 15));
        p.drawLine(QPointF(9, 12), QPointF(15, 12));
    });
}

QIcon EqualTriangle() {
    return Make([](QPainter& p) {
        Stroke(p, Outline(), 1.8);
        p.drawPolygon(QPolygonF() << QPointF(12, 3.5) << QPointF(21.5, 20) << QPointF(2.5, 20));
        Stroke(p, Accent(), 1.2);
        p.drawLine(QPointF(6, 10), QPointF(8, 11.5));
        p.drawLine(QPointF(18, 10), QPointF(16, 11.5));
        p.drawLine(QPointF(12, 22), QPointF(12, 18.5));
    });
}

QIcon Triangle() {
    return Make([](QPainter& p) {
        Stroke(p, Outline(), 1.8);
        p.drawPolygon(QPolygonF() << QPointF(6, 4) << QPointF(21.5, 19) << QPointF(2.5, 20));
    });
}

QIcon SymTriangle() {
    return Make([](QPainter& p) {
        QPen axis(Accent(), 1.2, Qt::DashLine);
        p.setPen(axis);
        p.drawLine(QPointF(12, 1.5), QPointF(12, 22.5));
        Stroke(p, Outline(), 1.8);
        p.drawPolygon(QPolygonF() << QPointF(12, 3.5) << QPointF(19, 20) << QPointF(5, 20));
    });
}

QIcon Parallelogram() {
    return Make([](QPainter& p) {
        Stroke(p, Outline(), 1.8);
        p.drawPolygon(QPolygonF() << QPointF(8, 6) << QPointF(22, 6) << QPointF(16, 18)
                                  << QPointF(2, 18));
    });
}

QIcon Rectangle() {
    return Make([](QPainter& p) {
        Stroke(p, Outline(), 1.8);
        p.drawRect(QRectF(3, 6, 18, 12));
    });
}

QIcon RoundRectangle() {
    return Make([](QPainter& p) {
        Stroke(p, Outline(), 1.8);
        p.drawRoundedRect(QRectF(3, 6, 18, 12), 4, 4);
    });
}

QIcon Square() {
    return Make([](QPainter& p) {
        Stroke(p, Outline(), 1.8);
        p.drawRect(QRectF(5, 5, 14, 14));
        Stroke(p, Accent(), 1.2);
        p.drawLine(QPointF(12, 3), QPointF(12, 7));
        p.drawLine(QPointF(17, 12), QPointF(21, 12));
    });
}

QIcon Polygon() {
    return Make([](QPainter& p) {
        const QPolygonF shape = QPolygonF() << QPointF(4, 8) << QPointF(13, 3) << QPointF(21, 10)
                                            << QPointF(17, 21) << QPointF(9, 15) << QPointF(3, 19);
        Stroke(p, Outline(), 1.8);
        p.drawPolygon(shape);
        for (const QPointF& corner : shape)
            Vertex(p, corner);
    });
}

QIcon Pipette() {
    return Make([](QPainter& p) {
        StrokeFill(p, Spectrum[Cyan]);
        p.drawPolygon(QPolygonF() << QPointF(3, 21) << QPointF(4, 17) << QPointF(13, 8)
                                  << QPointF(16, 11) << QPointF(7, 20));
        StrokeFill(p, Outline());
        p.drawPolygon(QPolygonF() << QPointF(12, 7) << QPointF(16.5, 2.5) << QPointF(21.5, 7.5)
                                  << QPointF(17, 12));
    });
}

QIcon Spray() {
    return Make([](QPainter& p) {
        StrokeFill(p, Accent());
        p.drawRoundedRect(QRectF(12.5, 9.5, 8, 12), 1.5, 1.5);
        StrokeFill(p, Shade);
        p.drawRect(QRectF(14.5, 5.5, 4, 4));
        const QPointF dots[] = {{3, 4}, {7, 3}, {5, 7}, {9, 6}, {3, 10}, {8, 10}, {11, 3}};
        p.setPen(Qt::NoPen);
        p.setBrush(Outline());
        for (const QPointF& d : dots)
            p.drawEllipse(d, 1, 1);
    });
}

QIcon Fill() {
    return Make([](QPainter& p) {
        StrokeFill(p, Light);
        p.drawPolygon(QPolygonF() << QPointF(11, 4) << QPointF(20, 13) << QPointF(13, 20)
                                  << QPointF(4, 11));
        StrokeFill(p, Accent(), Accent());
        QPainterPath paint;
        paint.moveTo(4, 11);
        paint.lineTo(13, 20);
        paint.lineTo(16.5, 16.5);
        paint.lineTo(7.5, 7.5);
        paint.closeSubpath();
        p.drawPath(paint);
        QPainterPath drop;
        drop.moveTo(4, 11);
        drop.cubicTo(1, 15, 1, 19, 3, 21);
        drop.cubicTo(5, 19, 5, 15, 4, 11);
        p.drawPath(drop);
        Stroke(p, Outline(), 1.4);
        p.drawLine(QPointF(11, 4), QPointF(11, 1.5));
    });
}

QIcon Rubber() {
    return Make([](QPainter& p) {
        StrokeFill(p, QColor(0xf2, 0x9b, 0xb0));
        p.drawPolygon(QPolygonF() << QPointF(3, 15) << QPointF(13, 5) << QPointF(21, 13)
                                  << QPointF(11, 23));
        StrokeFill(p, Light);
        p.drawPolygon(QPolygonF() << QPointF(3, 15) << QPointF(7, 11) << QPointF(15, 19)
                                  << QPointF(11, 23));
    });
}

QIcon WindowsText() {
    return Make([](QPainter& p) {
        QFont font(QStringLiteral("Serif"));
        font.setPixelSize(20);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Outline());
        p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, QStringLiteral("A"));
        Stroke(p, Accent(), 1.4);
        p.drawLine(QPointF(3, 22.5), QPointF(21, 22.5));
    });
}

QIcon SinclairText() {
    return Make([](QPainter& p) {
        // The letter as an 8 x 8 character cell, two units per pixel.
        p.fillRect(QRectF(4, 4, 16, 16), Spectrum[Yellow].lighter(140));
        PixelArt(p, 4, 4, 2,
                 {"........", "..####..", ".#....#.", ".#....#.", ".######.", ".#....#.",
                  ".#....#.", "........"},
                 Ink);
        Stroke(p, Outline(), 1);
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
    });
}

QIcon AttrInverter() {
    return Make([](QPainter& p) {
        Cell(p, QRectF(3.5, 3.5, 12, 12), Spectrum[Blue]);
        p.fillRect(QRectF(6.5, 6.5, 6, 6), Spectrum[Yellow]);
        Cell(p, QRectF(9.5, 9.5, 12, 12), Spectrum[Yellow]);
        p.fillRect(QRectF(12.5, 12.5, 6, 6), Spectrum[Blue]);
    });
}

QIcon PixelInverter() {
    return Make([](QPainter& p) {
        StrokeFill(p, Light);
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        PixelArt(p, 4, 4, 2, {"##..", "#...", "....", "...#"}, Ink);
        p.fillRect(QRectF(12, 12, 8.5, 8.5), Ink);
        PixelArt(p, 12, 12, 2, {"..##", ".###", "####", "###."}, Light);
    });
}

QIcon InvisibleInverter() {
    return Make([](QPainter& p) {
        Dashed(p, QRectF(3.5, 3.5, 17, 17));
        PixelArt(p, 8, 8, 2, {"##..", "#..#", "#..#", "..##"}, Shade);
        Arrow(p, QPointF(6, 19), QPointF(18, 6));
    });
}

QIcon ContextHelp() {
    return Make([](QPainter& p) {
        StrokeFill(p, Light);
        p.drawPolygon(QPolygonF() << QPointF(3, 2) << QPointF(3, 17) << QPointF(6.5, 13.5)
                                  << QPointF(9, 19) << QPointF(11, 18) << QPointF(8.5, 12.5)
                                  << QPointF(13, 12.5));
        QFont font;
        font.setPixelSize(13);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Accent());
        p.drawText(QRectF(12, 6, 12, 16), Qt::AlignCenter, QStringLiteral("?"));
    });
}

// ---- style palettes and area operations ----

QIcon LineStyle() {
    return Make([](QPainter& p) {
        const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine};
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(Outline(), 2, styles[i], Qt::FlatCap));
            p.drawLine(QPointF(3, 6 + i * 6), QPointF(21, 6 + i * 6));
        }
    });
}

QIcon LineThickness() {
    return Make([](QPainter& p) {
        qreal y = 4;
        for (int w = 1; w <= 4; ++w) {
            p.fillRect(QRectF(3, y, 18, w), Outline());
            y += w + 2.5;
        }
    });
}

QIcon SprayWidth() {
    return Make([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Outline());
        p.drawEllipse(QPointF(4.5, 12), 1.2, 1.2);
        p.drawEllipse(QPointF(9, 12), 2.2, 2.2);
        p.drawEllipse(QPointF(16.5, 12), 4.5, 4.5);
    });
}

QIcon FillStyle() {
    return Make([](QPainter& p) {
        StrokeFill(p, Light);
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
        // A brick pattern, the kind of fill the palette offers.
        for (int row = 0; row < 4; ++row) {
            const qreal y = 4 + row * 4.2;
            p.fillRect(QRectF(4, y + 3.2, 16.5, 1), Accent());
            const qreal offset = row % 2 ? 4 : 8;
            for (qreal x = offset; x < 20; x += 8)
                p.fillRect(QRectF(x, y, 1, 3.2), Accent());
        }
        Stroke(p, Outline(), 1);
        p.drawRect(QRectF(3.5, 3.5, 17, 17));
    });
}

QIcon SelectionTools() {
    return Make([](QPainter& p) {
        Dashed(p, QRectF(4.5, 4.5, 15, 15));
        for (QPointF c :
             {QPointF(4.5, 4.5), QPointF(19.5, 4.5), QPointF(4.5, 19.5), QPointF(19.5, 19.5)}) {
            StrokeFill(p, Light, Accent());
            p.drawRect(QRectF(c.x() - 2, c.y() - 2, 4, 4));
        }
    });
}

QIcon InvertArea() {
    return Make([](QPainter& p) {
        Dashed(p, QRectF(2.5, 4.5, 19, 15));
        p.fillRect(QRectF(12, 6, 8, 12), Ink);
        Flag(p, 4, 8, false, false);
        PixelArt(p, 12, 8, 2, {"....", "...#", "..##", ".###"}, Light);
    });
}

QIcon EraseArea() {
    return Make([](QPainter& p) {
        Dashed(p, QRectF(2.5, 4.5, 19, 15));
        Stroke(p, Alert, 2);
        p.drawLine(QPointF(8, 8), QPointF(16, 16));
        p.drawLine(QPointF(16, 8), QPointF(8, 16));
    });
}

QIcon FlipHorizontal() {
    return Make([](QPainter& p) {
        Flag(p, 2, 4, false, false);
        Flag(p, 14, 4, true, false);
        p.setPen(QPen(Shade, 1, Qt::DashLine));
        p.drawLine(QPointF(12, 2), QPointF(12, 22));
        Arrow(p, QPointF(9, 18), QPointF(21, 18));
        ArrowHead(p, QPointF(3, 18), 180);
    });
}

QIcon FlipVertical() {
    return Make([](QPainter& p) {
        Flag(p, 4, 2, false, false);
        Flag(p, 4, 14, false, true);
        p.setPen(QPen(Shade, 1, Qt::DashLine));
        p.drawLine(QPointF(2, 12), QPointF(22, 12));
        Arrow(p, QPointF(18, 9), QPointF(18, 21));
        ArrowHead(p, QPointF(18, 3), -90);
    });
}

QIcon InvertAttrArea() {
    return Make([](QPainter& p) {
        Cell(p, QRectF(2.5, 2.5, 19, 19), Spectrum[Red]);
        p.fillRect(QRectF(6, 6, 12.5, 12.5), Spectrum[Yellow]);
        Cell(p, QRectF(9.5, 9.5, 5, 5), Spectrum[Red]);
    });
}

QIcon EraseAttrArea() {
    return Make([](QPainter& p) {
        CellPair(p, false, Red, Blue);
        Stroke(p, Light, 3.5);
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        Stroke(p, Alert, 2);
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
    });
}

QIcon FlipHorizontalAttr() {
    return Make([](QPainter& p) {
        CellPair(p, false, Red, Cyan);
        Arrow(p, QPointF(9, 21), QPointF(21, 21));
        ArrowHead(p, QPointF(3, 21), 180);
    });
}

QIcon FlipVerticalAttr() {
    return Make([](QPainter& p) {
        CellPair(p, true, Green, Magenta);
        Arrow(p, QPointF(3, 9), QPointF(3, 21));
        ArrowHead(p, QPointF(3, 3), -90);
    });
}

QIcon RollTools() {
    return Make([](QPainter& p) {
        Cell(p, QRectF(8.5, 8.5, 7, 7), Light);
        Arrow(p, QPointF(12, 7), QPointF(12, 1.5));
        Arrow(p, QPointF(12, 17), QPointF(12, 22.5));
        Arrow(p, QPointF(7, 12), QPointF(1.5, 12));
        Arrow(p, QPointF(17, 12), QPointF(22.5, 12));
    });
}

QIcon ChangeAttributes() {
    return Make([](QPainter& p) {
        Cell(p, QRectF(2.5, 2.5, 9, 9), Spectrum[Blue]);
        Cell(p, QRectF(12.5, 12.5, 9, 9), Spectrum[Green]);
        Stroke(p, Accent(), 1.8);
        QPainterPath bend;
        bend.moveTo(7, 13);
        bend.quadTo(7, 17, 9, 17);
        p.drawPath(bend);
        ArrowHead(p, QPointF(12, 17), 0);
    });
}

} // namespace tessera::icons
