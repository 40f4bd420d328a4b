#include "pictures/code_layout.h"

#include "model/picture.h"

namespace tessera {

namespace {

// One byte of the layer: its column (in bytes) and pixel row.
struct TByteSpot {
    int column;
    int row;
};

// The column of the i-th byte of a row of count, running backwards on odd rows in a zigzag.
int ZigzagColumn(int i, int count, int rowIndex, bool zigzag) {
    return zigzag && rowIndex % 2 == 1 ? count - 1 - i : i;
}

// Every pixel byte in output order; in cell order each group of 8 is one cell.
std::vector<TByteSpot> PixelOrder(int columns, int rows, int lines, TCodeByteOrder order,
                                  bool zigzag) {
    std::vector<TByteSpot> spots;
    spots.reserve(static_cast<size_t>(columns) * rows);
    switch (order) {
    case TCodeByteOrder::Screen:
        // Thirds of 64 rows; in each, the first line of every character row, then the second...
        for (int offset = 0; offset < ScreenHeight; ++offset) {
            const int row = (offset / 64) * 64 + (offset % 8) * 8 + (offset / 8) % 8;
            for (int c = 0; c < columns; ++c)
                spots.push_back({c, row});
        }
        break;
    case TCodeByteOrder::Linear:
        for (int row = 0; row < rows; ++row)
            for (int i = 0; i < columns; ++i)
                spots.push_back({ZigzagColumn(i, columns, row, zigzag), row});
        break;
    case TCodeByteOrder::Cells:
        for (int cellRow = 0; cellRow < rows / lines; ++cellRow)
            for (int i = 0; i < columns; ++i)
                for (int line = 0; line < lines; ++line)
                    spots.push_back(
                        {ZigzagColumn(i, columns, cellRow, zigzag), cellRow * lines + line});
        break;
    }
    return spots;
}

} // namespace

size_t CodeDataSize(const TCodeExportOptions& options, int width, int height, int cellLines) {
    const size_t pixelBytes = static_cast<size_t>(width / 8) * height;
    const size_t cells = pixelBytes / static_cast<size_t>(cellLines);
    const bool attributesWith = options.attributes == TCodeAttributes::After ||
                                options.attributes == TCodeAttributes::Interleaved;
    return pixelBytes * (options.mask == TCodeMask::None ? 1 : 2) + (attributesWith ? cells : 0);
}

TCodeBytes LayoutCodeBytes(const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                           int cellLines, const TCodeExportOptions& options) {
    const int columns = pixels.Width() / 8;
    const std::vector<TByteSpot> spots =
        PixelOrder(columns, pixels.Height(), cellLines,
                   EffectiveByteOrder(options, pixels.Width(), pixels.Height()), options.zigzag);
    const bool maskInterleaved = options.mask == TCodeMask::Interleaved;
    const bool attributesInterleaved = options.attributes == TCodeAttributes::Interleaved;
    TCodeBytes result;
    std::vector<uint8_t>& data = result.data;
    data.reserve(CodeDataSize(options, pixels.Width(), pixels.Height(), cellLines));
    for (size_t i = 0; i < spots.size(); ++i) {
        const uint8_t layer = pixels.Row(spots[i].row)[spots[i].column];
        if (maskInterleaved)
            data.push_back(layer);
        data.push_back(static_cast<uint8_t>(~layer));
        if (attributesInterleaved && i % cellLines == static_cast<size_t>(cellLines - 1))
            data.push_back(attributes[static_cast<size_t>(spots[i].row / cellLines) * columns +
                                      spots[i].column]);
    }
    if (options.mask == TCodeMask::After)
        for (const TByteSpot& spot : spots)
            data.push_back(pixels.Row(spot.row)[spot.column]);
    if (options.attributes == TCodeAttributes::After)
        data.insert(data.end(), attributes.begin(), attributes.end());
    if (options.attributes == TCodeAttributes::Separate)
        result.attributes.assign(attributes.begin(), attributes.end());
    return result;
}

} // namespace tessera
