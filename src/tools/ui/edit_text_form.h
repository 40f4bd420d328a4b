// The text dialog of the Windows text tool (caption "edit text..."): multi-line text, its font,
// alignment, direction and mode. On OK the text is rendered with Qt into the 1-bit text image
// that every click then stamps.
#pragma once
#include "tools/windows_text.h"

#include <QDialog>
#include <QFont>
#include <functional>

class QButtonGroup;
class QPlainTextEdit;

namespace tessera {

class TTextDirectionButtons;
class TTextModeButtons;

// Renders each line of text in the font, ink black on white, one line as tall as the font's
// line height and as wide as its advance, without anti-aliasing.
std::vector<TMonoBitmap> RenderTextLines(const QString& text, const QFont& font);

class TEditTextForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditTextForm(QWidget* parent = nullptr);

    // Shows the dialog modally; true when confirmed and the text image rebuilt. On Cancel the
    // previous image and options stay, and the buttons show them again.
    bool EditText();
    const TWindowsText& Text() const { return text_; }
    TWindowsText& Text() { return text_; }

    // The platform font dialog; replaceable so that flows can be run without a display.
    std::function<bool(QFont& font)> chooseFont;

    QFont TextFont() const { return font_; }
    void SetTextFont(const QFont& font);
    // Rebuilds the text image and options from the controls, as OK does.
    void Confirm();
signals:
    // The direction was changed: the picture is repainted.
    void directionChanged();

private:
    void ShowOptions(const TWindowsTextOptions& options);
    void AlignmentChanged();

    TWindowsText text_;
    QFont font_;
    QPlainTextEdit* edit_;
    QButtonGroup* horizontal_;
    QButtonGroup* vertical_;
    TTextDirectionButtons* direction_;
    TTextModeButtons* mode_;
};

} // namespace tessera
