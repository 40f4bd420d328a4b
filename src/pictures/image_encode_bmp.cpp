#include "common/byte_reader.h"
#include "pictures/image_encode.h"

namespace tessera {

bool EncodeBmp(const TColourImage& image, std::vector<uint8_t>& out, std::string& error) {
    const uint32_t stride = (static_cast<uint32_t>(image.Width()) * 3 + 3) & ~3u;
    const uint64_t pixelBytes = uint64_t(stride) * image.Height();
    if (image.Empty() || pixelBytes > 0x7FFFFFFF - 54) {
        error = "the picture cannot be stored as a bitmap";
        return false;
    }
    out.clear();
    out.reserve(54 + pixelBytes);
    PutU16(out, 0x4D42);
    PutU32(out, static_cast<uint32_t>(54 + pixelBytes));
    PutU32(out, 0);
    PutU32(out, 54);
    PutU32(out, 40);
    PutU32(out, static_cast<uint32_t>(image.Width()));
    PutU32(out, static_cast<uint32_t>(image.Height()));
    PutU16(out, 1);
    PutU16(out, 24);
    PutU32(out, 0);
    PutU32(out, static_cast<uint32_t>(pixelBytes));
    PutU32(out, 2835); // 72 dots per inch
    PutU32(out, 2835);
    PutU32(out, 0);
    PutU32(out, 0);
    for (int y = image.Height() - 1; y >= 0; --y) {
        const uint32_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            PutU8(out, BlueOf(row[x]));
            PutU8(out, GreenOf(row[x]));
            PutU8(out, RedOf(row[x]));
        }
        out.resize(out.size() + (stride - image.Width() * 3), 0);
    }
    return true;
}

} // namespace tessera
