// A spin box that hands out its edit field, for a control that needs the field itself (its
// name, its read-only state, its disabled look); QSpinBox keeps the field to itself.
#pragma once
#include <QSpinBox>

class QLineEdit;

namespace tessera {

class TSpinEdit : public QSpinBox {
public:
    using QSpinBox::QSpinBox;

    QLineEdit* Edit() const { return lineEdit(); }
};

} // namespace tessera
