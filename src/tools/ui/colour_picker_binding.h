// Keeps the main tool bar's three colour pickers and the document's drawing colours alike:
// a picker click changes the colours, the pipette changes the pickers.
#pragma once
#include "common/notice.h"

#include <QObject>

namespace tessera {

class TDocument;
class TSpectrumBrightFlash;
class TSpectrumColourGrid;

class TColourPickerBinding : public QObject {
    Q_OBJECT
public:
    // Shows the document's colours on the pickers and follows their changes.
    TColourPickerBinding(TDocument& document, TSpectrumColourGrid* grid,
                         TSpectrumBrightFlash* bright, TSpectrumBrightFlash* flash,
                         QObject* parent = nullptr);
    ~TColourPickerBinding() override;

    // The pickers' values into the document (after a click or a Colours menu command).
    void TakeColours();
    void ShowColours();

private:
    TDocument& document_;
    TListenerId listener_ = 0;
    TSpectrumColourGrid* grid_;
    TSpectrumBrightFlash* bright_;
    TSpectrumBrightFlash* flash_;
};

} // namespace tessera
