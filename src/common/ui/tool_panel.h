// Tool windows as panels of the main window. A docked panel lies beside the picture, where the
// user last put it, on X11 and Wayland alike: Wayland lets no window place itself, so a
// floating tool window would land wherever the compositor puts it, over the menu bar or the
// picture. The user may still float a panel by its title bar (or put it on another side), and
// the main window keeps where each panel was between runs.
#pragma once
#include <QByteArray>
#include <Qt>

class QDockWidget;
class QMainWindow;
class QWidget;

namespace tessera {

// Moves window (a tool window of main) into a panel of main in area, closed until the window
// is shown. From then on showing, hiding or closing the window shows, hides or closes its
// panel, and the panel's close button closes the window (its own close handling runs as
// before), and a floating panel shows on the screen. The panel is named after the window with
// "_Panel", for main's saved state.
QDockWidget* DockToolWindow(QMainWindow* main, QWidget* window, Qt::DockWidgetArea area);

// The panel that holds window; nullptr for a window of its own.
QDockWidget* PanelOf(const QWidget* window);

// Puts main's panels where state (QMainWindow::saveState) had them; each stays open or
// closed as its window is now. False, with nothing changed, for a state that does not fit.
bool RestorePanels(QMainWindow* main, const QByteArray& state);

} // namespace tessera
