// Ttoolform: a floating palette over the main window, holding a row-wrapped set of grouped
// 24 x 24 check buttons with 16 x 16 pictures. The line style, line thickness, spray size and
// fill style palettes are instances of it. Choosing an entry or pressing Esc closes it.
#pragma once
#include <QIcon>
#include <QWidget>

class QButtonGroup;
class QToolButton;

namespace tessera {

constexpr int PaletteButtonSize = 24;

class Ttoolform : public QWidget {
    Q_OBJECT
public:
    Ttoolform(const QString& caption, int helpContext, QSize clientSize, int entries,
              QWidget* parent = nullptr);

    int Count() const;
    QToolButton* Button(int index) const;
    // An entry's picture and the hint that says what it stands for.
    void SetPicture(int index, const QIcon& picture, const QString& hint);
    // The index of the button down, -1 when none is.
    int DownIndex() const;
    void SetDown(int index);
    // The button on which a mouse button was last pressed, -1 before any press.
    int LastPressed() const { return lastPressed_; }

signals:
    void EntryClicked(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QButtonGroup* group_;
    int lastPressed_ = -1;
};

} // namespace tessera
