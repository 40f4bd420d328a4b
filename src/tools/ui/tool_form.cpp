#include "tools/ui/tool_form.h"

#include "common/ui/help_context.h"
#include "common/ui/tool_window.h"

#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>
#include <QToolButton>

namespace tessera {

Ttoolform::Ttoolform(const QString& caption, int helpContext, QSize clientSize, int entries,
                     QWidget* parent)
    : QWidget(parent, ToolWindowFlags), group_(new QButtonGroup(this)) {
    setObjectName("toolform");
    setWindowTitle(caption);
    SetHelpContext(this, helpContext);
    // At least the nominal width and wide enough for the caption; as many rows as the entries
    // need, centred, and no empty rows below them.
    const int width = std::max(clientSize.width(), CaptionWidth(caption));
    const int columns = std::max(1, width / PaletteButtonSize);
    const int rows = (entries + columns - 1) / columns;
    const int used = std::min(columns, entries) * PaletteButtonSize;
    const int left = (width - used) / 2;
    setFixedSize(width, rows * PaletteButtonSize);
    for (int i = 0; i < entries; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString("entry%1button").arg(i));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setIconSize(QSize(16, 16));
        button->setGeometry(left + (i % columns) * PaletteButtonSize,
                            (i / columns) * PaletteButtonSize, PaletteButtonSize,
                            PaletteButtonSize);
        button->installEventFilter(this);
        group_->addButton(button, i);
    }
    // A palette is a pop-up choice: it goes once an entry is chosen, so palettes never pile
    // up over the picture.
    connect(group_, &QButtonGroup::idClicked, this, [this](int index) {
        emit EntryClicked(index);
        close();
    });
}

void Ttoolform::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

int Ttoolform::Count() const {
    return static_cast<int>(group_->buttons().size());
}

QToolButton* Ttoolform::Button(int index) const {
    return static_cast<QToolButton*>(group_->button(index));
}

void Ttoolform::SetPicture(int index, const QIcon& picture, const QString& hint) {
    if (QToolButton* button = Button(index)) {
        button->setIcon(picture);
        button->setToolTip(hint);
    }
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
