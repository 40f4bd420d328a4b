// The display palette: the sixteen RGB colours with which the standard Spectrum colours are
// shown (index = bright x 8 + colour). The one in use is chosen once for the whole program and
// read by the view, bitmap export, thumbnails and the colour matching of imports.
#pragma once
#include "common/colour_image.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessera {

using TDisplayColours = std::array<uint32_t, 16>;

struct TDisplayPalettePreset {
    // The name the command line and the settings use.
    std::string_view name;
    // The menu's caption.
    std::string_view caption;
    TDisplayColours colours;
};

namespace detail {
constexpr TDisplayColours EvenLevels(int normal, int bright) {
    TDisplayColours c{};
    for (int i = 0; i < 16; ++i) {
        const int level = i < 8 ? normal : bright;
        // Colour numbers are GRB: bit 0 blue, bit 1 red, bit 2 green.
        c[i] = Rgb(i & 2 ? level : 0, i & 4 ? level : 0, i & 1 ? level : 0);
    }
    return c;
}
// 0.299 R + 0.587 G + 0.114 B, rounded.
constexpr TDisplayColours Luma(const TDisplayColours& colours) {
    TDisplayColours c{};
    for (int i = 0; i < 16; ++i) {
        const uint32_t v = colours[i];
        const int y = (299 * RedOf(v) + 587 * GreenOf(v) + 114 * BlueOf(v) + 500) / 1000;
        c[i] = Rgb(y, y, y);
    }
    return c;
}
} // namespace detail

inline constexpr std::array<TDisplayPalettePreset, 4> DisplayPalettePresets = {{
    // The colours Tessera has always shown.
    {"tessera",
     "&Tessera",
     {Rgb(0x00, 0x00, 0x00), Rgb(0x00, 0x00, 0xA0), Rgb(0xDC, 0x00, 0x00), Rgb(0xE4, 0x00, 0xB4),
      Rgb(0x00, 0xD4, 0x00), Rgb(0x00, 0xD4, 0xD4), Rgb(0xD0, 0xD0, 0x00), Rgb(0xC8, 0xC8, 0xC8),
      Rgb(0x00, 0x00, 0x00), Rgb(0x00, 0x00, 0xAC), Rgb(0xF0, 0x00, 0x00), Rgb(0xFC, 0x00, 0xDC),
      Rgb(0x00, 0xF0, 0x00), Rgb(0x00, 0xFC, 0xFC), Rgb(0xFC, 0xFC, 0x00), Rgb(0xFC, 0xFC, 0xFC)}},
    // Normal colours at 0xD7, bright at 0xFF: the table of the Wikipedia article "ZX Spectrum
    // graphic modes" (section "Colour palette"), which many emulators default to.
    {"saturated", "&Saturated (D7 / FF)", detail::EvenLevels(0xD7, 0xFF)},
    // Normal colours at 0xC0, bright at 0xFF: the default colours of the Fuse emulator (its
    // display code's RGB table, published with its source).
    {"fuse", "F&use (C0 / FF)", detail::EvenLevels(0xC0, 0xFF)},
    // A black-and-white television: the saturated colours' luma with the Rec. 601 weights, so
    // the colour numbers climb from black to white.
    {"grey", "&Black and white TV", detail::Luma(detail::EvenLevels(0xD7, 0xFF))},
}};

inline constexpr const TDisplayColours& DefaultDisplayColours = DisplayPalettePresets[0].colours;

// The preset of that name (exact, lower case), or nothing.
const TDisplayPalettePreset* FindDisplayPalettePreset(std::string_view name);

// A palette file: 16 lines of RRGGBB in hexadecimal (the 8 normal colours, then the 8 bright
// ones, in the order black, blue, red, magenta, green, cyan, yellow, white). Blank lines, a
// leading '#' on a value and lines starting with ';' are allowed; anything else is refused with
// the line it was found on.
std::optional<TDisplayColours> ParseDisplayPaletteText(std::string_view text, std::string& error);
std::string DisplayPaletteText(const TDisplayColours& colours);
// A preset's name or a palette file's path. error says why neither was found.
std::optional<TDisplayColours> ResolveDisplayPalette(const std::string& nameOrFile,
                                                     std::string& error);

// The palette in use. Reading is safe from any thread; the user interface sets it.
uint32_t ActiveDisplayColour(int index);
TDisplayColours ActiveDisplayPalette();
void SetActiveDisplayPalette(const TDisplayColours& colours);
// Changes each time the palette in use does: tables built from it are rebuilt when it moves.
unsigned DisplayPaletteGeneration();

} // namespace tessera
