#include "tools/ui/pattern_edit_form.h"

#include "common/ui/help_context.h"
#include "common/ui/tool_window.h"
#include "tools/pixel_path.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessera {

class Tpatterneditform::TGrid : public QWidget {
public:
    explicit TGrid(Tpatterneditform& form) : QWidget(&form), form_(form) {
        setObjectName("PaintBox1");
        setMinimumSize(160, 160);
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override { form_.PaintGrid(*this); }
    void mousePressEvent(QMouseEvent* event) override {
        form_.GridMouse(event->position().toPoint(), event->buttons());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        form_.GridMouse(event->position().toPoint(), event->buttons());
    }

private:
    Tpatterneditform& form_;
};

Tpatterneditform::Tpatterneditform(const TFillPattern& pattern, QWidget* parent)
    : QDialog(parent), pattern_(pattern), grid_(new TGrid(*this)), setButton_(new QToolButton),
      statusBar_(new QStatusBar) {
    setObjectName("patterneditform");
    setWindowTitle("pattern editor");
    FitCaption(this);
    SetHelpContext(this, 200);

    auto* tools = new QToolBar;
    auto* modes = new QButtonGroup(this);
    setButton_->setObjectName("setbutton");
    setButton_->setToolTip("sets pixels in the grid");
    setButton_->setText("set");
    auto* resetButton = new QToolButton;
    resetButton->setObjectName("resetbutton");
    resetButton->setToolTip("resets pixels in the grid");
    resetButton->setText("reset");
    for (QToolButton* button : {setButton_, resetButton}) {
        button->setCheckable(true);
        modes->addButton(button);
        tools->addWidget(button);
    }
    setButton_->setChecked(true);
    auto* deleteButton = new QToolButton;
    deleteButton->setObjectName("deletebutton");
    deleteButton->setToolTip("erases the grid (resets all pixels)");
    deleteButton->setText("erase");
    tools->addWidget(deleteButton);
    connect(deleteButton, &QToolButton::clicked, this, [this] {
        pattern_ = EmptyPattern;
        grid_->update();
    });

    auto* ok = new QPushButton("OK");
    ok->setObjectName("okbutton");
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel");
    cancel->setObjectName("cancelbutton");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    statusBar_->setObjectName("StatusBar1");
    statusBar_->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tools);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    layout->addWidget(statusBar_);
}

QPoint Tpatterneditform::CellAt(QPoint position) const {
    const double cellWidth = grid_->width() / 16.0, cellHeight = grid_->height() / 16.0;
    return {static_cast<int>(position.x() / cellWidth),
            static_cast<int>(position.y() / cellHeight)};
}

void Tpatterneditform::GridMouse(QPoint position, Qt::MouseButtons buttons) {
    if (!painted_)
        return;
    const QPoint cell = CellAt(position);
    statusBar_->showMessage(QString("X:%1 Y:%2").arg(cell.x()).arg(cell.y()));
    if (buttons == Qt::NoButton || cell.x() < 0 || cell.x() > 15 || cell.y() < 0 || cell.y() > 15)
        return;
    const bool set = setButton_->isChecked() != bool(buttons & Qt::RightButton);
    const auto bit = static_cast<uint16_t>(0x8000 >> cell.x());
    uint16_t& word = pattern_[static_cast<size_t>(cell.y())];
    word = set ? (word | bit) : (word & ~bit);
    grid_->update();
}

void Tpatterneditform::PaintGrid(QWidget& grid) {
    QPainter painter(&grid);
    const double cellWidth = grid.width() / 16.0, cellHeight = grid.height() / 16.0;
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) {
            const int left = RoundEven(i * cellWidth), top = RoundEven(j * cellHeight);
            const int right = RoundEven(i * cellWidth + cellWidth);
            const int bottom = RoundEven(j * cellHeight + cellHeight);
            painter.fillRect(left, top, right - left, bottom - top,
                             PatternInk(pattern_, i, j) ? Qt::black : Qt::white);
        }
    auto linePen = [](int i) {
        return i == 0 || i == 16 ? QColor(0, 0, 0) : QColor(128, 128, 128);
    };
    for (int i = 0; i <= 16; ++i) {
        if (cellWidth > 5) {
            painter.setPen(linePen(i));
            const int x = RoundEven(i * cellWidth);
            painter.drawLine(x, 0, x, grid.height());
        }
        if (cellHeight > 5) {
            painter.setPen(linePen(i));
            const int y = RoundEven(i * cellHeight);
            painter.drawLine(0, y, grid.width(), y);
        }
    }
    painted_ = true;
}

} // namespace tessera
