// Keeps the main tool bar's three colour pickers and the document's drawing colours alike:
// a picker click changes the colours, the pipette changes the pickers.
#pragma once
#include <QObject>

namespace tessera {

class TDocument;
class TSpectrumBrightFlash;
class TSpectrumColourGrid;

class TColourPickerBinding : public QObject {
    Q_OBJECT
public:
    // Shows the document's colours on the pickers and takes over onDrawingColoursChanged.
    TColourPickerBinding(TDocument& document, TSpectrumColourGrid* grid,
                         TSpectrumBrightFlash* bright, TSpectrumBrightFlash* flash,
                         QObject* parent = nullptr);
    ~TColourPickerBinding() override;

    // The pickers' values into the document (after a click or a Colours menu command).
    void TakeColours();
    void ShowColours();

private:
    TDocument& document_;
    TSpectrumColourGrid* grid_;
    TSpectrumBrightFlash* bright_;
    TSpectrumBrightFlash* flash_;
};

} // namespace tessera
