#include "common/ui/control_state.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

namespace tessera {

void SetCursorDeep(QWidget* control, const QCursor& cursor) {
    if (!control || control->isHidden())
        return;
    control->setCursor(cursor);
    for (QObject* child : control->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            SetCursorDeep(widget, cursor);
}

namespace {

void SetEditState(QWidget* companion, QWidget* edit, bool enabled, QPalette::ColorRole face) {
    if (companion)
        companion->setEnabled(enabled);
    if (!edit)
        return;
    edit->setEnabled(enabled);
    QPalette palette = edit->palette();
    const QColor colour = QApplication::palette().color(face);
    palette.setColor(QPalette::All, QPalette::Base, colour);
    edit->setPalette(palette);
}

} // namespace

void DisableEdit(QWidget* companion, QWidget* edit) {
    SetEditState(companion, edit, false, QPalette::Button);
}

void EnableEdit(QWidget* companion, QWidget* edit) {
    SetEditState(companion, edit, true, QPalette::Base);
}

} // namespace tessera
