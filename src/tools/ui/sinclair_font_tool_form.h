// The Sinclair text tool window (caption "Sinclair writing tools:"), and the direction and mode
// button rows it shares with the text dialog.
#pragma once
#include "tools/sinclair_text_tool.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QFormLayout;
class QSpinBox;

namespace tessera {

// Adds a checkable button to a group and to the parent's layout; the text windows' button rows
// are built of these.
void AddGroupToggle(QWidget* parent, QButtonGroup* group, int id, const QString& caption,
                    const QString& name, const QString& hint);

// Four grouped toggle buttons: 0, 90, 180 and 270 degrees; one is always down.
class TTextDirectionButtons : public QWidget {
    Q_OBJECT
public:
    explicit TTextDirectionButtons(QWidget* parent = nullptr);
    int Direction() const;
    void SetDirection(int degrees);
signals:
    void directionChanged(int degrees);

private:
    QButtonGroup* group_;
};

// Five toggle buttons for the shades NW, NE, SW, SE and the contour: at most one down, none for
// TextModeNone.
class TTextModeButtons : public QWidget {
    Q_OBJECT
public:
    explicit TTextModeButtons(QWidget* parent = nullptr);
    int Mode() const;
    void SetMode(int mode);
signals:
    void modeChanged(int mode);

private:
    QButtonGroup* group_;
};

class Tsinclairfonttoolform : public QWidget {
    Q_OBJECT
public:
    // Edits settings in place; they must outlive the window.
    explicit Tsinclairfonttoolform(TSinclairTextSettings& settings, QWidget* parent = nullptr);
    // Shows the values of the settings again (after they were changed elsewhere).
    void Refresh();
signals:
    // Any setting changed: the picture is repainted so the live text follows.
    void settingsChanged();

private:
    QSpinBox* AddSize(const QString& caption, const char* name, int& value);

    TSinclairTextSettings& settings_;
    TTextDirectionButtons* direction_;
    TTextModeButtons* mode_;
    QFormLayout* sizes_ = nullptr;
    QSpinBox* width_ = nullptr;
    QSpinBox* height_ = nullptr;
    QSpinBox* xSpace_ = nullptr;
    QSpinBox* ySpace_ = nullptr;
    QCheckBox* colourCells_ = nullptr;
};

} // namespace tessera
