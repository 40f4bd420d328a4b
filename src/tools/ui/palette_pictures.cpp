#include "tools/ui/palette_pictures.h"

#include "common/mono_bitmap.h"
#include "tools/bitmap_paint.h"

#include <QImage>

namespace tessera {

namespace {

QPixmap ToPixmap(const TMonoBitmap& layer) {
    QImage image(layer.Width(), layer.Height(), QImage::Format_RGB32);
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x)
            image.setPixel(x, y, layer.IsInk(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return QPixmap::fromImage(image);
}

QPixmap Stroked(const TPixelPath& path, const TPen& pen) {
    TMonoBitmap layer(PalettePictureSize, PalettePictureSize);
    PaintStroke(layer, path, pen, false);
    return ToPixmap(layer);
}

} // namespace

QPixmap LineStylePicture(TLineStyle style) {
    return Stroked(RoundRectPath({0, 0, PalettePictureSize, PalettePictureSize}, 0, 0), {1, style});
}

QPixmap LineThicknessPicture(int width) {
    const int middle = PalettePictureSize / 2;
    return Stroked(LinePath({0, middle}, {PalettePictureSize, middle}), {width, TLineStyle::Solid});
}

QPixmap SprayPicture(int diameter) {
    const int middle = PalettePictureSize / 2;
    return Stroked({{middle, middle}}, {diameter, TLineStyle::Solid});
}

QPixmap PatternPicture(const TFillPattern& pattern) {
    TMonoBitmap layer(PalettePictureSize, PalettePictureSize);
    std::vector<TSpan> rows;
    for (int y = 0; y < PalettePictureSize; ++y)
        rows.push_back({y, 0, PalettePictureSize - 1});
    PaintSpans(layer, rows, TBrush{pattern, false});
    return ToPixmap(layer);
}

} // namespace tessera
