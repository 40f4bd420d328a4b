#include "spectrum/file_loader.h"

#include "common/file_io.h"
#include "common/korvane.h"
#include "spectrum/compact_tape.h"
#include "spectrum/file_signature.h"
#include "spectrum/mdr_format.h"
#include "spectrum/side_files_as_blocks.h"
#include "spectrum/snapshot_formats.h"
#include "spectrum/szx_format.h"
#include "spectrum/tap_format.h"
#include "spectrum/tzx_format.h"
#include "spectrum/z80_format.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace tessera {

namespace {

constexpr uint64_t MiB = uint64_t(1) << 20;
// Real TAP files stay below 2 MiB; a TZX may add direct recordings of whole tape sides.
constexpr uint64_t TapeFileBytes = 16 * MiB;
constexpr uint64_t TzxFileBytes = 32 * MiB;
constexpr uint64_t PictureFileBytes = 16 * MiB;
// Screens, cartridges, texts and poke lists: a few hundred KiB at most.
constexpr uint64_t SmallFileBytes = 1 * MiB;

bool IsPlainTap(TByteReader& stream, int64_t) {
    return DetectCompactTape(stream) == 0;
}

bool IsScreenSize(TByteReader&, int64_t fileSize) {
    return fileSize == 6912;
}

bool IsCartridgeSize(TByteReader&, int64_t fileSize) {
    return fileSize == MdrImageSize;
}

// ".TZX" for "tzx"; empty for empty.
std::string DottedUpper(std::string ext) {
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext.empty() ? "" : "." + ext;
}

// The name's extension; for a name without one, what the stream's first bytes say (the
// position is kept).
std::string ReaderExtension(const std::string& fileName, TByteReader& stream) {
    const std::string own = FileExtLower(fileName);
    if (!own.empty())
        return DottedUpper(own);
    const size_t start = stream.Position();
    std::span<const uint8_t> head;
    std::string byContent;
    if (stream.Bytes(std::min(stream.Remaining(), SignatureHeadSize), head))
        byContent = ExtensionBySignature(head);
    stream.Seek(start);
    return DottedUpper(byContent);
}

bool ListsExtension(const char* extensions, const std::string& ext) {
    int index;
    return !ext.empty() && IndexInList(extensions, ext, index);
}

} // namespace

const std::vector<TReaderRow>& ReaderTable() {
    // Rows are tried in order; the first whose extension and condition match reads the file.
    static const std::vector<TReaderRow> rows = {
        {".TZX", nullptr, ReadTzx, FileTypeTzx, "TZX tape", TzxFileBytes},
        {".TAP|.BLK", IsPlainTap, ReadTap, FileTypeTap, "TAP tape", TapeFileBytes},
        {".TAP|.BLK", nullptr, ReadCompactTape, FileTypeCompactTape, "compact tape", TapeFileBytes},
        {".MDR", IsCartridgeSize, ReadMdr, FileTypeMdr, "Microdrive cartridge", SmallFileBytes},
        {".Z80", nullptr, ReadZ80, FileTypeZ80, "Z80 snapshot", MaxSnapshotFileBytes},
        {".SZX", nullptr, ReadSzx, FileTypeSzx, "SZX snapshot", MaxSnapshotFileBytes},
        {".SLT", nullptr, ReadSlt, FileTypeSlt, "SLT snapshot", MaxSnapshotFileBytes},
        {".ACH", nullptr, ReadAch, FileTypeAch, "ACH snapshot", MaxSnapshotFileBytes},
        {".SIT", nullptr, ReadSit, FileTypeSit, "SIT snapshot", MaxSnapshotFileBytes},
        {".SNP", nullptr, ReadSnp, FileTypeSnp, "SNP snapshot", MaxSnapshotFileBytes},
        {".PRG", nullptr, ReadPrg, FileTypePrg, "PRG snapshot", MaxSnapshotFileBytes},
        {".ZX", nullptr, ReadZx, FileTypeZx, "ZX snapshot", MaxSnapshotFileBytes},
        {".SP", nullptr, ReadSp, FileTypeSp, "SP snapshot", MaxSnapshotFileBytes},
        {".SEM", nullptr, ReadSem, FileTypeSem, "SEM snapshot", MaxSnapshotFileBytes},
        {".RAW", nullptr, ReadRaw, FileTypeRaw, "RAW memory dump", MaxSnapshotFileBytes},
        {".SNX", nullptr, ReadSnx, FileTypeSnx, "SNX snapshot", MaxSnapshotFileBytes},
        {".SNA", nullptr, ReadSna, FileTypeSna, "SNA snapshot", MaxSnapshotFileBytes},
        {".SCR", IsScreenSize, ReadScr, FileTypeScr, "SCR screen", SmallFileBytes},
        {".GIF", nullptr, ReadGifFile, FileTypeGif, "GIF picture", PictureFileBytes},
        {".JPG", nullptr, ReadJpegFile, FileTypeJpeg, "JPEG picture", PictureFileBytes},
        {".BMP", nullptr, ReadBmpFile, FileTypeBmp, "BMP picture", PictureFileBytes},
        {".TES", nullptr, ReadTesFile, FileTypeTes, "TES picture", PictureFileBytes},
        {".TXT|.ASC", nullptr, ReadTextFile, FileTypeText, "text", SmallFileBytes},
        {".POK", nullptr, ReadPokeFile, FileTypePoke, "POKE", SmallFileBytes},
    };
    return rows;
}

int DetectCompactTape(TByteReader& stream) {
    const size_t start = stream.Position();
    uint32_t first = 0, second = 0, marker = 0;
    const bool read = stream.U32(first) && stream.U32(second) && stream.U32(marker);
    stream.Seek(start);
    const auto size = static_cast<int64_t>(stream.Size());
    return read && static_cast<int32_t>(first) >= 0 && first < size &&
                   static_cast<int32_t>(second) >= 0 && second < size && marker == 0xFFFFFFFFu
               ? 1
               : 0;
}

bool TSpectrumFile::LoadFromStream(TByteReader& stream, const std::string& fileName,
                                   TProgress* progress, uint32_t fileCrc, int& fileType,
                                   int64_t fileSize, std::string* reason) {
    fileType = FileTypeNone;
    rowLimitReached_ = false;
    const std::string ext = ReaderExtension(fileName, stream);
    char crcText[16] = "";
    if (fileCrc != 0)
        std::snprintf(crcText, sizeof crcText, "%08X", fileCrc);
    bool accepted = false;
    bool extensionKnown = false;
    const TReaderRow* used = nullptr;
    BeginUpdate();
    for (const TReaderRow& row : ReaderTable()) {
        if (!ListsExtension(row.extensions, ext))
            continue;
        extensionKnown = true;
        if (row.condition && !row.condition(stream, fileSize))
            continue;
        used = &row;
        accepted = row.read(*this, stream, crcText, progress, fileSize);
        if (accepted)
            fileType = row.fileType;
        break;
    }
    EndUpdate();
    if (progress)
        progress->SetPosition(0);
    if (reason && !accepted)
        *reason =
            used && rowLimitReached_ ? std::string("more blocks than any ") + used->formatName +
                                           " file holds (over " + std::to_string(MaxFileRows) + ")"
            : used ? std::string("not a valid ") + used->formatName + " file (damaged or cut short)"
            : extensionKnown
                ? "this kind of " + ext + " file cannot be read"
                : "files of type " + (ext.empty() ? "(none)" : ext) + " cannot be read";
    return accepted;
}

namespace {

// The row with the largest cap among those for the file's extension; null when none reads it.
const TReaderRow* LargestRowFor(const std::string& ext) {
    const TReaderRow* largest = nullptr;
    for (const TReaderRow& row : ReaderTable())
        if (ListsExtension(row.extensions, ext) && (!largest || row.maxBytes > largest->maxBytes))
            largest = &row;
    return largest;
}

} // namespace

bool LoadSpectrumFile(const std::string& fileName, TSpectrumFile& file, int& fileType,
                      std::string& reason, TProgress* progress, TFileCrc fileCrc) {
    file.ClearAll();
    fileType = FileTypeNone;
    std::vector<uint8_t> bytes;
    // Without a reader for the extension nothing is read: LoadFromStream says why.
    if (const TReaderRow* row = LargestRowFor(DottedUpper(KindExtension(fileName)));
        row && !ReadWholeFile(fileName, bytes, reason, row->maxBytes)) {
        if (reason == FileTooLarge)
            reason = std::string("larger than any ") + row->formatName + " file (over " +
                     std::to_string(row->maxBytes >> 20) + " MiB)";
        return false;
    }
    TByteReader stream(bytes);
    // LoadFromStream leaves the entry empty for 0, as the file blocks window does.
    const uint32_t crc =
        fileCrc == TFileCrc::Computed ? Crc32Update(0xFFFFFFFFu, bytes) ^ 0xFFFFFFFFu : 0;
    if (file.LoadFromStream(stream, fileName, progress, crc, fileType,
                            static_cast<int64_t>(bytes.size()), &reason))
        return true;
    file.ClearAll();
    return false;
}

} // namespace tessera
