#include "pictures/tape_screen_file.h"

#include "model/picture.h"
#include "spectrum/tape_block.h"

namespace tessera {

bool CheckTapeScreenSize(const TMonoBitmap& pixels, TTapeFileKind kind, std::string& message) {
    if (pixels.Width() == ScreenWidth && pixels.Height() == ScreenHeight)
        return true;
    message = std::string("Only a picture/selection with 256x192 pixels can be saved as ") +
              (kind == TTapeFileKind::Tap ? "TAP" : "TZX") + " file!";
    return false;
}

bool WriteTapeScreenFile(const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                         const std::string& name, TTapeLoader loader, TTapeFileKind kind,
                         std::vector<uint8_t>& out, std::string& message) {
    std::array<uint8_t, ScreenImageSize> image{};
    if (!CheckTapeScreenSize(pixels, kind, message) || !EncodeScreen6912(pixels, attributes, image))
        return false;
    out.clear();
    return kind == TTapeFileKind::Tap ? WriteScreenTap(out, name, image, loader)
                                      : WriteScreenTzx(out, name, image, loader);
}

} // namespace tessera
