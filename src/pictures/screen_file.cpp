#include "pictures/screen_file.h"

#include "pictures/mode_screen_files.h"

#include <optional>

namespace tessera {

namespace {

std::optional<TModeScreenLayout> LayoutOfSize(size_t size) {
    for (TModeScreenLayout layout : {TModeScreenLayout::UlaPlus, TModeScreenLayout::TimexHiColour,
                                     TModeScreenLayout::TimexHiRes})
        if (ModeScreenSize(layout) == size)
            return layout;
    return std::nullopt;
}

std::optional<TModeScreenLayout> LayoutOfMode(const TScreenMode& mode) {
    switch (mode.colours) {
    case TColourModel::UlaPlus:
        return TModeScreenLayout::UlaPlus;
    case TColourModel::TimexHiRes:
        return TModeScreenLayout::TimexHiRes;
    case TColourModel::Standard:
        break;
    }
    if (mode.cellHeight == TCellHeight::Eight)
        return std::nullopt;
    return TModeScreenLayout::TimexHiColour;
}

} // namespace

bool ReadScreenFile(std::span<const uint8_t> bytes, TSpectrumPicture& picture,
                    std::string& message) {
    if (const auto layout = LayoutOfSize(bytes.size()))
        return ReadModeScreen(*layout, bytes, picture, message);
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

bool WriteScreenFile(const TSpectrumPicture& picture, std::vector<uint8_t>& out,
                     std::string& message) {
    if (const auto layout = LayoutOfMode(picture.Mode))
        return WriteModeScreen(*layout, picture, out, message);
    std::array<uint8_t, ScreenImageSize> image{};
    if (!EncodeScreen6912(picture.Pixels, picture.Attributes, image)) {
        message = "Only a picture/selection with 256x192 pixels can be saved as SCR file!";
        return false;
    }
    out.assign(image.begin(), image.end());
    return true;
}

} // namespace tessera
