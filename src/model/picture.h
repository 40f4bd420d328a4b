// The Spectrum picture: a pixel layer (0 = ink, 1 = paper) and one attribute byte per 8 x N
// cell, row by row, N the mode's cell height. Sizes are multiples of 8 from 8 to 8192; both
// layers always match. The mode says how attributes become colours; a ULAplus picture keeps
// its 64-entry table.
#pragma once
#include "common/mono_bitmap.h"
#include "model/attribute.h"
#include "model/screen_mode.h"
#include "model/ulaplus_palette.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tessera {

constexpr int MinPictureSide = 8;
constexpr int MaxPictureSide = 8192;
constexpr int ScreenWidth = 256;
constexpr int ScreenHeight = 192;
constexpr size_t ScreenImageSize = 6912;

bool IsValidPictureSize(int width, int height);

class TSpectrumPicture {
public:
    TSpectrumPicture() { NewPicture(ScreenWidth, ScreenHeight); }

    // Every pixel paper, every attribute DefaultAttribute, in mode with the default ULAplus
    // table; false (nothing changed) for a size that is not a multiple of 8 within 8..8192.
    bool NewPicture(int width, int height, const TScreenMode& mode = ClassicMode);

    int Width() const { return Pixels.Width(); }
    int Height() const { return Pixels.Height(); }
    int Columns() const { return Width() / 8; }
    int Rows() const { return Height() / CellHeight(); }
    // Pixel rows per attribute.
    int CellHeight() const { return CellLines(Mode.cellHeight); }
    // The attribute row that pixel row y takes its colours from.
    int AttributeRowOf(int y) const { return y / CellHeight(); }
    bool IsScreenSize() const { return Width() == ScreenWidth && Height() == ScreenHeight; }
    bool IsCharacterSetSize() const { return Width() == 128 && Height() == 128; }

    // 0 when the flat index cy x Columns + cx lies outside the attribute layer.
    uint8_t AttributeAt(int cx, int cy) const;
    void SetAttributeAt(int cx, int cy, uint8_t a);

    TMonoBitmap Pixels;
    std::vector<uint8_t> Attributes;
    TScreenMode Mode;
    TUlaPlusPalette Palette = DefaultUlaPlusPalette();
};

// Gives the picture another cell height. Splitting a cell is lossless; merging keeps each
// merged cell's most used ink and paper (counted in pixels), bright and flash going with the
// ink. The pixels never change.
void ChangeCellHeight(TSpectrumPicture& picture, TCellHeight height);

// Byte offset of pixel row y (0..191) in the 6912-byte display image.
constexpr int ScreenRowOffset(int y) {
    return (y / 64) * 2048 + (y % 8) * 256 + ((y / 8) % 8) * 32;
}

// The 6912-byte display image of a 256 x 192 layer; false (out untouched) for any other size.
bool EncodeScreen6912(const TMonoBitmap& pixels, std::span<const uint8_t> attributes,
                      std::array<uint8_t, ScreenImageSize>& out);
// Replaces the picture by a display image; false (picture unchanged) unless exactly 6912 bytes.
bool DecodeScreen6912(std::span<const uint8_t> image, TSpectrumPicture& picture);

} // namespace tessera
