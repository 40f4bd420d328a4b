#include "common/ui/tool_window.h"

#include "common/ui/tool_panel.h"

#include <QApplication>
#include <QDockWidget>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace tessera {

namespace {

// Window icon, close, minimise and maximise buttons and margins in a typical title bar (some
// window managers show all three buttons even on tool windows).
constexpr int TitleBarAllowance = 110;
// Between the window and its button.
constexpr int Spacing = 6;
// The frame of a window not yet shown, which the window manager has not told: a title bar
// and a border, as wide as the common ones.
constexpr QMargins UnknownFrame(8, 32, 8, 8);

// The free area of the screen under point, else of the window's own screen.
QRect RoomAround(const QWidget* window, QPoint point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

int CaptionWidth(const QString& caption) {
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(caption) + TitleBarAllowance;
}

void FitCaption(QWidget* window) {
    window->setMinimumWidth(std::max(window->minimumWidth(), CaptionWidth(window->windowTitle())));
}

void FixSizeToContent(QWidget* window) {
    FitCaption(window);
    const QSize content = window->sizeHint();
    window->setFixedSize(std::max(content.width(), window->minimumWidth()), content.height());
}

void ShowBeside(QWidget* window, const QWidget* anchor) {
    if (QDockWidget* panel = PanelOf(window)) {
        window->show();
        panel->show();
        panel->raise();
        return;
    }
    if (anchor && !window->isVisible()) {
        window->adjustSize();
        const QRect button(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
        const QScreen* screen = anchor->screen();
        const QRect room = screen ? screen->availableGeometry() : QRect(button.topLeft(), QSize());
        const QSize size = window->frameGeometry().size();
        // Towards the middle of the screen, so a button at the right edge opens to its left.
        const bool leftOfButton = button.center().x() > room.center().x();
        int x = leftOfButton ? button.left() - Spacing - size.width() : button.right() + Spacing;
        int y = button.top();
        if (!room.isEmpty()) {
            x = std::clamp(x, room.left(), std::max(room.left(), room.right() - size.width()));
            y = std::clamp(y, room.top(), std::max(room.top(), room.bottom() - size.height()));
        }
        window->move(x, y);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void PlaceBesidePicture(QWidget* window, const QWidget* picture) {
    if (!window->isWindow())
        return;
    const QRect shown(picture->mapToGlobal(QPoint(0, 0)), picture->size());
    const QScreen* screen = picture->screen();
    const QRect room = screen ? screen->availableGeometry() : shown;
    const int width = window->frameGeometry().width();
    const int right = shown.right() + Spacing;
    const int left = shown.left() - Spacing - width;
    int x = right;
    if (right + width > room.right())
        x = left >= room.left() || room.right() - shown.right() < shown.left() - room.left()
                ? std::max(left, room.left())
                : room.right() - width;
    const int y =
        std::clamp(shown.top(), room.top(),
                   std::max(room.top(), room.bottom() - window->frameGeometry().height()));
    window->move(x, y);
}

void KeepOnScreen(QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect room = RoomAround(window, frame.center());
    if (room.isEmpty())
        return;
    const QRect inner = window->geometry();
    const bool frameKnown = frame != inner;
    const QMargins margins =
        frameKnown ? QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                              frame.right() - inner.right(), frame.bottom() - inner.bottom())
                   : UnknownFrame;
    const QSize fits = room.marginsRemoved(margins).size();
    const QSize size = inner.size().boundedTo(fits).expandedTo(window->minimumSize());
    if (size != inner.size())
        window->resize(size);
    const QSize outer = size.grownBy(margins);
    const int x = std::clamp(frame.left(), room.left(),
                             std::max(room.left(), room.right() + 1 - outer.width()));
    const int y = std::clamp(frame.top(), room.top(),
                             std::max(room.top(), room.bottom() + 1 - outer.height()));
    if (QPoint(x, y) != frame.topLeft())
        window->move(x, y);
}

} // namespace tessera
