#include "tools/ui/roll_tools_form.h"

#include "common/ui/help_context.h"
#include "common/ui/tool_window.h"
#include "tools/ui/selection_icons.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QTimer>
#include <QToolButton>

namespace tessera {

Trolltoolsform::Trolltoolsform(TDocument& document, QWidget* parent)
    : QWidget(parent, ToolWindowFlags), document_(document), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("rolltoolsform"));
    setWindowTitle(QStringLiteral("rolling/scrolling..."));
    SetHelpContext(this, 3040);
    // The four mode switches on top, the eight directions round a still centre below.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(1);
    grid->setAlignment(Qt::AlignCenter);

    QToolButton* rolling =
        AddButton("rolling_button", "enables rolling effect", icons::Rolling(), 0, 0);
    scrolling_ =
        AddButton("scrolling_button", "enables scrolling effect", icons::Scrolling(), 0, 1);
    pixels_ =
        AddButton("pixels_button", "enables pixel rolling/scrolling", icons::RollPixels(), 0, 2);
    colours_ = AddButton("colours_button", "enables colour attributes rolling/scrolling",
                         icons::RollColours(), 0, 3);
    for (QToolButton* b : {rolling, scrolling_, pixels_, colours_})
        b->setCheckable(true);
    auto* effect = new QButtonGroup(this);
    effect->addButton(rolling);
    effect->addButton(scrolling_);
    rolling->setChecked(true);
    pixels_->setChecked(true);

    const struct {
        const char* name;
        const char* hint;
        TRollDirection direction;
    } directions[] = {
        {"northwest_button", "rolls/scrolls up and left", {-1, -1}},
        {"north_button", "rolls/scrolls up", {0, -1}},
        {"northeast_button", "rolls/scrolls up and right", {1, -1}},
        {"west_button", "rolls/scrolls left", {-1, 0}},
        {"east_button", "rolls/scrolls right", {1, 0}},
        {"southwest_button", "rolls/scrolls down and left", {-1, 1}},
        {"south_button", "rolls/scrolls down", {0, 1}},
        {"southeast_button", "rolls/scrolls down and right", {1, 1}},
    };
    for (const auto& entry : directions) {
        const TRollDirection d = entry.direction;
        QToolButton* button =
            AddButton(entry.name, entry.hint, icons::RollDirection(d.dx, d.dy), 2 + d.dy, 1 + d.dx);
        connect(button, &QToolButton::pressed, this, [this, d] { DirectionPressed(d); });
        connect(button, &QToolButton::released, this, &Trolltoolsform::DirectionReleased);
    }
    QToolButton* centre = AddButton("centre_button", "hold a direction button to repeat the step",
                                    icons::RollDirection(0, 0), 2, 1);
    centre->setEnabled(false);

    connect(timer_, &QTimer::timeout, this, &Trolltoolsform::Tick);
    FixSizeToContent(this);
}

QToolButton* Trolltoolsform::AddButton(const char* name, const char* hint, const QIcon& icon,
                                       int row, int column) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(hint));
    button->setIcon(icon);
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setFixedSize(30, 30);
    SetHelpContext(button, 3040);
    static_cast<QGridLayout*>(layout())->addWidget(button, row, column);
    return button;
}

TRollSettings Trolltoolsform::Settings() const {
    return {.scrolling = scrolling_->isChecked(),
            .pixels = pixels_->isChecked(),
            .colours = colours_->isChecked()};
}

void Trolltoolsform::DirectionPressed(TRollDirection direction) {
    held_ = direction;
    RollStep(document_, direction, Settings());
    timer_->start(RollFirstRepeatMs);
}

void Trolltoolsform::DirectionReleased() {
    timer_->stop();
    held_.reset();
}

void Trolltoolsform::Tick() {
    if (!held_) {
        timer_->stop();
        return;
    }
    timer_->setInterval(RollRepeatMs);
    RollStep(document_, *held_, Settings());
}

} // namespace tessera
