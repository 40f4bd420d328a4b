#include "pictures/screen_file.h"

namespace tessera {

bool ReadScreenFile(std::span<const uint8_t> bytes, TSpectrumPicture& picture,
                    std::string& message) {
    if (bytes.size() != ScreenImageSize) {
        message = "illegal SCR file format (wrong file size)";
        return false;
    }
    TSpectrumPicture decoded;
    if (!DecodeScreen6912(bytes, decoded)) {
        message = "Loading error";
        return false;
    }
    picture = std::move(decoded);
    return true;
}

bool WriteScreenFile(const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                     std::vector<uint8_t>& out, std::string& message) {
    std::array<uint8_t, ScreenImageSize> image{};
    if (!EncodeScreen6912(pixels, attributes, image)) {
        message = "Only a picture/selection with 256x192 pixels can be saved as SCR file!";
        return false;
    }
    out.assign(image.begin(), image.end());
    return true;
}

} // namespace tessera
