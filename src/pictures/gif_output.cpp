#include "pictures/gif_output.h"

#include "model/palette.h"

namespace tessera {

namespace {
int AppendGifBytes(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}
} // namespace

GifFileType* OpenGifInto(std::vector<uint8_t>& out, std::string& error) {
    int code = 0;
    GifFileType* gif = EGifOpen(&out, AppendGifBytes, &code);
    if (!gif)
        error = "GIF encoding failed";
    return gif;
}

bool CloseGif(GifFileType* gif, bool written, std::string& error) {
    int code = 0;
    const bool closed = EGifCloseFile(gif, &code) != GIF_ERROR;
    if (written && closed)
        return true;
    const char* text = GifErrorString(code);
    error = std::string("GIF encoding failed (") + (text ? text : "unknown error") + ")";
    return false;
}

ColorMapObject* MakeDisplayColourMap(int size) {
    // The display palette in use: the pictures were rendered in it.
    const TDisplayColours palette = ActiveDisplayPalette();
    std::vector<GifColorType> colours(static_cast<size_t>(size), GifColorType{0, 0, 0});
    for (int i = 0; i < GifDisplayColours && i < size; ++i)
        colours[static_cast<size_t>(i)] = {static_cast<GifByteType>(RedOf(palette[i])),
                                           static_cast<GifByteType>(GreenOf(palette[i])),
                                           static_cast<GifByteType>(BlueOf(palette[i]))};
    return GifMakeMapObject(size, colours.data());
}

} // namespace tessera
