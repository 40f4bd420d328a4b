#include "tools/ui/roll_tools_form.h"

#include "common/ui/help_context.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QTimer>
#include <QToolButton>

namespace tessera {

namespace {

QToolButton* Button(const QWidget* form, const char* name) {
    return form->findChild<QToolButton*>(QString::fromLatin1(name));
}

} // namespace

Trolltoolsform::Trolltoolsform(TDocument& document, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), document_(document),
      timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("rolltoolsform"));
    setWindowTitle(QStringLiteral("rolling/scrolling..."));
    SetHelpContext(this, 3040);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(0);

    QToolButton* rolling = AddButton("rolling_button", "enables rolling effect", 0, 0);
    QToolButton* scrolling = AddButton("scrolling_button", "enables scrolling effect", 0, 1);
    QToolButton* pixels = AddButton("pixels_button", "enables pixel rolling/scrolling", 0, 2);
    QToolButton* colours =
        AddButton("colours_button", "enables colour attributes rolling/scrolling", 0, 3);
    for (QToolButton* b : {rolling, scrolling, pixels, colours})
        b->setCheckable(true);
    auto* effect = new QButtonGroup(this);
    effect->addButton(rolling);
    effect->addButton(scrolling);
    rolling->setChecked(true);
    pixels->setChecked(true);

    const struct {
        const char* name;
        TRollDirection direction;
    } directions[] = {
        {"northwest_button", {-1, -1}}, {"north_button", {0, -1}},    {"northeast_button", {1, -1}},
        {"west_button", {-1, 0}},       {"east_button", {1, 0}},      {"southwest_button", {-1, 1}},
        {"south_button", {0, 1}},       {"southeast_button", {1, 1}},
    };
    for (const auto& entry : directions) {
        const TRollDirection d = entry.direction;
        QToolButton* button = AddButton(entry.name, "", 2 + d.dy, 1 + d.dx);
        connect(button, &QToolButton::pressed, this, [this, d] { DirectionPressed(d); });
        connect(button, &QToolButton::released, this, &Trolltoolsform::DirectionReleased);
    }
    QToolButton* centre = AddButton("centre_button", "", 2, 1);
    centre->setEnabled(false);

    connect(timer_, &QTimer::timeout, this, &Trolltoolsform::Tick);
    setFixedSize(98, 98);
}

QToolButton* Trolltoolsform::AddButton(const char* name, const char* hint, int row, int column) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(hint));
    button->setAutoRaise(true);
    button->setFixedSize(24, 24);
    SetHelpContext(button, 3040);
    static_cast<QGridLayout*>(layout())->addWidget(button, row, column);
    return button;
}

TRollSettings Trolltoolsform::Settings() const {
    return {.scrolling = Button(this, "scrolling_button")->isChecked(),
            .pixels = Button(this, "pixels_button")->isChecked(),
            .colours = Button(this, "colours_button")->isChecked()};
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
