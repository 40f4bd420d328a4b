// What the still and the animated GIF writers share: giflib writing into a byte vector, the
// display colours as the first sixteen palette entries, and giflib's failures as messages.
#pragma once
#include <gif_lib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

constexpr int GifDisplayColours = 16;

// Opens an encoder that appends to out; nullptr (error set) when giflib cannot.
GifFileType* OpenGifInto(std::vector<uint8_t>& out, std::string& error);
// Closes the encoder; false (error set) when closing failed or written is false.
bool CloseGif(GifFileType* gif, bool written, std::string& error);
// A colour map of size entries (a power of two, at least 16): the display colours first,
// black after them. nullptr when giflib cannot allocate it.
ColorMapObject* MakeDisplayColourMap(int size);

} // namespace tessera
