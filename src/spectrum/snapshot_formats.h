// The smaller emulator files, one reader each: snapshots that hold a 48K or 64K memory image
// and their registers, the 128K SNA, the SLT level file and the plain screen dump. Each takes
// the stream at the start of the file and refuses a file that is too short or fails its
// signature or size test.
#pragma once
#include "spectrum/spectrum_file.h"

#include <span>
#include <string>

namespace tessera {

bool ReadSlt(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize);
bool ReadAch(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize);
bool ReadSnp(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize);
bool ReadSit(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize);
bool ReadSem(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize);
bool ReadSnx(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize);
bool ReadSna(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize);
bool ReadSp(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
            TProgress* progress, int64_t fileSize);
bool ReadZx(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
            TProgress* progress, int64_t fileSize);
bool ReadPrg(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize);
bool ReadRaw(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize);
bool ReadScr(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
             TProgress* progress, int64_t fileSize);

// The SNA file with screen (6912 bytes) written into the bank the machine displays: bank 7 of a
// 128K file whose port 7FFDh shows it, else bank 5. False with a reason for a file of another
// size.
bool PutScreenIntoSna(std::span<const uint8_t> snapshot, std::span<const uint8_t> screen,
                      std::vector<uint8_t>& out, std::string& reason);

// The run-length packing of SNX memory. Returns whether the data are well-formed and never
// unpack beyond 49152 bytes; length is the unpacked size. Bytes are written into target as far
// as it reaches (an empty target only measures).
bool SnxUnpack(std::span<const uint8_t> packed, size_t& length, std::span<uint8_t> target);

} // namespace tessera
