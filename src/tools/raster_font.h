// Spectrum-style raster fonts: three bySlot of 2048-byte character sets (8 bytes per code, row 0
// first, bit 7 leftmost, a set bit ink) and the table that picks a slot for a requested width.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

constexpr size_t FontDataSize = 2048;

// Either exactly FontDataSize bytes or empty (no font).
using TFontData = std::vector<uint8_t>;

// Slot numbers as the character-width table stores them.
enum TFontSlot { FontSlot4x8 = 0, FontSlot6x8 = 1, FontSlot8x8 = 2 };
constexpr int FontSlotCount = 3;

constexpr int SlotGlyphWidth(int slot) {
    return slot == FontSlot4x8 ? 4 : slot == FontSlot6x8 ? 6 : 8;
}
// The file name beside the program that a slot starts from: "tessera.ch4", ".ch6", ".ch8".
std::string DefaultFontFileName(int slot);

// A path without a folder is taken relative to ProgramDir; the result is absolute.
std::string ResolveFontPath(const std::string& path);
// True when the path names a file of exactly FontDataSize bytes.
bool IsFontFileUsable(const std::string& path);
// Empty for an empty path, a missing file, or one not exactly FontDataSize bytes long.
TFontData LoadFontFile(const std::string& path);

// Seven entries for requested widths of 3 and less, 4, 5, 6, 7, 8, and 9 and more; each a slot.
constexpr int WidthTableSize = 7;
using TCharacterWidthTable = std::array<int, WidthTableSize>;
constexpr TCharacterWidthTable DefaultCharacterWidthTable{
    FontSlot4x8, FontSlot4x8, FontSlot4x8, FontSlot6x8, FontSlot6x8, FontSlot8x8, FontSlot8x8};
int WidthTableIndex(int requestedWidth);
constexpr bool IsValidFontSlot(int slot) {
    return slot >= 0 && slot < FontSlotCount;
}

struct TRasterFonts {
    std::array<TFontData, FontSlotCount> bySlot;
    TCharacterWidthTable widthTable = DefaultCharacterWidthTable;
};

struct TFontChoice {
    const TFontData* font = nullptr;
    int glyphWidth = 8;
};
TFontChoice FontForWidth(const TRasterFonts& fonts, int requestedWidth);

} // namespace tessera
