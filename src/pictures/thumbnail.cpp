#include "pictures/thumbnail.h"

#include "model/cell_colours.h"

#include "model/palette.h"
#include "model/render.h"

#include <algorithm>
#include <array>

namespace tessera {

namespace {

// Colour sums of the picture pixels that fall on one thumbnail pixel.
struct TColourSum {
    uint64_t r = 0, g = 0, b = 0, count = 0;

    void Add(uint32_t colour) {
        r += (colour >> 16) & 0xFF;
        g += (colour >> 8) & 0xFF;
        b += colour & 0xFF;
        ++count;
    }
    uint32_t Average() const {
        const auto mean = [this](uint64_t sum) {
            return static_cast<int>((sum + count / 2) / count);
        };
        return Rgb(mean(r), mean(g), mean(b));
    }
};

// The thumbnail position of each of size picture positions when size shrinks to target.
std::vector<int> TargetPositions(int size, int target) {
    std::vector<int> positions(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i)
        positions[static_cast<size_t>(i)] = static_cast<int>(int64_t(i) * target / size);
    return positions;
}

void ShrinkPlain(const TSpectrumPicture& picture, TThumbnailSize fit, TColourImage& thumbnail) {
    const std::vector<int> tx = TargetPositions(picture.Width(), fit.width);
    const std::vector<int> ty = TargetPositions(picture.Height(), fit.height);
    std::vector<TColourSum> sums(static_cast<size_t>(fit.width) * fit.height);
    for (int y = 0; y < picture.Height(); ++y) {
        const uint8_t* row = picture.Pixels.Row(y);
        TColourSum* line =
            sums.data() + static_cast<size_t>(ty[static_cast<size_t>(y)]) * fit.width;
        for (int cx = 0; cx < picture.Columns(); ++cx) {
            const TCellColours c = CellColours(picture.AttributeAt(cx, picture.AttributeRowOf(y)),
                                               picture.Mode, picture.Palette);
            // Index 0 an ink pixel, 1 a paper pixel, as the layer's bit says.
            const std::array<uint32_t, 2> colours = {c.ink, c.paper};
            for (int bit = 0; bit < 8; ++bit) {
                const int x = cx * 8 + bit;
                line[tx[static_cast<size_t>(x)]].Add(colours[(row[cx] >> (7 - bit)) & 1]);
            }
        }
    }
    thumbnail.Resize(fit.width, fit.height);
    for (size_t i = 0; i < sums.size(); ++i)
        thumbnail.Data()[i] = sums[i].Average();
}

} // namespace

TThumbnailSize ThumbnailSize(int width, int height, int size) {
    if (width >= height)
        return {size, std::max(1, static_cast<int>(int64_t(height) * size / width))};
    return {std::max(1, static_cast<int>(int64_t(width) * size / height)), size};
}

void RenderThumbnail(const TSpectrumPicture& picture, int size, TColourImage& thumbnail) {
    const TThumbnailSize fit = ThumbnailSize(picture.Width(), picture.Height(), size);
    if (fit.width >= picture.Width() || fit.height >= picture.Height())
        RenderPlainStretched(picture, fit.width, fit.height, thumbnail);
    else
        ShrinkPlain(picture, fit, thumbnail);
}

} // namespace tessera
