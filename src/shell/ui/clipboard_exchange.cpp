#include "shell/ui/clipboard_exchange.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace tessera {

namespace {

QImage ToQImage(const TColourImage& image) {
    QImage out(image.Width(), image.Height(), QImage::Format_RGB32);
    for (int y = 0; y < image.Height(); ++y)
        std::copy_n(image.Row(y), image.Width(), reinterpret_cast<uint32_t*>(out.scanLine(y)));
    return out;
}

} // namespace

TClipboardExchange::TClipboardExchange(QObject* parent) : QObject(parent) {
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TClipboardExchange::ClipboardChanged);
}

void TClipboardExchange::Copy(TDocument& document) {
    const TClipboardPicture copy = CopySelection(document);
    // Both forms go out in one piece, as one clipboard change.
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(copy.text));
    data->setImageData(ToQImage(copy.image));
    QGuiApplication::clipboard()->setMimeData(data);
}

void TClipboardExchange::Cut(TDocument& document) {
    Copy(document);
    CutSelection(document);
}

bool TClipboardExchange::PasteSpectrumGraphic(TDocument& document) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const std::string text = data && data->hasText() ? data->text().toStdString() : std::string();
    return PasteSpectrumText(document, text);
}

bool TClipboardExchange::CanPasteSpectrumGraphic() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText() && IsSpectrumClipboardText(data->text().toStdString());
}

bool TClipboardExchange::CanPasteBitmap() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

void TClipboardExchange::ClipboardChanged() {
    emit PasteAvailabilityChanged(CanPasteSpectrumGraphic(), CanPasteBitmap());
}

} // namespace tessera
