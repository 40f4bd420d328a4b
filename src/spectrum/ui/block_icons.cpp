#include "spectrum/ui/block_icons.h"

#include "common/ui/icon_painting.h"
#include "spectrum/block_templates.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

namespace tessera {

namespace {

constexpr int BlockIconSize = 16;

QColor FamilyColour(int kind) {
    if (IsHeaderKind(kind))
        return QColor(40, 90, 200);
    if (kind == KindScreenData || kind == KindScreen)
        return QColor(220, 170, 0);
    if (IsTapeDataKind(kind) || kind == KindPureData || kind == KindTurboTiming)
        return QColor(30, 150, 60);
    if (IsRamPageKind(kind) || kind == KindSnapshot)
        return QColor(150, 60, 170);
    if (kind >= KindPause && kind <= KindC64Turbo)
        return QColor(200, 100, 30);
    if (kind >= KindGroupStart && kind <= KindStop48k)
        return QColor(120, 120, 120);
    return QColor(0, 140, 160);
}

// A letter or two that tells kinds of one family apart.
QString Mark(int kind) {
    static const char* const marks[BlockKindCount] = {
        "",   "P", "P", "#", "$",  "B",  "S",  "Pr", "!",  "R",  "S",  "V",  "C",  "P",  "V",
        "St", "M", "U", "D", "F",  "!",  "!",  "f",  "p",  "0",  "1",  "2",  "3",  "4",  "5",
        "6",  "7", "~", "L", "b",  "ms", "X",  "T",  "::", "r",  "c",  "c",  "{",  "}",  ">",
        "(",  ")", "C", "<", "?",  "48", "T",  "M",  "A",  "H",  "E",  "i",  "Z",  "G",  "Pk",
        "t",  "=", "I", "W", "Pi", "S",  "tb", "Cr", "MF", "Tp", "Tp", "I2", "I1", "Md", "D"};
    return kind >= 0 && kind < BlockKindCount ? QString::fromLatin1(marks[kind]) : QString();
}

QIcon DrawIcon(const QColor& colour, const QString& mark) {
    return icons::Make(
        [&](QPainter& painter) {
            painter.setBrush(colour);
            painter.setPen(colour.darker(150));
            painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
            QFont font = painter.font();
            font.setPixelSize(mark.size() > 1 ? 8 : 11);
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, mark);
        },
        BlockIconSize);
}

// The window's tool buttons: pages with an "add" cross, the delete cross, the move arrows, the
// replay's "play" triangle. The outlines follow the palette; the letters sit on the pages' own
// light colours.
void DrawToolIcon(QPainter& painter, TToolIcon icon) {
    const QColor outline = icons::Outline();
    auto page = [&](const QColor& colour, const QString& letter) {
        painter.setPen(QPen(outline, 2));
        painter.setBrush(colour);
        painter.drawRect(QRectF(4, 3, 14, 18));
        painter.drawLine(QPointF(17, 17), QPointF(23, 17)); // the "add" cross
        painter.drawLine(QPointF(20, 14), QPointF(20, 20));
        painter.setPen(Qt::black);
        painter.drawText(QRect(4, 3, 14, 18), Qt::AlignCenter, letter);
    };
    auto arrow = [&](bool down) {
        QPainterPath path;
        const double tip = down ? 21 : 3, base = down ? 11 : 13;
        path.moveTo(12, tip);
        path.lineTo(4, base);
        path.lineTo(20, base);
        path.closeSubpath();
        painter.setPen(QPen(outline, 2));
        painter.setBrush(QColor(40, 90, 200));
        painter.drawPath(path);
        painter.drawLine(QPointF(12, down ? 3 : 21), QPointF(12, base));
    };
    switch (icon) {
    case TToolIcon::ProgramHeader:
        page(QColor(120, 160, 240), "P");
        break;
    case TToolIcon::ScreenHeader:
        page(QColor(120, 160, 240), "S");
        break;
    case TToolIcon::ProgramBlock:
        page(QColor(120, 220, 140), "P");
        break;
    case TToolIcon::VariablesBlock:
        page(QColor(120, 220, 140), "V");
        break;
    case TToolIcon::ScreenBlock:
        page(QColor(250, 220, 90), "S");
        break;
    case TToolIcon::Delete:
        painter.setPen(QPen(icons::Alert, 3));
        painter.drawLine(QPointF(5, 5), QPointF(19, 19));
        painter.drawLine(QPointF(19, 5), QPointF(5, 19));
        break;
    case TToolIcon::MoveDown:
        arrow(true);
        break;
    case TToolIcon::MoveUp:
        arrow(false);
        break;
    case TToolIcon::Replay: {
        // A player's "play" triangle: the replay plays the tape.
        QPainterPath path;
        path.moveTo(6, 3);
        path.lineTo(21, 12);
        path.lineTo(6, 21);
        path.closeSubpath();
        painter.setPen(QPen(outline, 2));
        painter.setBrush(QColor(40, 90, 200));
        painter.drawPath(path);
        break;
    }
    }
}

} // namespace

QIcon BlockKindIcon(int kind) {
    static std::array<QIcon, BlockKindCount> cache;
    if (kind < 0 || kind >= BlockKindCount)
        kind = 0;
    if (cache[kind].isNull())
        cache[kind] = DrawIcon(FamilyColour(kind), Mark(kind));
    return cache[kind];
}

QIcon ToolIcon(TToolIcon icon) {
    return icons::Make([icon](QPainter& painter) { DrawToolIcon(painter, icon); });
}

} // namespace tessera
