// The system clipboard for the editor: a copy puts the TES text and a real image into one
// QMimeData, so any program can paste the picture and the editor gets it back exactly. The
// paste commands follow the clipboard's contents through dataChanged.
#pragma once
#include "shell/clipboard.h"

#include <QObject>

namespace tessera {

class TClipboardExchange : public QObject {
    Q_OBJECT
public:
    explicit TClipboardExchange(QObject* parent = nullptr);

    void Copy(TDocument& document);
    void Cut(TDocument& document);
    // False when the clipboard's text is no picture text (the selection is off by then).
    bool PasteSpectrumGraphic(TDocument& document);

    bool CanPasteSpectrumGraphic() const;
    bool CanPasteBitmap() const;

signals:
    // After any change of the clipboard's contents, with the two paste enablings.
    void PasteAvailabilityChanged(bool spectrumGraphic, bool bitmap);

private:
    void ClipboardChanged();
};

} // namespace tessera
