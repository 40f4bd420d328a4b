#include "model/picture.h"

#include <algorithm>

namespace tessera {

bool IsValidPictureSize(int width, int height) {
    auto ok = [](int side) {
        return side >= MinPictureSide && side <= MaxPictureSide && side % 8 == 0;
    };
    return ok(width) && ok(height);
}

bool TSpectrumPicture::NewPicture(int width, int height) {
    if (!IsValidPictureSize(width, height))
        return false;
    Pixels.Resize(width, height, true);
    Attributes.assign(static_cast<size_t>(width / 8) * (height / 8), DefaultAttribute);
    return true;
}

uint8_t TSpectrumPicture::AttributeAt(int cx, int cy) const {
    const long index = static_cast<long>(cy) * Columns() + cx;
    if (index < 0 || index >= static_cast<long>(Attributes.size()))
        return 0;
    return Attributes[static_cast<size_t>(index)];
}

void TSpectrumPicture::SetAttributeAt(int cx, int cy, uint8_t a) {
    if (cx >= 0 && cy >= 0 && cx < Columns() && cy < Rows())
        Attributes[static_cast<size_t>(cy) * Columns() + cx] = a;
}

bool EncodeScreen6912(const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                      std::array<uint8_t, ScreenImageSize>& out) {
    if (pixels.Width() != ScreenWidth || pixels.Height() != ScreenHeight ||
        attributes.size() != 768)
        return false;
    for (int y = 0; y < ScreenHeight; ++y) {
        const uint8_t* row = pixels.Row(y);
        for (int c = 0; c < 32; ++c)
            out[ScreenRowOffset(y) + c] = static_cast<uint8_t>(~row[c]);
    }
    std::copy(attributes.begin(), attributes.end(), out.begin() + 6144);
    return true;
}

bool DecodeScreen6912(std::span<const uint8_t> image, TSpectrumPicture& picture) {
    if (image.size() != ScreenImageSize)
        return false;
    picture.NewPicture(ScreenWidth, ScreenHeight);
    for (int y = 0; y < ScreenHeight; ++y) {
        uint8_t* row = picture.Pixels.Row(y);
        for (int c = 0; c < 32; ++c)
            row[c] = static_cast<uint8_t>(~image[ScreenRowOffset(y) + c]);
    }
    std::copy(image.begin() + 6144, image.end(), picture.Attributes.begin());
    return true;
}

} // namespace tessera
