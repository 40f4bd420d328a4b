// The application-wide watch that serves help for one main window and the windows it owns: F1
// shows the topic of the focused control (or of the nearest enclosing control that has one),
// and while context-help mode is on the next left or right press anywhere is swallowed, ends
// the mode and shows the topic of the control under the mouse.
#pragma once
#include <QCursor>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

namespace tessera {

class THelpEvents : public QObject {
    Q_OBJECT
public:
    // Watches every event of the application from now on.
    explicit THelpEvents(QWidget* mainWindow);
    ~THelpEvents() override;

    bool ContextHelpMode() const { return contextHelpMode_; }
    // On: the help cursor over the main window and all its controls. Off: their own cursors
    // come back.
    void SetContextHelpMode(bool on);
    // Told when the mode ended through a click, so the button that started it pops up.
    std::function<void()> onModeEnded;
    // Shows a topic; ShowHelpTopic unless a test puts its own here.
    std::function<bool(int helpContext)> showTopic;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Owns(const QWidget* widget) const;
    bool HelpKey(QObject* watched);
    void ContextClick(QWidget* target, QPoint globalPoint);

    struct TSavedCursor {
        QPointer<QWidget> widget;
        bool own;
        QCursor cursor;
    };

    QWidget* mainWindow_;
    bool contextHelpMode_ = false;
    std::vector<TSavedCursor> savedCursors_;
};

// The number for a help request on the control: its own, else that of the nearest enclosing
// control with one (the window's at last); 0 when none has one.
int HelpContextOfControl(const QWidget* control);

} // namespace tessera
