// Trolltoolsform: the rolling/scrolling window. Pressing a direction button runs one step at
// once and repeats it while the button is held: first after 750 ms, then every 100 ms.
#pragma once
#include "tools/document.h"
#include "tools/roll_step.h"

#include <QWidget>
#include <optional>

class QIcon;
class QTimer;
class QToolButton;

namespace tessera {

constexpr int RollFirstRepeatMs = 750;
constexpr int RollRepeatMs = 100;

class Trolltoolsform : public QWidget {
    Q_OBJECT
public:
    explicit Trolltoolsform(TDocument& document, QWidget* parent = nullptr);

    TRollSettings Settings() const;
    QTimer* RepeatTimer() const { return timer_; }
    // The direction being repeated; empty while no direction button is held.
    std::optional<TRollDirection> Held() const { return held_; }

private:
    QToolButton* AddButton(const char* name, const char* hint, const QIcon& icon, int row,
                           int column);
    void DirectionPressed(TRollDirection direction);
    void DirectionReleased();
    void Tick();

    TDocument& document_;
    QTimer* timer_;
    // The switches that Settings() reads.
    QToolButton* scrolling_ = nullptr;
    QToolButton* pixels_ = nullptr;
    QToolButton* colours_ = nullptr;
    std::optional<TRollDirection> held_;
};

} // namespace tessera
