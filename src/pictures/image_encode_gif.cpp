// GIF through giflib with the sixteen display colours as its palette: exported pictures hold
// only those, so no colour reduction is needed.
#include "pictures/gif_output.h"
#include "pictures/image_encode.h"
#include "pictures/import_cell.h"

namespace tessera {

namespace {

bool WriteGif(GifFileType* gif, const TColourImage& image) {
    ColorMapObject* map = MakeDisplayColourMap(GifDisplayColours);
    if (!map)
        return false;
    const bool described =
        EGifPutScreenDesc(gif, image.Width(), image.Height(), 4, 0, map) != GIF_ERROR &&
        EGifPutImageDesc(gif, 0, 0, image.Width(), image.Height(), false, nullptr) != GIF_ERROR;
    GifFreeMapObject(map);
    if (!described)
        return false;
    std::vector<GifPixelType> line(static_cast<size_t>(image.Width()));
    uint32_t lastColour = image.At(0, 0);
    int lastIndex = NearestPaletteIndex(lastColour);
    for (int y = 0; y < image.Height(); ++y) {
        const uint32_t* row = image.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            if (row[x] != lastColour) {
                lastColour = row[x];
                lastIndex = NearestPaletteIndex(lastColour);
            }
            line[x] = static_cast<GifPixelType>(lastIndex);
        }
        if (EGifPutLine(gif, line.data(), image.Width()) == GIF_ERROR)
            return false;
    }
    return true;
}

} // namespace

bool EncodeGif(const TColourImage& image, std::vector<uint8_t>& out, std::string& error) {
    if (image.Empty() || image.Width() > 0xFFFF || image.Height() > 0xFFFF) {
        error = "the picture cannot be stored as GIF";
        return false;
    }
    out.clear();
    GifFileType* gif = OpenGifInto(out, error);
    if (!gif)
        return false;
    const bool written = WriteGif(gif, image);
    return CloseGif(gif, written, error);
}

} // namespace tessera
