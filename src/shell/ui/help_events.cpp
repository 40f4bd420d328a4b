#include "shell/ui/help_events.h"

#include "common/ui/control_state.h"
#include "common/ui/help_context.h"
#include "shell/ui/help_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>

namespace tessera {

int HelpContextOfControl(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (const int number = HelpContextOf(w))
            return number;
    return 0;
}

THelpEvents::THelpEvents(QWidget* mainWindow)
    : QObject(mainWindow), showTopic([](int helpContext) { return ShowHelpTopic(helpContext); }),
      mainWindow_(mainWindow) {
    qApp->installEventFilter(this);
}

THelpEvents::~THelpEvents() {
    qApp->removeEventFilter(this);
}

bool THelpEvents::Owns(const QWidget* widget) const {
    // Tool windows and dialogs are children of the main window even though they are windows.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == mainWindow_)
            return true;
    return false;
}

void THelpEvents::SetContextHelpMode(bool on) {
    if (on == contextHelpMode_)
        return;
    contextHelpMode_ = on;
    if (on) {
        savedCursors_.clear();
        QList<QWidget*> widgets = mainWindow_->findChildren<QWidget*>();
        widgets.prepend(mainWindow_);
        for (QWidget* w : widgets)
            savedCursors_.push_back({w, w->testAttribute(Qt::WA_SetCursor), w->cursor()});
        SetCursorDeep(mainWindow_, QCursor(Qt::WhatsThisCursor));
        return;
    }
    for (const TSavedCursor& saved : savedCursors_) {
        if (!saved.widget)
            continue;
        if (saved.own)
            saved.widget->setCursor(saved.cursor);
        else
            saved.widget->unsetCursor();
    }
    savedCursors_.clear();
}

bool THelpEvents::HelpKey(QObject* watched) {
    QWidget* target = QApplication::focusWidget();
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
        // In an open menu the highlighted item is what the user asks about.
        if (QAction* item = menu->activeAction(); item && HelpContextOf(item))
            return Owns(menu) && showTopic(HelpContextOf(item));
        target = menu;
    }
    if (!target)
        target = qobject_cast<QWidget*>(watched);
    if (!target || !Owns(target))
        return false;
    if (const int number = HelpContextOfControl(target))
        showTopic(number);
    return true;
}

void THelpEvents::ContextClick(QWidget* target, QPoint globalPoint) {
    SetContextHelpMode(false);
    if (onModeEnded)
        onModeEnded();
    const int number = HelpContextAt(target ? target->window() : nullptr, globalPoint);
    if (number != 0)
        showTopic(number);
}

bool THelpEvents::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && !key->isAutoRepeat())
            return HelpKey(watched);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!contextHelpMode_ || !watched->isWidgetType())
            break;
        if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton)
            break;
        ContextClick(static_cast<QWidget*>(watched), mouse->globalPosition().toPoint());
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tessera
