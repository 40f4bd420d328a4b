#include "pictures/character_set_file.h"

namespace tessera {

namespace {
// Offset in the file of the byte shown at pixel row y, byte column c of the picture.
size_t CharacterByteOffset(int y, int c) {
    return static_cast<size_t>(8 * ((y / 8) * 16 + c) + y % 8);
}
} // namespace

bool ReadCharacterSetFile(std::span<const uint8_t> bytes, TSpectrumPicture& picture,
                          std::string& message) {
    if (bytes.size() != CharacterSetFileSize) {
        message = "illegal character file format (wrong file size)";
        return false;
    }
    TSpectrumPicture decoded;
    decoded.NewPicture(CharacterSetSide, CharacterSetSide);
    for (int y = 0; y < CharacterSetSide; ++y)
        for (int c = 0; c < CharacterSetSide / 8; ++c)
            decoded.Pixels.Row(y)[c] = static_cast<uint8_t>(~bytes[CharacterByteOffset(y, c)]);
    picture = std::move(decoded);
    return true;
}

bool WriteCharacterSetFile(const TMonoBitmap& pixels, std::vector<uint8_t>& out,
                           std::string& message) {
    if (pixels.Width() != CharacterSetSide || pixels.Height() != CharacterSetSide) {
        message = "Only a picture/selection with 128x128 pixels can be saved as a character file!";
        return false;
    }
    out.assign(CharacterSetFileSize, 0);
    for (int y = 0; y < CharacterSetSide; ++y)
        for (int c = 0; c < CharacterSetSide / 8; ++c)
            out[CharacterByteOffset(y, c)] = static_cast<uint8_t>(~pixels.Row(y)[c]);
    return true;
}

} // namespace tessera
