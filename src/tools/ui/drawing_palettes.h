// The four palette windows of the right tool bar — line style, line thickness, spray size and
// fill style — bound to the document's drawing state, with the fill style palette's pop-up
// menu (EditPatternPopupMenu) and its pattern editor.
#pragma once
#include <QObject>

class QMenu;
class QWidget;

namespace tessera {

class TDocument;
class Ttoolform;
class Tpatterneditform;

class TDrawingPalettes : public QObject {
    Q_OBJECT
public:
    // The palette windows float over window; the object itself has no QObject parent so it
    // can be a member.
    TDrawingPalettes(TDocument& document, QWidget* window);

    Ttoolform* LineStyle() const { return lineStyle_; }
    Ttoolform* LineThickness() const { return lineThickness_; }
    Ttoolform* SpraySize() const { return spraySize_; }
    Ttoolform* FillStyle() const { return fillStyle_; }
    QMenu* EditPatternMenu() const { return editPatternMenu_; }
    // The pattern editor while it is open, else nullptr.
    Tpatterneditform* PatternEditor() const { return patternEditor_; }

    // Shows a palette beside the button that opens it and brings it to the front.
    static void Present(Ttoolform* palette, const QWidget* button);
    // Puts the buttons down that the drawing state says (after the rules changed another).
    void ShowState();
    // Redraws a fill style button from its current pattern.
    void ShowPattern(int index);

    // The pop-up menu's commands, for the fill style button last pressed.
    void EditPattern();
    void ResetPattern();

private:
    TDocument& document_;
    Ttoolform* lineStyle_;
    Ttoolform* lineThickness_;
    Ttoolform* spraySize_;
    Ttoolform* fillStyle_;
    QMenu* editPatternMenu_;
    Tpatterneditform* patternEditor_ = nullptr;
};

} // namespace tessera
