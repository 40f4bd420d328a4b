// What a user sees of a window, checked on the window as it is shown: every visible control
// lies inside the window with a size, every button shows a picture or a text, no label,
// button text or window caption is cut, and tool windows carry tool-window decorations. Each
// fault is one readable line, so a test prints all of them at once.
#pragma once
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QWidget>
#include <string>
#include <vector>

namespace tessera::test {

// Room a window manager takes from the title bar besides the caption: the window icon, up to
// three buttons (some window managers show them on tool windows too) and the margins.
constexpr int TitleBarAllowance = 110;

inline std::string Describe(const QWidget* w) {
    QString text = w->objectName();
    if (text.isEmpty())
        text = QString::fromLatin1(w->metaObject()->className());
    if (const auto* label = qobject_cast<const QLabel*>(w))
        text += QStringLiteral(" \"") + label->text() + '"';
    else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        text += QStringLiteral(" \"") + button->text() + '"';
    return text.toStdString();
}

// Controls inside a scroll area's viewport may lie outside it: the user scrolls to them.
inline bool IsScrolledContent(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()))
            if (area->viewport() == p)
                return true;
    return false;
}

// The part of w that its parents leave visible, in window coordinates.
inline QRect VisibleRect(const QWidget* w, const QWidget* window) {
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return r & window->rect();
}

// A picture in which every pixel is see-through shows nothing.
inline bool ShowsPicture(const QAbstractButton* button) {
    if (button->icon().isNull())
        return false;
    const QSize size = button->iconSize().isValid() ? button->iconSize() : QSize(16, 16);
    const QImage image = button->icon().pixmap(size).toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

inline int TextWidth(const QWidget* w, const QString& text, bool mnemonic) {
    const QFontMetrics metrics(w->font());
    int widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, metrics.size(mnemonic ? Qt::TextShowMnemonic : 0, line).width());
    return widest;
}

inline void CheckLabel(const QLabel* label, std::vector<std::string>& faults) {
    if (label->text().trimmed().isEmpty() || label->textFormat() == Qt::RichText ||
        Qt::mightBeRichText(label->text()))
        return;
    const QRect room = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    if (label->wordWrap()) {
        if (label->heightForWidth(label->width()) > label->height())
            faults.push_back("label cut (too low for its wrapped text): " + Describe(label));
        return;
    }
    const int indent = label->indent() > 0 ? label->indent() : 0;
    const int needed = TextWidth(label, label->text(), label->buddy() != nullptr) + indent;
    if (needed > room.width())
        faults.push_back("label cut: " + Describe(label) + " needs " + std::to_string(needed) +
                         " px, has " + std::to_string(room.width()));
}

inline void CheckButton(const QAbstractButton* button, std::vector<std::string>& faults) {
    const bool hasText = !button->text().trimmed().isEmpty();
    const auto* tool = qobject_cast<const QToolButton*>(button);
    const bool textShown = hasText && (!tool || tool->toolButtonStyle() != Qt::ToolButtonIconOnly ||
                                       button->icon().isNull());
    if (!textShown && !ShowsPicture(button)) {
        faults.push_back("button shows neither picture nor text: " + Describe(button));
        return;
    }
    if (!textShown) {
        // A picture alone needs its hint to say what it does.
        if (button->toolTip().trimmed().isEmpty())
            faults.push_back("picture button without a hint: " + Describe(button));
        return;
    }
    int needed = TextWidth(button, button->text(), true);
    if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
        const QStyle* style = button->style();
        needed += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                  style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
    } else {
        needed += 4; // the frame around a button's text
    }
    if (needed > button->width())
        faults.push_back("button text cut: " + Describe(button) + " needs " +
                         std::to_string(needed) + " px, has " + std::to_string(button->width()));
}

inline void CheckWindowDecoration(const QWidget* window, std::vector<std::string>& faults) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int titleWidth = QFontMetrics(bold).horizontalAdvance(window->windowTitle());
    if (!window->windowTitle().isEmpty() && titleWidth + TitleBarAllowance > window->width())
        faults.push_back("caption cut: \"" + window->windowTitle().toStdString() + "\" needs " +
                         std::to_string(titleWidth + TitleBarAllowance) + " px, window has " +
                         std::to_string(window->width()));
    const Qt::WindowFlags flags = window->windowFlags();
    if (window->windowType() == Qt::Tool &&
        (!flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowMinimizeButtonHint) ||
         flags.testFlag(Qt::WindowMaximizeButtonHint)))
        faults.push_back("tool window without tool-window decorations: " + Describe(window));
}

// Every fault of the shown window; empty when a user can see and use all of it.
inline std::vector<std::string> LayoutFaults(QWidget* window) {
    std::vector<std::string> faults;
    if (!window->isVisible()) {
        faults.push_back("window not shown: " + Describe(window));
        return faults;
    }
    // A tool window in a panel of the main window: all of it in view there, and its controls
    // checked as a window's.
    const QWidget* top = window->window();
    if (window == top) {
        CheckWindowDecoration(window, faults);
    } else if (VisibleRect(window, top) !=
               QRect(window->mapTo(top, QPoint(0, 0)), window->size())) {
        faults.push_back("panel (partly) outside its main window: " + Describe(window));
    }
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != top || qobject_cast<QMenu*>(w) ||
            IsScrolledContent(w, window))
            continue;
        const QRect whole(w->mapTo(window, QPoint(0, 0)), w->size());
        if (whole.isEmpty()) {
            faults.push_back("control without size: " + Describe(w));
            continue;
        }
        if (VisibleRect(w, window) != whole) {
            faults.push_back("control (partly) outside the visible area: " + Describe(w));
            continue;
        }
        if (const auto* label = qobject_cast<const QLabel*>(w))
            CheckLabel(label, faults);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            CheckButton(button, faults);
    }
    return faults;
}

// With TESSERA_SCREENS_DIR set (scripts/screens.sh), saves what the screen shows of the window,
// title bar included, as NAME.png there; on a platform without a screen to read, the window's
// own rendering.
inline void SaveScreen(QWidget* window, const QString& name) {
    const QString dir = qEnvironmentVariable("TESSERA_SCREENS_DIR");
    if (dir.isEmpty())
        return;
    QTest::qWait(300); // the window manager draws the frame
    const QRect frame = window->isWindow()
                            ? window->frameGeometry()
                            : QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    QPixmap shot;
    if (QScreen* screen = window->screen();
        screen && QGuiApplication::platformName() != QLatin1String("offscreen"))
        shot = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    if (shot.isNull())
        shot = window->grab();
    QDir().mkpath(dir);
    shot.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Joined for a test's failure message.
inline std::string FaultText(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults)
        text += "\n  " + fault;
    return text;
}

} // namespace tessera::test
