#include "pictures/tes_file.h"

#include "pictures/tes_text.h"

namespace tessera {

namespace {

std::string OverflowMessage(TTesOverflow overflow) {
    switch (overflow) {
    case TTesOverflow::TooManyLines:
        return "The TES image has more than " + std::to_string(MaxPictureSide) + " lines!";
    case TTesOverflow::TooWide:
        return "The TES image has lines of more than " + std::to_string(MaxPictureSide) +
               " pixels!";
    case TTesOverflow::None:
        break;
    }
    return "Illegal TES file content!";
}

} // namespace

bool ReadTesFile(std::span<const uint8_t> bytes, TSpectrumPicture& picture, std::string& message) {
    TTesContent content;
    if (!ReadTesText({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, content)) {
        message = OverflowMessage(content.overflow);
        return false;
    }
    const TTesMargins& m = content.margins;
    if (content.pixelsOnly || m.left != 0 || m.right != 0 || m.top != 0 || m.bottom != 0) {
        message = "Transparent TES images are not allowed!";
        return false;
    }
    TSpectrumPicture decoded;
    // Whole cells are guaranteed here; a side past 8192 is refused like any other bad content.
    if (!decoded.NewPicture(content.pixels.Width(), content.pixels.Height())) {
        message = "Illegal TES file content!";
        return false;
    }
    decoded.Pixels = std::move(content.pixels);
    decoded.Attributes = std::move(content.attributes);
    picture = std::move(decoded);
    return true;
}

} // namespace tessera
