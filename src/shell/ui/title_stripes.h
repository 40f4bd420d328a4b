// The four diagonal stripe bands (red, yellow, green, cyan) in the right-hand corner of the
// menu bar; the window manager owns the title bar, so they live here. With d = height - 4 each
// band is d div 4 lines wide and every line rises by d over a run of d, as on the title bar.
#pragma once
#include <QWidget>

namespace tessera {

class TTitleStripes : public QWidget {
    Q_OBJECT
public:
    explicit TTitleStripes(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tessera
