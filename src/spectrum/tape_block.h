// The tape-block framing shared by TAP, TZX and compact tapes (length, flag, data, checksum),
// and the one-screen tapes the editor writes for a picture.
#pragma once
#include "spectrum/basic_loader.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessera {

// Size class 0: a 2-byte length field, N up to 65535; class 1: 3 bytes, N up to 16777215.
enum class TTapeSizeClass { Short = 0, Long = 1 };

constexpr uint8_t HeaderFlag = 0x00;
constexpr uint8_t DataFlag = 0xFF;
constexpr size_t TapeHeaderLength = 17;

class TByteReader;

// One framed block as read: a fragment (N = 0 or 1) has only its raw bytes.
struct TTapeBlock {
    bool isFragment = false;
    uint8_t flag = 0;
    uint8_t checksum = 0;
    std::vector<uint8_t> data;
};

uint8_t XorChecksum(std::span<const uint8_t> data);
// The checksum the ROM would save for data under flag: XOR of the data and the flag.
uint8_t TapeChecksum(uint8_t flag, std::span<const uint8_t> data);

// Appends one framed block. Raw blocks get only the length field and the data. False (nothing
// appended) when the framed length exceeds the size class.
bool WriteTapeBlock(std::vector<uint8_t>& out, uint8_t flag, uint8_t checksum, bool raw,
                    TTapeSizeClass sizeClass, std::span<const uint8_t> data);
// The same for data held in pieces, written one after the other as one block.
bool WriteTapeBlockOfPieces(std::vector<uint8_t>& out, uint8_t flag, uint8_t checksum, bool raw,
                            TTapeSizeClass sizeClass,
                            std::span<const std::span<const uint8_t>> pieces);

// The same with the checksum the ROM would save (TapeChecksum), worked out from the bytes just
// written while they are still in the cache, instead of in a pass of its own beforehand.
bool WriteTapeBlockWithChecksum(std::vector<uint8_t>& out, uint8_t flag, TTapeSizeClass sizeClass,
                                std::span<const std::span<const uint8_t>> pieces);

// Reads one framed block at the reader's position. False (position unchanged) when the length
// field or the bytes it announces are not all there.
bool ReadTapeBlock(TByteReader& stream, TTapeSizeClass sizeClass, TTapeBlock& block);

// How many framed blocks follow the reader's position, up to the first that is cut short; the
// reader itself does not move.
size_t CountTapeBlocks(const TByteReader& stream, TTapeSizeClass sizeClass);

// A 17-byte header: blanks, then the type, the name cut to 10 characters, the data length and
// the two parameters (little-endian words).
std::vector<uint8_t> MakeTapeHeader(uint8_t type, const std::string& name, uint16_t length,
                                    uint16_t param1, uint16_t param2);
// The 17-byte "bytes" header of a 6912-byte screen at 16384 (parameter 2 32768); the name cut
// to 10 characters and filled up with blanks.
std::vector<uint8_t> MakeScreenHeader(const std::string& name);

// Two-block TAP of a 6912-byte display image: 6937 bytes; with the BASIC loader, the program's
// header and data blocks come first, under the same name. False for a screen of another size.
bool WriteScreenTap(std::vector<uint8_t>& out, const std::string& name,
                    std::span<const uint8_t> screen, TTapeLoader loader = TTapeLoader::None);

// The 10-byte TZX header, version 1.13.
void WriteTzxHeader(std::vector<uint8_t>& out);
// Block 0x10 (or id): pause word (1000 when pause < 0) and the framed block; a header must be
// 17 bytes and gets flag 0, anything else flag 255.
bool WriteTzxStandardBlock(std::vector<uint8_t>& out, uint8_t id, std::span<const uint8_t> data,
                           bool isHeader, int pause);
// Header and two standard blocks: 6953 bytes; the loader adds two standard blocks before them.
bool WriteScreenTzx(std::vector<uint8_t>& out, const std::string& name,
                    std::span<const uint8_t> screen, TTapeLoader loader = TTapeLoader::None);

} // namespace tessera
