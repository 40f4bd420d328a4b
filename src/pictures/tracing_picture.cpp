#include "pictures/tracing_picture.h"

#include "pictures/image_decode.h"

#include <algorithm>
#include <utility>

namespace tessera {

namespace {

uint32_t Mix(uint32_t below, uint32_t above, int percent) {
    const auto channel = [percent](int b, int a) { return b + (a - b) * percent / 100; };
    return Rgb(channel(RedOf(below), RedOf(above)), channel(GreenOf(below), GreenOf(above)),
               channel(BlueOf(below), BlueOf(above)));
}

} // namespace

bool TTracingPicture::Load(const std::string& fileName, std::string& error) {
    TColourImage image;
    if (!LoadImageFile(fileName, image, error))
        return false;
    SetImage(std::move(image), fileName);
    return true;
}

void TTracingPicture::SetImage(TColourImage image, const std::string& fileName) {
    image_ = std::move(image);
    fileName_ = fileName;
}

void TTracingPicture::Clear() {
    image_ = {};
    fileName_.clear();
}

void TTracingPicture::SetOptions(const TTracingOptions& options) {
    options_ = options;
    options_.opacity = std::clamp(options.opacity, 0, MaxTracingOpacity);
}

std::vector<int> TTracingPicture::ImagePositions(int first, int count, int zoom, int pictureExtent,
                                                 int imageExtent, int offset) const {
    const bool fit = options_.scale == TTracingScale::FitPicture;
    // Stretched, the image covers the picture's extent; at its own size, its own.
    const int coveredExtent = fit ? pictureExtent : imageExtent;
    std::vector<int> positions(static_cast<size_t>(std::max(count, 0)), -1);
    for (int i = 0; i < count; ++i) {
        const int picturePosition = (first + i) / zoom;
        const int covered = picturePosition - offset;
        if (picturePosition >= pictureExtent || covered < 0 || covered >= coveredExtent)
            continue;
        positions[i] = fit ? int(int64_t(covered) * imageExtent / pictureExtent) : covered;
    }
    return positions;
}

void TTracingPicture::Blend(TColourImage& region, int zoom, int x, int y,
                            const TMonoBitmap& pixels) const {
    if (!Visible() || pixels.Empty() || options_.opacity == 0)
        return;
    zoom = std::max(zoom, 1);
    const std::vector<int> columns =
        ImagePositions(x, region.Width(), zoom, pixels.Width(), image_.Width(), options_.offset.x);
    const std::vector<int> rows = ImagePositions(y, region.Height(), zoom, pixels.Height(),
                                                 image_.Height(), options_.offset.y);
    const bool under = options_.placement == TTracingPlacement::Under;
    for (int j = 0; j < region.Height(); ++j) {
        if (rows[j] < 0)
            continue;
        const uint32_t* source = image_.Row(rows[j]);
        uint32_t* target = region.Row(j);
        const int pictureY = (y + j) / zoom;
        for (int i = 0; i < region.Width(); ++i) {
            if (columns[i] < 0 || (under && pixels.IsInk((x + i) / zoom, pictureY)))
                continue;
            target[i] = Mix(target[i], source[columns[i]], options_.opacity);
        }
    }
}

} // namespace tessera
