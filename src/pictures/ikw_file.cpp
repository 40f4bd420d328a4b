#include "pictures/ikw_file.h"

#include "common/byte_reader.h"

namespace tessera {

namespace {
constexpr uint8_t CellMarker = 0x1D;
constexpr uint8_t HeaderEnd = 0x1A;
} // namespace

std::vector<uint8_t> WriteIkwFile(const TMonoBitmap& pixels, std::span<const uint8_t> attributes) {
    static_assert(sizeof(IkwHeaderText) - 1 == 57);
    const int columns = pixels.Width() / 8;
    const int rows = pixels.Height() / 8;
    std::vector<uint8_t> out;
    PutText(out, IkwHeaderText);
    PutU8(out, HeaderEnd);
    PutU16(out, static_cast<unsigned>(rows));
    for (int cy = 0; cy < rows; ++cy) {
        PutU16(out, static_cast<unsigned>(10 * columns));
        for (int cx = 0; cx < columns; ++cx) {
            PutU8(out, CellMarker);
            for (int k = 0; k < 8; ++k)
                PutU8(out, static_cast<uint8_t>(~pixels.Row(8 * cy + k)[cx]));
            const size_t index = static_cast<size_t>(cy) * columns + cx;
            PutU8(out, index < attributes.size() ? attributes[index] : 0);
        }
    }
    return out;
}

} // namespace tessera
