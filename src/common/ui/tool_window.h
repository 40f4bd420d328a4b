// Floating tool windows: a title bar with only a close button, a size that shows the whole
// caption, and a place beside the button that opened them. They are tool windows of the main
// window and so float above it, but never above a dialog or message box that opens later.
#pragma once
#include <Qt>

class QString;
class QWidget;

namespace tessera {

constexpr Qt::WindowFlags ToolWindowFlags =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The width a window needs to show caption in full: the caption in the bold title font plus
// the window icon, the title bar's buttons and its margins.
int CaptionWidth(const QString& caption);

// Keeps window at least as wide as its caption needs.
void FitCaption(QWidget* window);
// Fixes a laid-out window at the size its content asks for, widened for its caption.
void FixSizeToContent(QWidget* window);

// Shows window beside anchor (the button that opens it), inside the anchor's screen, and
// brings it to the front; a window already shown stays where the user put it. Without an
// anchor the window is only shown and raised. A window in a panel (tool_panel.h) shows its
// panel and brings it to the front of the panels it shares a place with.
void ShowBeside(QWidget* window, const QWidget* anchor);

// Moves window beside picture (the picture widget), so it never hides what it works on: right
// of it where the screen has room, else left of it, else on the side with more room. A window
// in a panel stays where its panel is.
void PlaceBesidePicture(QWidget* window, const QWidget* picture);

// Moves a top-level window, and shrinks it where it cannot fit, so that all of it, title bar
// included, lies within the free area of the screen under its centre.
void KeepOnScreen(QWidget* window);

} // namespace tessera
