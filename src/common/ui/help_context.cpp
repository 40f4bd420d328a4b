#include "common/ui/help_context.h"

#include <QVariant>
#include <QWidget>

namespace tessera {

namespace {

const char* const Property = "helpContext";

// The direct child at a point of the parent's client area, the topmost one when children
// overlap; hidden children and separate windows do not count, disabled ones do.
QWidget* DirectChildAt(QWidget* parent, QPoint local) {
    const QObjectList& children = parent->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* child = qobject_cast<QWidget*>(*it);
        if (child && !child->isWindow() && !child->isHidden() && child->geometry().contains(local))
            return child;
    }
    return nullptr;
}

} // namespace

void SetHelpContext(QObject* object, int helpContext) {
    object->setProperty(Property, helpContext);
}

int HelpContextOf(const QObject* object) {
    return object ? object->property(Property).toInt() : 0;
}

int HelpContextAt(QWidget* control, QPoint globalPoint) {
    if (!control)
        return 0;
    const int own = HelpContextOf(control);
    QWidget* child = DirectChildAt(control, control->mapFromGlobal(globalPoint));
    const int inner = HelpContextAt(child, globalPoint);
    return inner != 0 ? inner : own;
}

} // namespace tessera
