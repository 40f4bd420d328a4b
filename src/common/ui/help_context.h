// Help context numbers: every control and action carries its number as the dynamic property
// "helpContext"; the number selects the help topic.
#pragma once
#include <QPoint>

class QObject;
class QWidget;

namespace tessera {

void SetHelpContext(QObject* object, int helpContext);
// 0 when none was set.
int HelpContextOf(const QObject* object);
// The number of the innermost control under the screen point that has one, else the number of
// the nearest enclosing control; disabled controls count. 0 for no control.
int HelpContextAt(QWidget* control, QPoint globalPoint);

} // namespace tessera
