// Files that travel with a Spectrum program, read as blocks of the kinds the TZX custom
// information blocks give: inlay pictures, instructions and POKE trainers.
#pragma once
#include "spectrum/spectrum_file.h"

#include <string>

namespace tessera {

// One KindPicture "Inlay Card" block holding the whole file.
bool ReadPictureFile(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
                     int64_t fileSize, const std::string& fileTypeText,
                     const std::string& typeText);
bool ReadJpegFile(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
                  TProgress* progress, int64_t fileSize);
bool ReadGifFile(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
                 TProgress* progress, int64_t fileSize);
bool ReadBmpFile(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
                 TProgress* progress, int64_t fileSize);
bool ReadTesFile(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
                 TProgress* progress, int64_t fileSize);
// One kind-62 "Instructions" block holding the whole file.
bool ReadTextFile(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
                  TProgress* progress, int64_t fileSize);
// One group: the trainer list, its trainers and their POKEs.
bool ReadPokeFile(TSpectrumFile& file, TByteReader& stream, const std::string& crcText,
                  TProgress* progress, int64_t fileSize);

} // namespace tessera
