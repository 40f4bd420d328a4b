#include "common/ui/tool_panel.h"

#include "common/ui/tool_window.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDockWidget>
#include <QMainWindow>

namespace tessera {

namespace {

// The panel follows its window's own showing and hiding, which the code that drives the
// window does as it did when the window stood alone.
class TToolPanel : public QDockWidget {
public:
    TToolPanel(QWidget* window, QMainWindow* main) : QDockWidget(window->windowTitle(), main) {
        setObjectName(window->objectName() + QStringLiteral("_Panel"));
        setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
        window->setParent(this, Qt::Widget);
        setWidget(window);
        // Closed until the window is shown; an explicit hide also keeps the layout from
        // showing it.
        window->hide();
        hide();
        window->installEventFilter(this);
        NameTitleButtons();
    }

private:
    // The title bar's own buttons show only pictures; a hint says what each does, as every
    // other picture button of the editor has.
    void NameTitleButtons() {
        const std::pair<const char*, QString> hints[] = {
            {"qt_dockwidget_floatbutton", QStringLiteral("Float the panel or dock it again")},
            {"qt_dockwidget_closebutton", QStringLiteral("Close the panel")},
        };
        for (const auto& [name, hint] : hints)
            if (auto* button = findChild<QAbstractButton*>(QLatin1String(name)))
                button->setToolTip(hint);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget()) {
            switch (event->type()) {
            case QEvent::ShowToParent:
                show();
                raise();
                // Where the user left it, unless that is off the screen now (a monitor gone).
                if (isFloating())
                    KeepOnScreen(this);
                break;
            case QEvent::HideToParent:
                hide();
                break;
            case QEvent::WindowTitleChange:
                setWindowTitle(widget()->windowTitle());
                break;
            default:
                break;
            }
        }
        return QDockWidget::eventFilter(watched, event);
    }
    void closeEvent(QCloseEvent* event) override {
        // The window decides, as its own close button did.
        if (widget() && !widget()->isHidden() && !widget()->close()) {
            event->ignore();
            return;
        }
        QDockWidget::closeEvent(event);
    }
};

} // namespace

QDockWidget* DockToolWindow(QMainWindow* main, QWidget* window, Qt::DockWidgetArea area) {
    auto* panel = new TToolPanel(window, main);
    main->addDockWidget(area, panel);
    return panel;
}

QDockWidget* PanelOf(const QWidget* window) {
    auto* panel = dynamic_cast<TToolPanel*>(window->parentWidget());
    return panel && panel->widget() == window ? panel : nullptr;
}

bool RestorePanels(QMainWindow* main, const QByteArray& state) {
    if (state.isEmpty() || !main->restoreState(state))
        return false;
    for (QDockWidget* panel : main->findChildren<QDockWidget*>()) {
        if (!dynamic_cast<TToolPanel*>(panel))
            continue;
        panel->setVisible(panel->widget() && !panel->widget()->isHidden());
    }
    return true;
}

} // namespace tessera
