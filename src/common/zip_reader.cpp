#include "common/zip_reader.h"
#include "common/byte_reader.h"
#include "common/file_io.h"
#include "common/zip_methods.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <unistd.h>

namespace tessera {

namespace {

constexpr uint32_t EndSignature = 0x06054B50;
constexpr uint32_t CentralSignature = 0x02014B50;
constexpr uint32_t LocalSignature = 0x04034B50;
constexpr uint32_t DescriptorSignature = 0x08074B50;
constexpr uint32_t Zip64EndSignature = 0x06064B50;
constexpr uint32_t Zip64LocatorSignature = 0x07064B50;
constexpr size_t Zip64LocatorSize = 20;
constexpr size_t Zip64EndRecordSize = 56;
constexpr uint16_t Zip64ExtraId = 0x0001;
constexpr int64_t Overflowed32 = 0xFFFFFFFF;
constexpr size_t EndRecordSize = 22;
constexpr size_t CentralHeaderSize = 46;
constexpr size_t LocalHeaderSize = 30;
constexpr size_t SearchWindow = 4096;
constexpr uint16_t FlagEncrypted = 0x0001;
constexpr uint16_t FlagDescriptor = 0x0008;

using TFile = std::unique_ptr<std::FILE, TZipFileCloser>;

// A pipe or device named as an archive would block the reads for ever: only regular files.
TFile OpenForReading(const std::string& name) {
    std::string reason;
    const int fd = OpenRegularFile(name, reason);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return TFile(file);
}

bool ReadAt(std::FILE* file, int64_t position, std::span<uint8_t> out) {
    if (std::fseek(file, static_cast<long>(position), SEEK_SET) != 0)
        return false;
    return std::fread(out.data(), 1, out.size(), file) == out.size();
}

int64_t FileSize(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    return std::ftell(file);
}

uint32_t U32At(std::span<const uint8_t> bytes, size_t position) {
    TByteReader reader(bytes);
    uint32_t value = 0;
    return reader.Seek(position) && reader.U32(value) ? value : 0;
}

uint64_t U64At(std::span<const uint8_t> bytes, size_t position) {
    TByteReader reader(bytes);
    uint64_t value = 0;
    return reader.Seek(position) && reader.U64(value) ? value : 0;
}

// Position of the last end record, searching backwards through overlapping windows; -1 when
// there is none or the file cannot be read.
int64_t FindEndRecord(std::FILE* file, int64_t fileSize) {
    std::vector<uint8_t> window;
    int64_t start = std::max<int64_t>(0, fileSize - static_cast<int64_t>(SearchWindow));
    for (;;) {
        window.resize(static_cast<size_t>(std::min<int64_t>(SearchWindow, fileSize - start)));
        if (!ReadAt(file, start, window))
            return -1;
        if (window.size() >= EndRecordSize)
            for (size_t i = window.size() - EndRecordSize + 1; i-- > 0;)
                if (U32At(window, i) == EndSignature)
                    return start + static_cast<int64_t>(i);
        if (start == 0)
            return -1;
        start = std::max<int64_t>(0, start - static_cast<int64_t>(SearchWindow - EndRecordSize));
    }
}

// Moves the unread rest of a windowed directory to the front and fills up from the file.
bool Refill(TZipEntry& entry) {
    std::vector<uint8_t>& buffer = entry.directory;
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(entry.entryStart));
    entry.entryStart = 0;
    size_t kept = buffer.size();
    buffer.resize(ZipDirectoryWindow);
    if (std::fseek(entry.file.get(), static_cast<long>(entry.nextRead), SEEK_SET) != 0)
        return false;
    size_t got = std::fread(buffer.data() + kept, 1, ZipDirectoryWindow - kept, entry.file.get());
    buffer.resize(kept + got);
    entry.nextRead += static_cast<int64_t>(got);
    return got > 0;
}

size_t RecordLength(const TZipEntry& entry) {
    TByteReader reader(entry.directory);
    uint16_t nameLength = 0, extraLength = 0, commentLength = 0;
    if (!reader.Seek(entry.entryStart + 28) || !reader.U16(nameLength) ||
        !reader.U16(extraLength) || !reader.U16(commentLength))
        return CentralHeaderSize;
    return CentralHeaderSize + nameLength + extraLength + commentLength;
}

bool RecordFits(const TZipEntry& entry) {
    size_t left = entry.directory.size() - entry.entryStart;
    return left >= CentralHeaderSize && left >= RecordLength(entry);
}

// Sizes and offsets too large for their fields are 0xFFFFFFFF there; the zip64 extra field
// then holds them as 64-bit numbers, in this order, only those that overflowed.
void ReadZip64Extra(std::span<const uint8_t> extra, TZipEntry& entry) {
    TByteReader reader(extra);
    uint16_t id = 0, length = 0;
    std::span<const uint8_t> field;
    while (reader.U16(id) && reader.U16(length) && reader.Bytes(length, field)) {
        if (id != Zip64ExtraId)
            continue;
        TByteReader values(field);
        for (int64_t* value : {&entry.size, &entry.compressedSize, &entry.localHeaderOffset}) {
            uint64_t wide = 0;
            if (*value == Overflowed32 && values.U64(wide))
                *value = wide > uint64_t(std::numeric_limits<int64_t>::max()) ? -1 : int64_t(wide);
        }
        return;
    }
}

// Decodes the record at the entry start; false at the end of the directory.
bool DecodeRecord(TZipEntry& entry) {
    TByteReader reader(entry.directory);
    reader.Seek(entry.entryStart);
    uint32_t signature = 0;
    if (!reader.U32(signature) || signature != CentralSignature || !RecordFits(entry))
        return false;
    uint8_t host = 0;
    uint16_t nameLength = 0, extraLength = 0, commentLength = 0;
    uint32_t size = 0, compressedSize = 0, offset = 0;
    uint8_t attributes = 0;
    std::string name;
    reader.Skip(1);
    reader.U8(host);
    reader.Skip(2);
    reader.U16(entry.flags);
    reader.U16(entry.method);
    reader.U32(entry.dateTime);
    reader.U32(entry.crc);
    reader.U32(compressedSize);
    reader.U32(size);
    reader.U16(nameLength);
    reader.U16(extraLength);
    reader.U16(commentLength);
    reader.Skip(4);
    reader.U8(attributes);
    reader.Skip(3);
    reader.U32(offset);
    reader.Text(nameLength, name);
    std::span<const uint8_t> extra;
    reader.Bytes(extraLength, extra);
    if (!reader.Ok())
        return false;
    entry.size = size;
    entry.compressedSize = compressedSize;
    entry.localHeaderOffset = offset;
    ReadZip64Extra(extra, entry);
    entry.attributes = host == 0 ? attributes : 0;
    name.resize(std::min(name.size(), ZipMaxNameLength));
    std::replace(name.begin(), name.end(), '/', '\\');
    entry.name = name;
    entry.entryStart += RecordLength(entry);
    return true;
}

// The directory's start from the zip64 end record that a locator just before the end record
// points to; nothing when the archive has none.
std::optional<int64_t> Zip64DirectoryStart(std::FILE* file, int64_t endPosition) {
    std::array<uint8_t, Zip64LocatorSize> locator{};
    if (endPosition < static_cast<int64_t>(Zip64LocatorSize) ||
        !ReadAt(file, endPosition - static_cast<int64_t>(Zip64LocatorSize), locator) ||
        U32At(locator, 0) != Zip64LocatorSignature)
        return std::nullopt;
    const uint64_t recordPosition = U64At(locator, 8);
    std::array<uint8_t, Zip64EndRecordSize> record{};
    if (recordPosition > uint64_t(endPosition) ||
        !ReadAt(file, static_cast<int64_t>(recordPosition), record) ||
        U32At(record, 0) != Zip64EndSignature)
        return std::nullopt;
    const uint64_t start = U64At(record, 48);
    if (start > uint64_t(endPosition))
        return std::nullopt;
    return static_cast<int64_t>(start);
}

} // namespace

int ZipFindFirst(const std::string& archiveName, TZipEntry& entry) {
    ZipFindClose(entry);
    entry = TZipEntry{};
    TFile file = OpenForReading(archiveName);
    if (!file)
        return -1;
    int64_t fileSize = FileSize(file.get());
    if (fileSize <= 0)
        return -1;
    int64_t endPosition = FindEndRecord(file.get(), fileSize);
    if (endPosition < 0)
        return -1;
    std::array<uint8_t, 4> startBytes{};
    if (!ReadAt(file.get(), endPosition + 16, startBytes))
        return -1;
    if (endPosition < static_cast<int64_t>(CentralHeaderSize))
        return -2;
    int64_t directoryStart =
        Zip64DirectoryStart(file.get(), endPosition).value_or(U32At(startBytes, 0));
    int64_t directorySize = endPosition - directoryStart + 4;
    if (directoryStart > endPosition)
        return -1;
    bool windowed = directorySize >= static_cast<int64_t>(ZipDirectoryWindow);
    entry.directory.resize(windowed ? ZipDirectoryWindow : static_cast<size_t>(directorySize));
    if (!ReadAt(file.get(), directoryStart, entry.directory)) {
        entry.directory.clear();
        return -1;
    }
    entry.archiveSize = fileSize;
    if (windowed) {
        entry.nextRead = directoryStart + static_cast<int64_t>(ZipDirectoryWindow);
        entry.file = std::move(file);
    }
    return ZipFindNext(entry);
}

int ZipFindNext(TZipEntry& entry) {
    if (entry.directory.empty())
        return -2;
    if (entry.file && !RecordFits(entry) && !Refill(entry)) {
        ZipFindClose(entry);
        return 1;
    }
    if (!DecodeRecord(entry)) {
        ZipFindClose(entry);
        return 1;
    }
    return 0;
}

void ZipFindClose(TZipEntry& entry) {
    entry.directory.clear();
    entry.directory.shrink_to_fit();
    entry.entryStart = 0;
    entry.file.reset();
}

int64_t ZipMaxExpandedSize(int64_t compressedSize) {
    // Deflate, the densest of the methods, stays below 1032 to 1; the slack covers headers.
    return std::max<int64_t>(compressedSize, 0) * 1032 + 4096;
}

bool ZipEntrySizePlausible(const TZipEntry& entry) {
    return entry.size >= 0 && entry.compressedSize >= 0 &&
           entry.compressedSize <= entry.archiveSize &&
           (entry.method == 0 ? entry.size <= entry.compressedSize
                              : entry.size <= ZipMaxExpandedSize(entry.compressedSize));
}

namespace {

struct TLocalHeader {
    uint16_t flags = 0;
    uint32_t crc = 0;
    int64_t dataStart = 0;
};

bool ReadLocalHeader(std::FILE* file, int64_t offset, TLocalHeader& header) {
    std::array<uint8_t, LocalHeaderSize> bytes{};
    if (offset < 0 || !ReadAt(file, offset, bytes))
        return false;
    TByteReader reader(bytes);
    uint32_t signature = 0;
    uint16_t nameLength = 0, extraLength = 0;
    reader.U32(signature);
    reader.Skip(2);
    reader.U16(header.flags);
    reader.Skip(6);
    reader.U32(header.crc);
    reader.Skip(8);
    reader.U16(nameLength);
    reader.U16(extraLength);
    if (!reader.Ok() || signature != LocalSignature)
        return false;
    header.dataStart = offset + static_cast<int64_t>(LocalHeaderSize) + nameLength + extraLength;
    return true;
}

// The CRC of a data descriptor at position (its signature is optional); nothing when it
// cannot be read.
std::optional<uint32_t> DescriptorCrc(std::FILE* file, int64_t position) {
    std::array<uint8_t, 8> bytes{};
    if (!ReadAt(file, position, bytes))
        return std::nullopt;
    const uint32_t first = U32At(bytes, 0);
    return first == DescriptorSignature ? U32At(bytes, 4) : first;
}

// Runs the method's decompressor over the entry's compressed bytes.
int Decompress(const TZipEntry& entry, zip::TFileRange& input, zip::TOutput& output) {
    if (entry.method == 8)
        return zip::Inflate(input, output);
    if (entry.method == 0) {
        for (std::span<const uint8_t> piece = input.Next(); !piece.empty() && !output.Stopped();
             piece = input.Next())
            output.Put(piece);
        return input.Failed() ? ZipReadError : ZipOk;
    }
    // The older methods are bit streams over data held whole; their entries are small.
    std::vector<uint8_t> data;
    for (std::span<const uint8_t> piece = input.Next(); !piece.empty(); piece = input.Next())
        data.insert(data.end(), piece.begin(), piece.end());
    if (input.Failed())
        return ZipReadError;
    zip::TBitInput bits(data);
    return entry.method == 1   ? zip::Unshrink(bits, output, entry.size)
           : entry.method == 6 ? zip::Explode(bits, output, entry.flags, entry.size)
                               : zip::Unreduce(bits, output, entry.method - 1, entry.size);
}

// The CRC checks of a finished run: the directory's, the local header's unless it defers to
// a data descriptor, and the descriptor's when there is one.
int CheckCrc(std::FILE* file, const TZipEntry& entry, const TLocalHeader& local, uint32_t crc) {
    if (crc != entry.crc)
        return ZipCrcMismatch;
    if (!(local.flags & FlagDescriptor))
        return crc == local.crc ? ZipOk : ZipCrcMismatch;
    const std::optional<uint32_t> described =
        DescriptorCrc(file, local.dataStart + entry.compressedSize);
    if (!described)
        return ZipReadError;
    return *described == crc ? ZipOk : ZipCrcMismatch;
}

// Marks one extraction as running; a second one meanwhile is turned away.
class TRunningMark {
public:
    TRunningMark() : acquired_(!running_.exchange(true)) {}
    ~TRunningMark() {
        if (acquired_)
            running_ = false;
    }
    bool Acquired() const { return acquired_; }

private:
    static inline std::atomic<bool> running_ = false;
    bool acquired_;
};

// The directory record of the entry whose local header is at offset; without one (a cut
// archive), what the local header itself says.
bool FindEntry(const std::string& archiveName, int64_t offset, TZipEntry& found) {
    TZipEntry entry;
    for (int walk = ZipFindFirst(archiveName, entry); walk == 0; walk = ZipFindNext(entry))
        if (entry.localHeaderOffset == offset) {
            ZipFindClose(entry);
            found = std::move(entry);
            return true;
        }
    TFile file = OpenForReading(archiveName);
    std::array<uint8_t, LocalHeaderSize> bytes{};
    if (!file || offset < 0 || !ReadAt(file.get(), offset, bytes))
        return false;
    TByteReader reader(bytes);
    uint32_t compressedSize = 0, size = 0;
    reader.Skip(6);
    reader.U16(found.flags);
    reader.U16(found.method);
    reader.Skip(4);
    reader.U32(found.crc);
    reader.U32(compressedSize);
    reader.U32(size);
    found.compressedSize = compressedSize;
    found.size = size;
    found.localHeaderOffset = offset;
    found.archiveSize = FileSize(file.get());
    return reader.Ok();
}

// Copies into a caller's buffer as far as it reaches; a full buffer stops the run.
class TMemorySink : public TZipSink {
public:
    explicit TMemorySink(std::span<uint8_t> buffer) : buffer_(buffer) {}
    bool Write(std::span<const uint8_t> piece) override {
        const size_t fits = std::min(piece.size(), buffer_.size() - stored_);
        if (fits > 0)
            std::memcpy(buffer_.data() + stored_, piece.data(), fits);
        stored_ += fits;
        return fits == piece.size();
    }
    size_t Stored() const { return stored_; }

private:
    std::span<uint8_t> buffer_;
    size_t stored_ = 0;
};

} // namespace

int ZipEntryExtractable(const TZipEntry& entry) {
    if (entry.method > 6 && entry.method != 8)
        return ZipUnsupportedMethod;
    return (entry.flags & FlagEncrypted) ? ZipEncrypted : ZipOk;
}

int ZipExtractEntry(const std::string& archiveName, const TZipEntry& entry, TZipSink& sink) {
    if (const int extractable = ZipEntryExtractable(entry); extractable != ZipOk)
        return extractable;
    TRunningMark mark;
    if (!mark.Acquired())
        return ZipBusy;
    TFile file = OpenForReading(archiveName);
    if (!file)
        return ZipReadError;
    const int64_t fileSize = FileSize(file.get());
    TLocalHeader local;
    if (fileSize < 0 || !ReadLocalHeader(file.get(), entry.localHeaderOffset, local))
        return ZipStructureError;
    // The compressed data must lie inside the archive; a size field alone decides nothing.
    if (entry.compressedSize < 0 || entry.size < 0 ||
        entry.compressedSize > fileSize - local.dataStart)
        return ZipReadError;
    zip::TFileRange input(file.get(), local.dataStart, entry.compressedSize);
    zip::TOutput output(sink);
    const int result = Decompress(entry, input, output);
    if (result != ZipOk || output.Stopped())
        return result;
    // Never success for fewer (or more) bytes than the directory promises.
    if (output.Produced() != static_cast<uint64_t>(entry.size))
        return ZipStructureError;
    return CheckCrc(file.get(), entry, local, output.Crc());
}

int ZipExtractToMemory(const std::string& archiveName, std::span<uint8_t> buffer, size_t& stored,
                       int64_t localHeaderOffset) {
    stored = 0;
    TZipEntry entry;
    if (!FindEntry(archiveName, localHeaderOffset, entry))
        return std::filesystem::exists(archiveName) ? ZipStructureError : ZipReadError;
    TMemorySink sink(buffer);
    const int result = ZipExtractEntry(archiveName, entry, sink);
    stored = sink.Stored();
    return result;
}

} // namespace tessera
