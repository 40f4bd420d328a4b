// The fixed-size screen files of the modes beyond 8 x 8, as emulators and multicolour tools
// save them. Layouts:
//   .mlt  12288: the 6144 bitmap bytes in screen order, then one attribute per 8 x 1 cell,
//                row by row (pixel row y, column x at 6144 + y x 32 + x).
//   .ifl   9216: the bitmap, then one attribute per 8 x 2 cell, 96 rows of 32.
//   .shc  12288: Timex hi-colour, as the SCLD shows it: the bitmap, then the second display
//                file, one attribute per 8 x 1 cell in the bitmap's own interleaved order.
//   .shr  12289: Timex hi-res: display file 1 (even byte columns of each 512-pixel row),
//                display file 2 (odd byte columns), each in screen order, then the byte for
//                port 0xFF (bits 0-2 = 110 for hi-res, bits 3-5 = ink).
//   ULAplus .scr 6976: a 6912-byte screen and the 64 palette bytes.
// The Timex layouts follow the public descriptions of the SCLD's port 0xFF; the ULAplus one
// the public ULAplus description.
#pragma once
#include "model/picture.h"

#include <span>
#include <string>
#include <vector>

namespace tessera {

constexpr size_t MulticolourFileSize = 12288; // .mlt and .shc
constexpr size_t InterlaceFileSize = 9216;    // .ifl
constexpr size_t HiResFileSize = 12289;       // .shr
constexpr size_t UlaPlusScreenSize = ScreenImageSize + UlaPlusEntries;
constexpr int HiResWidth = 512;
constexpr uint8_t HiResPortMode = 0x06;

enum class TModeScreenLayout {
    Multicolour,   // .mlt: 8 x 1, attributes row by row
    Interlace,     // .ifl: 8 x 2, attributes row by row
    TimexHiColour, // .shc: 8 x 1, attributes interleaved like the bitmap
    TimexHiRes,    // .shr
    UlaPlus,       // .scr of 6976 bytes
};

size_t ModeScreenSize(TModeScreenLayout layout);
// The mode a layout holds.
TScreenMode ModeScreenMode(TModeScreenLayout layout);

// False with the message to show when the bytes are not exactly the layout's size.
bool ReadModeScreen(TModeScreenLayout layout, std::span<const uint8_t> bytes,
                    TSpectrumPicture& picture, std::string& message);
// False with the message to show when the picture's size or mode cannot be held exactly: a
// picture in larger standard cells is split without loss, nothing is ever merged or recoloured.
bool WriteModeScreen(TModeScreenLayout layout, const TSpectrumPicture& picture,
                     std::vector<uint8_t>& out, std::string& message);

} // namespace tessera
