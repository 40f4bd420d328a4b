// Reading ZIP archives: a walk over the central directory and extraction of single entries
// into memory. The reader never writes archives.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tessera {

// Result codes of ZipExtractToMemory.
constexpr int ZipOk = 0;
constexpr int ZipCrcMismatch = 1;
constexpr int ZipReadError = 3;
constexpr int ZipStructureError = 4;
constexpr int ZipUnsupportedMethod = 6;
constexpr int ZipEncrypted = 7;
constexpr int ZipBusy = -1;

// The directory is read through a window of this many bytes; a larger directory is refilled
// from the still open archive file as the walk goes on.
constexpr size_t ZipDirectoryWindow = 64000;
constexpr size_t ZipMaxNameLength = 259;
constexpr uint16_t ZipAttributeFolder = 0x10;

struct TZipFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// One central-directory entry and the state of the walk that produced it.
struct TZipEntry {
    // Walk state: the loaded part of the directory (empty when no walk is open).
    std::vector<uint8_t> directory;
    size_t entryStart = 0;
    std::unique_ptr<std::FILE, TZipFileCloser> file; // held only for a windowed directory
    int64_t nextRead = 0;                            // file position of the next refill
    int64_t archiveSize = 0;                         // no entry can hold more bytes than this

    uint32_t dateTime = 0; // MS-DOS time in the low half, date in the high half
    int64_t size = 0;
    int64_t compressedSize = 0;
    int64_t localHeaderOffset = 0;
    uint32_t crc = 0;
    std::string name; // "/" reported as "\", at most ZipMaxNameLength characters
    uint16_t method = 0;
    uint16_t attributes = 0; // MS-DOS attributes, 0 for entries made on other hosts
    uint16_t flags = 0;

    // A folder by its MS-DOS attribute, or by the trailing separator that every host writes
    // for folders (entries from other hosts carry no attributes).
    bool IsFolder() const {
        return (attributes & ZipAttributeFolder) != 0 || (!name.empty() && name.back() == '\\');
    }
};

// 0 with the first entry, 1 for a directory without entries, -1 when the file cannot be read
// or has no end record, -2 when the end record lies less than 46 bytes from the start. On
// any non-zero result the walk is closed already.
int ZipFindFirst(const std::string& archiveName, TZipEntry& entry);
// 0 with the next entry, 1 at the end of the directory, -2 when no walk is open.
int ZipFindNext(TZipEntry& entry);
void ZipFindClose(TZipEntry& entry);

// Receives an entry's bytes in order as extraction produces them; false stops the extraction.
class TZipSink {
public:
    virtual ~TZipSink() = default;
    virtual bool Write(std::span<const uint8_t> piece) = 0;
};

// Extracts the entry a walk gave into sink, piece by piece: the sizes and CRC are the
// directory's (the local header may defer them to a data descriptor), and ZipOk means every
// byte the directory promises arrived with the right CRC. A sink that stops the run ends it
// with ZipOk and no checks. The method is checked before anything is read.
int ZipExtractEntry(const std::string& archiveName, const TZipEntry& entry, TZipSink& sink);

// Extracts the entry whose local header is at localHeaderOffset into buffer; stored receives
// the number of bytes written. Output beyond the buffer's size is dropped (result 0).
int ZipExtractToMemory(const std::string& archiveName, std::span<uint8_t> buffer, size_t& stored,
                       int64_t localHeaderOffset);

// ZipOk when extraction knows the entry's method and the entry is not encrypted, else the
// code that says which.
int ZipEntryExtractable(const TZipEntry& entry);

// The largest uncompressed size that compressedSize bytes can honestly produce: callers
// check an entry against it before allocating its buffer, so a lying size cannot exhaust
// memory.
int64_t ZipMaxExpandedSize(int64_t compressedSize);
// Whether a buffer of the entry's size may be allocated (sizes not negative, compressed data
// that fits in the archive, a size not more than that data can expand to).
bool ZipEntrySizePlausible(const TZipEntry& entry);

} // namespace tessera
