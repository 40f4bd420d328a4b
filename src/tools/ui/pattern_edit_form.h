// Tpatterneditform: the pattern editor. A 16 x 16 grid in which the left button sets or clears
// cells as setbutton / resetbutton say and the right button does the opposite; deletebutton
// clears the grid. OK hands the edited pattern back.
#pragma once
#include "tools/fill_pattern.h"

#include <QDialog>

class QStatusBar;
class QToolButton;

namespace tessera {

class Tpatterneditform : public QDialog {
    Q_OBJECT
public:
    explicit Tpatterneditform(const TFillPattern& pattern, QWidget* parent = nullptr);

    const TFillPattern& Pattern() const { return pattern_; }
    // The grid cell under a paint-box position: trunc(x / (W / 16)), trunc(y / (H / 16)).
    QPoint CellAt(QPoint position) const;

private:
    class TGrid;
    // A press or a move over the grid; buttons are the mouse buttons held.
    void GridMouse(QPoint position, Qt::MouseButtons buttons);
    void PaintGrid(QWidget& grid);

    TFillPattern pattern_;
    TGrid* grid_;
    QToolButton* setButton_;
    QStatusBar* statusBar_;
    bool painted_ = false; // the mouse is ignored until the grid was painted once
};

} // namespace tessera
