// Choosing the reader of an emulator file by its extension. The readers are rows of one table;
// a format is added by adding its row in file_loader.cpp.
#pragma once
#include "spectrum/spectrum_file.h"

#include <string>
#include <vector>

namespace tessera {

// File type codes that LoadFromStream returns.
enum TSpectrumFileType : int {
    FileTypeNone = 0,
    FileTypeScr = 1,
    FileTypeTap = 2,
    FileTypeTzx = 3,
    FileTypeCompactTape = 4,
    FileTypeMdr = 5,
    FileTypeZ80 = 6,
    FileTypeSlt = 7,
    FileTypeAch = 8,
    FileTypeSit = 9,
    FileTypeSnp = 10,
    FileTypePrg = 11,
    FileTypeZx = 12,
    FileTypeSp = 13,
    FileTypeSem = 14,
    FileTypeRaw = 15,
    FileTypeSnx = 16,
    FileTypeSna = 17,
    FileTypeSzx = 18,
    FileTypeGif = 19,
    FileTypeJpeg = 20,
    FileTypeBmp = 21,
    FileTypeText = 22,
    FileTypePoke = 23,
    FileTypeTes = 24,
};

// The largest snapshot read: 128K snapshots with every page stored whole are under 200 KiB, the
// largest real ones (with disk or level data) about 1 MiB.
constexpr uint64_t MaxSnapshotFileBytes = uint64_t(8) << 20;

using TSpectrumReader = bool (*)(TSpectrumFile& file, TByteReader& stream,
                                 const std::string& crcText, TProgress* progress, int64_t fileSize);
// Whether a row applies to a stream whose extension matched (a size check, a signature).
using TReaderCondition = bool (*)(TByteReader& stream, int64_t fileSize);

struct TReaderRow {
    const char* extensions;     // upper case, with the dot, separated by "|": ".TAP|.BLK"
    TReaderCondition condition; // nullptr: always
    TSpectrumReader read;
    int fileType;
    const char* formatName; // for messages: "TAP tape"
    // Larger files are refused before they are read: a little above what real files of the
    // kind hold, so that no file is read whole only to be refused.
    uint64_t maxBytes;
};

const std::vector<TReaderRow>& ReaderTable();

// 1 when the stream, at its position, starts with a compact tape header (two offsets inside
// the stream and -1); 0 otherwise. The position is kept.
int DetectCompactTape(TByteReader& stream);

// Reads a whole file into file (cleared first): the extension picks the reader. False with a
// reason ("no such file", "not a valid TZX tape", ...) and an empty file on failure.
// Whether the "File CRC" entry is filled: computing it is a pass over the whole file that
// the block list itself never needs.
enum class TFileCrc { Computed, Skipped };

bool LoadSpectrumFile(const std::string& fileName, TSpectrumFile& file, int& fileType,
                      std::string& reason, TProgress* progress = nullptr,
                      TFileCrc fileCrc = TFileCrc::Computed);

} // namespace tessera
