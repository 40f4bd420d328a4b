#include "pictures/ui/qt_colour_image.h"

#include "pictures/image_decode.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tessera {

TColourImage ColourImageFromQImage(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    TColourImage out(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        uint32_t* to = out.Row(y);
        for (int x = 0; x < argb.width(); ++x)
            to[x] = OverWhite(from[x], qAlpha(from[x]));
    }
    return out;
}

bool ClipboardColourImage(TColourImage& image) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasImage())
        return false;
    const QImage pasted = qvariant_cast<QImage>(data->imageData());
    if (pasted.isNull())
        return false;
    image = ColourImageFromQImage(pasted);
    return true;
}

} // namespace tessera
