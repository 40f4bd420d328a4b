// Build tool: draws the program's icon, a mosaic of Spectrum-coloured tiles on a dark square,
// as a PNG of SIZE x SIZE pixels for the hicolor icon theme. The same design is kept
// as desktop/tessera-icon.svg for the scalable size.
// Usage: tessera_icon_maker SIZE OUTPUT.png
#include "common/file_io.h"
#include "model/palette.h"
#include "pictures/image_encode.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <string>

namespace {

using tessera::TColourImage;

constexpr int Grid = 4;
// Bright colour indexes of the tiles, row by row: a loading-screen band across a picture.
constexpr std::array<int, Grid* Grid> TileColours = {2, 6, 4, 5, 6, 4, 5, 1,
                                                     4, 5, 1, 3, 5, 1, 3, 2};
constexpr uint32_t Background = tessera::Rgb(0x20, 0x20, 0x28);

TColourImage DrawIcon(int size) {
    TColourImage icon(size, size, Background);
    const int margin = size / 8;
    const int gap = std::max(1, size / 32);
    const int cell = (size - 2 * margin) / Grid;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int gx = (x - margin) / cell;
            const int gy = (y - margin) / cell;
            const bool inGrid = x >= margin && y >= margin && gx < Grid && gy < Grid;
            if (inGrid && (x - margin) % cell < cell - gap && (y - margin) % cell < cell - gap)
                icon.Set(x, y, tessera::PaletteColour(1, TileColours[gy * Grid + gx]));
        }
    return icon;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tessera_icon_maker SIZE OUTPUT.png\n";
        return 2;
    }
    const int size = std::stoi(argv[1]);
    if (size < 16 || size > 1024) {
        std::cerr << "tessera_icon_maker: SIZE must be 16..1024\n";
        return 2;
    }
    std::vector<uint8_t> png;
    std::string error;
    if (!tessera::EncodePng(DrawIcon(size), png, error) ||
        !tessera::WriteFileSafely(argv[2], png, error)) {
        std::cerr << "tessera_icon_maker: " << argv[2] << ": " << error << "\n";
        return 1;
    }
    return 0;
}
