// GIF through giflib with the sixteen display colours as its palette: exported pictures hold
// only those, so no colour reduction is needed.
#include "model/display_palette.h"
#include "pictures/image_encode.h"
#include "pictures/import_cell.h"

#include <gif_lib.h>

namespace tessera {

namespace {

int WriteGifBytes(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

bool WriteGif(GifFileType* gif, const TColourImage& image) {
    // The display palette in use: the picture was rendered in it.
    const TDisplayColours palette = ActiveDisplayPalette();
    GifColorType colours[16];
    for (int i = 0; i < 16; ++i)
        colours[i] = {static_cast<GifByteType>(RedOf(palette[i])),
                      static_cast<GifByteType>(GreenOf(palette[i])),
                      static_cast<GifByteType>(BlueOf(palette[i]))};
    ColorMapObject* map = GifMakeMapObject(16, colours);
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
    int code = 0;
    GifFileType* gif = EGifOpen(&out, WriteGifBytes, &code);
    if (!gif) {
        error = "GIF encoding failed";
        return false;
    }
    const bool written = WriteGif(gif, image);
    const bool closed = EGifCloseFile(gif, &code) != GIF_ERROR;
    if (!written || !closed) {
        const char* text = GifErrorString(code);
        error = std::string("GIF encoding failed (") + (text ? text : "unknown error") + ")";
        return false;
    }
    return true;
}

} // namespace tessera
