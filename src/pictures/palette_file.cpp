#include "pictures/palette_file.h"

#include "common/file_io.h"
#include "pictures/picture_formats.h"

#include <algorithm>
#include <vector>

namespace tessera {

bool ReadPaletteFile(std::span<const uint8_t> bytes, TUlaPlusPalette& palette,
                     std::string& message) {
    if (bytes.size() != UlaPlusEntries) {
        message = "illegal PAL file format (a ULAplus palette has 64 bytes)";
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), palette.begin());
    return true;
}

bool LoadPaletteFile(const std::string& fileName, TUlaPlusPalette& palette, std::string& message) {
    std::vector<uint8_t> bytes;
    std::string reason;
    // A longer file is refused before anything of it is read.
    if (!ReadWholeFile(fileName, bytes, reason, UlaPlusEntries)) {
        message = CannotOpenMessage(fileName, reason);
        return false;
    }
    return ReadPaletteFile(bytes, palette, message);
}

bool SavePaletteFile(const std::string& fileName, const TUlaPlusPalette& palette,
                     std::string& message) {
    return WriteEncoded(fileName, palette, message);
}

} // namespace tessera
