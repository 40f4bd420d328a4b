// Tchangeattributesform: picks a source and a destination attribute pattern and replaces, in
// the area target, every cell matching the source by the destination ("Go!").
#pragma once
#include "tools/attribute_replace.h"
#include "tools/document.h"

#include <QWidget>

class QLabel;

namespace tessera {

class TSpectrumBrightFlash;
class TSpectrumColourGrid;

class Tchangeattributesform : public QWidget {
    Q_OBJECT
public:
    explicit Tchangeattributesform(TDocument& document, QWidget* parent = nullptr);

    TAttributePattern Source() const;
    TAttributePattern Destination() const;

private:
    void RefreshDescriptions();
    void Go();

    TDocument& document_;
    TSpectrumColourGrid* sourceGrid_;
    TSpectrumBrightFlash* sourceBright_;
    TSpectrumBrightFlash* sourceFlash_;
    TSpectrumColourGrid* destGrid_;
    TSpectrumBrightFlash* destBright_;
    TSpectrumBrightFlash* destFlash_;
    QLabel* sourceLine_;
    QLabel* destLine_;
};

} // namespace tessera
