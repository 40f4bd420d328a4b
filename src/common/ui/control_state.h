// Small operations on controls: cursors for a whole control tree, and edit fields that look
// disabled as well as being so.
#pragma once

class QCursor;
class QWidget;

namespace tessera {

// Gives the cursor to the control and, recursively, to every child; controls hidden on their
// own account are left alone together with everything inside them.
void SetCursorDeep(QWidget* control, const QCursor& cursor);

// Disables the companion (when given) and the edit and paints the edit's background in the
// button-face colour; EnableEdit undoes both with the window-background colour.
void DisableEdit(QWidget* companion, QWidget* edit);
void EnableEdit(QWidget* companion, QWidget* edit);

} // namespace tessera
