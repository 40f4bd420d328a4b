#include "pictures/snapshot_screen_file.h"

#include "model/picture.h"
#include "spectrum/snapshot_screen.h"

#include <array>

namespace tessera {

bool SavePictureIntoSnapshot(const std::string& fileName, const TMonoBitmap& pixels,
                             std::span<const uint8_t> attributes, std::string& message) {
    std::array<uint8_t, ScreenImageSize> image{};
    std::string reason = "the picture is not a 256x192 screen";
    if (EncodeScreen6912(pixels, attributes, image) &&
        SaveScreenIntoSnapshot(fileName, image, reason))
        return true;
    message = "Cannot save the screen into " + fileName + ": " + reason + ".";
    return false;
}

} // namespace tessera
