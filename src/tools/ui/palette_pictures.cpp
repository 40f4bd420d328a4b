#include "tools/ui/palette_pictures.h"

#include "common/mono_bitmap.h"
#include "tools/bitmap_paint.h"

#include <QImage>

namespace tessera {

namespace {

QIcon ToIcon(const TMonoBitmap& layer) {
    QImage image(layer.Width(), layer.Height(), QImage::Format_RGB32);
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x)
            image.setPixel(x, y, layer.IsInk(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    QIcon icon;
    for (int scale : {1, 2, 3}) {
        // Each pixel a square of whole device pixels, as the picture shows them zoomed.
        QPixmap pixmap = QPixmap::fromImage(
            image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        pixmap.setDevicePixelRatio(scale);
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon Stroked(const TPixelPath& path, const TPen& pen) {
    TMonoBitmap layer(PalettePictureSize, PalettePictureSize);
    PaintStroke(layer, path, pen, false);
    return ToIcon(layer);
}

} // namespace

QIcon LineStylePicture(TLineStyle style) {
    return Stroked(RoundRectPath({0, 0, PalettePictureSize, PalettePictureSize}, 0, 0), {1, style});
}

QIcon LineThicknessPicture(int width) {
    const int middle = PalettePictureSize / 2;
    return Stroked(LinePath({0, middle}, {PalettePictureSize, middle}), {width, TLineStyle::Solid});
}

QIcon SprayPicture(int diameter) {
    const int middle = PalettePictureSize / 2;
    return Stroked({{middle, middle}}, {diameter, TLineStyle::Solid});
}

QIcon PatternPicture(const TFillPattern& pattern) {
    TMonoBitmap layer(PalettePictureSize, PalettePictureSize);
    std::vector<TSpan> rows;
    for (int y = 0; y < PalettePictureSize; ++y)
        rows.push_back({y, 0, PalettePictureSize - 1});
    PaintSpans(layer, rows, TBrush{pattern, false});
    return ToIcon(layer);
}

} // namespace tessera
