// Tselectiontoolsform: the selection tools window. Its edits always show the selection
// rectangle, its buttons run the selection commands on the document, and its bottom tool bar
// holds the overlay options. Commands that need the main window's dialogs (create overlay,
// save selection, new file from selection) are passed on as signals.
#pragma once
#include "tools/document.h"

#include <QWidget>
#include <array>
#include <cstddef>

class QIcon;
class QLabel;
class QSpinBox;
class QToolButton;

namespace tessera {

// The window's buttons: the commands, then the overlay options.
enum class TSelectionToolButton {
    DisableSelection,
    AdjustSelection,
    FixBottomRight,
    CreateOverlay,
    MergeOverlay,
    DeleteOverlay,
    Rotate90,
    Rotate180,
    Rotate270,
    SaveSelection,
    NewFromSelection,
    Overlap,
    Transparent,
    Ink,
    Paper,
    Bright,
    Flash,
};
inline constexpr std::size_t SelectionToolButtonCount =
    std::size_t(TSelectionToolButton::Flash) + 1;

class Tselectiontoolsform : public QWidget {
    Q_OBJECT
public:
    explicit Tselectiontoolsform(TDocument& document, QWidget* parent = nullptr);

    bool FixBottomRight() const;
    void SetFixBottomRight(bool down);
    // Shows the document's mode and rectangle; called whenever either changed.
    void Refresh();

signals:
    void CreateOverlayRequested();
    void SaveSelectionRequested();
    void NewFromSelectionRequested();
    void FixBottomRightChanged(bool down);
    // The toggle button was clicked: down = no selection.
    void ToggleRequested(bool selectionOn);

private:
    QToolButton* AddButton(TSelectionToolButton which, const char* name, const char* hint,
                           const QIcon& icon, bool checkable);
    QToolButton* Button(TSelectionToolButton which) const;
    QSpinBox* AddEdit(const char* name, const char* caption, int minimum, int row);
    void EditChanged(QSpinBox* edit, int value);
    void OptionsChanged();

    TDocument& document_;
    QLabel* modeLabel_ = nullptr;
    QSpinBox* left_ = nullptr;
    QSpinBox* top_ = nullptr;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QWidget* buttonPanel_ = nullptr;
    QWidget* optionsBar_ = nullptr;
    std::array<QToolButton*, SelectionToolButtonCount> buttons_{};
    // Raised while Left or Top change the rectangle, so Width and Height ignore their update.
    bool busy_ = false;
    bool refreshing_ = false;
};

} // namespace tessera
