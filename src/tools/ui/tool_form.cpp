#include "tools/ui/tool_form.h"

#include "common/ui/help_context.h"

#include <QButtonGroup>
#include <QEvent>
#include <QToolButton>

namespace tessera {

Ttoolform::Ttoolform(const QString& caption, int helpContext, QSize clientSize, int entries,
                     QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), group_(new QButtonGroup(this)) {
    setObjectName("toolform");
    setWindowTitle(caption);
    SetHelpContext(this, helpContext);
    // Every entry is shown: the window grows below its nominal client size when the entries
    // need more rows than it holds.
    const int columns = std::max(1, clientSize.width() / PaletteButtonSize);
    const int rows = (entries + columns - 1) / columns;
    setFixedSize(clientSize.width(), std::max(clientSize.height(), rows * PaletteButtonSize));
    for (int i = 0; i < entries; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString("entry%1button").arg(i));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setIconSize(QSize(16, 16));
        button->setGeometry((i % columns) * PaletteButtonSize, (i / columns) * PaletteButtonSize,
                            PaletteButtonSize, PaletteButtonSize);
        button->installEventFilter(this);
        group_->addButton(button, i);
    }
    connect(group_, &QButtonGroup::idClicked, this, &Ttoolform::EntryClicked);
}

int Ttoolform::Count() const {
    return static_cast<int>(group_->buttons().size());
}

QToolButton* Ttoolform::Button(int index) const {
    return static_cast<QToolButton*>(group_->button(index));
}

void Ttoolform::SetPicture(int index, const QPixmap& picture) {
    if (QToolButton* button = Button(index))
        button->setIcon(picture);
}

int Ttoolform::DownIndex() const {
    return group_->checkedId();
}

void Ttoolform::SetDown(int index) {
    if (QToolButton* button = Button(index))
        button->setChecked(true);
}

bool Ttoolform::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::ContextMenu)
        if (auto* button = qobject_cast<QToolButton*>(watched))
            lastPressed_ = group_->id(button);
    return QWidget::eventFilter(watched, event);
}

} // namespace tessera
