#include "model/picture.h"

#include <algorithm>
#include <bit>

namespace tessera {

bool IsValidPictureSize(int width, int height) {
    auto ok = [](int side) {
        return side >= MinPictureSide && side <= MaxPictureSide && side % 8 == 0;
    };
    return ok(width) && ok(height);
}

bool TSpectrumPicture::NewPicture(int width, int height, const TScreenMode& mode) {
    if (!IsValidPictureSize(width, height))
        return false;
    Mode = mode;
    Palette = DefaultUlaPlusPalette();
    Pixels.Resize(width, height, true);
    Attributes.assign(static_cast<size_t>(width / 8) * (height / CellHeight()), DefaultAttribute);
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

namespace tessera {

namespace {

// The attribute a merged cell keeps: the ink most ink pixels showed (with its bright and
// flash) and the paper most paper pixels showed.
uint8_t MergedAttribute(const TSpectrumPicture& picture, int cx, int firstRow, int rows) {
    std::array<int, 256> inkPixels{}, paperPixels{};
    for (int r = 0; r < rows; ++r) {
        const int cy = firstRow + r;
        const uint8_t a = picture.AttributeAt(cx, cy);
        int paper = 0;
        for (int y = cy * picture.CellHeight(); y < (cy + 1) * picture.CellHeight(); ++y)
            paper += std::popcount(picture.Pixels.Row(y)[cx]);
        const int ink = 8 * picture.CellHeight() - paper;
        // Weight at least one, so a cell of one colour still casts its vote.
        inkPixels[a] += ink + 1;
        paperPixels[a] += paper + 1;
    }
    std::array<int, 8> paperVotes{};
    int bestInk = -1;
    uint8_t inkSource = picture.AttributeAt(cx, firstRow);
    std::array<int, 16> inkVotes{};
    for (int a = 0; a < 256; ++a) {
        if (!inkPixels[a])
            continue;
        inkVotes[(a & 7) | ((a >> 3) & 8)] += inkPixels[a];
        paperVotes[PaperOf(static_cast<uint8_t>(a))] += paperPixels[a];
    }
    for (int r = 0; r < rows; ++r) {
        const uint8_t a = picture.AttributeAt(cx, firstRow + r);
        const int votes = inkVotes[(a & 7) | ((a >> 3) & 8)];
        if (votes > bestInk) {
            bestInk = votes;
            inkSource = a;
        }
    }
    const auto paper = std::max_element(paperVotes.begin(), paperVotes.end()) - paperVotes.begin();
    return static_cast<uint8_t>((inkSource & 0xC7) | (paper << 3));
}

} // namespace

void ChangeCellHeight(TSpectrumPicture& picture, TCellHeight height) {
    const int oldLines = picture.CellHeight(), newLines = CellLines(height);
    if (oldLines == newLines)
        return;
    const int columns = picture.Columns(), newRows = picture.Height() / newLines;
    std::vector<uint8_t> attributes(static_cast<size_t>(columns) * newRows);
    for (int cy = 0; cy < newRows; ++cy)
        for (int cx = 0; cx < columns; ++cx)
            attributes[static_cast<size_t>(cy) * columns + cx] =
                newLines < oldLines
                    ? picture.AttributeAt(cx, cy * newLines / oldLines)
                    : MergedAttribute(picture, cx, cy * newLines / oldLines, newLines / oldLines);
    picture.Attributes = std::move(attributes);
    picture.Mode.cellHeight = height;
}

} // namespace tessera
