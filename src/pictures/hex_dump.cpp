#include "pictures/hex_dump.h"

namespace tessera {

std::string WriteHexDump(const TMonoBitmap& pixels) {
    static const char digits[] = "0123456789ABCDEF";
    const int bytesPerRow = pixels.Width() / 8;
    std::string text;
    if (bytesPerRow == 0)
        return text;
    text.reserve(static_cast<size_t>(pixels.Height()) * (bytesPerRow * 3 + 1));
    for (int y = 0; y < pixels.Height(); ++y) {
        if (y > 0)
            text += "\r\n";
        for (int c = 0; c < bytesPerRow; ++c) {
            const uint8_t b = static_cast<uint8_t>(~pixels.Row(y)[c]);
            if (c > 0)
                text += ' ';
            text += digits[b >> 4];
            text += digits[b & 15];
        }
    }
    return text;
}

} // namespace tessera
