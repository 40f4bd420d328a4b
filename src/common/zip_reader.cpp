#include "common/zip_reader.h"
#include "common/byte_reader.h"
#include "common/zip_methods.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>

namespace tessera {

namespace {

constexpr uint32_t EndSignature = 0x06054B50;
constexpr uint32_t CentralSignature = 0x02014B50;
constexpr uint32_t LocalSignature = 0x04034B50;
constexpr size_t EndRecordSize = 22;
constexpr size_t CentralHeaderSize = 46;
constexpr size_t LocalHeaderSize = 30;
constexpr size_t SearchWindow = 4096;
constexpr uint16_t FlagEncrypted = 0x0001;
constexpr uint16_t FlagDescriptor = 0x0008;

using TFile = std::unique_ptr<std::FILE, TZipFileCloser>;

TFile OpenForReading(const std::string& name) {
    return TFile(std::fopen(name.c_str(), "rb"));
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
    if (!reader.Ok())
        return false;
    entry.size = static_cast<int32_t>(size);
    entry.compressedSize = static_cast<int32_t>(compressedSize);
    entry.localHeaderOffset = static_cast<int32_t>(offset);
    entry.attributes = host == 0 ? attributes : 0;
    name.resize(std::min(name.size(), ZipMaxNameLength));
    std::replace(name.begin(), name.end(), '/', '\\');
    entry.name = name;
    entry.entryStart += RecordLength(entry);
    return true;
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
    int64_t directoryStart = U32At(startBytes, 0);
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
    uint16_t method = 0;
    uint32_t crc = 0;
    int64_t compressedSize = 0; // -1: not given
    int64_t size = 0;           // -1: not given
    int64_t dataStart = 0;
};

bool ReadLocalHeader(std::FILE* file, int64_t offset, TLocalHeader& header) {
    std::array<uint8_t, LocalHeaderSize> bytes{};
    if (offset < 0 || !ReadAt(file, offset, bytes))
        return false;
    TByteReader reader(bytes);
    uint32_t signature = 0, compressedSize = 0, size = 0;
    uint16_t nameLength = 0, extraLength = 0;
    reader.U32(signature);
    reader.Skip(2);
    reader.U16(header.flags);
    reader.U16(header.method);
    reader.Skip(4);
    reader.U32(header.crc);
    reader.U32(compressedSize);
    reader.U32(size);
    reader.U16(nameLength);
    reader.U16(extraLength);
    if (!reader.Ok() || signature != LocalSignature)
        return false;
    header.compressedSize = compressedSize;
    header.size = size;
    if ((header.flags & FlagDescriptor) && header.method != 0 && compressedSize == 0)
        header.compressedSize = header.size = -1;
    header.dataStart = offset + static_cast<int64_t>(LocalHeaderSize) + nameLength + extraLength;
    return true;
}

bool MethodSupported(uint16_t method) {
    return method <= 6 || method == 8;
}

// Runs the method's decompressor; consumed receives the compressed bytes it used.
int Decompress(const TLocalHeader& header, std::span<const uint8_t> data, zip::TOutput& output,
               size_t& consumed) {
    if (header.method == 8)
        return zip::Inflate(data, output, consumed);
    if (header.method == 0) {
        constexpr size_t Piece = zip::THistory::PieceSize;
        if (static_cast<int64_t>(data.size()) < header.compressedSize)
            return ZipReadError;
        data = data.first(static_cast<size_t>(header.compressedSize));
        for (consumed = 0; consumed < data.size() && !output.Full(); consumed += Piece)
            output.Put(data.subspan(consumed, std::min(Piece, data.size() - consumed)));
        consumed = data.size();
        return ZipOk;
    }
    zip::TBitInput input(data);
    int result = header.method == 1 ? zip::Unshrink(input, output, header.size)
                 : header.method == 6
                     ? zip::Explode(input, output, header.flags, header.size)
                     : zip::Unreduce(input, output, header.method - 1, header.size);
    consumed = input.BytesConsumed();
    return result;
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

} // namespace

int ZipExtractToMemory(const std::string& archiveName, std::span<uint8_t> buffer, size_t& stored,
                       int32_t localHeaderOffset) {
    stored = 0;
    TRunningMark mark;
    if (!mark.Acquired())
        return ZipBusy;
    TFile file = OpenForReading(archiveName);
    if (!file)
        return ZipReadError;
    int64_t fileSize = FileSize(file.get());
    TLocalHeader header;
    if (fileSize < 0 || !ReadLocalHeader(file.get(), localHeaderOffset, header))
        return ZipStructureError;
    if (!MethodSupported(header.method))
        return ZipUnsupportedMethod;
    if (header.flags & FlagEncrypted)
        return ZipEncrypted;
    // The compressed data (and a data descriptor after it) is read at once; how much is
    // bounded by the file's real size, never by a size field alone.
    int64_t wanted =
        header.compressedSize < 0 ? fileSize - header.dataStart : header.compressedSize + 16;
    int64_t available =
        std::clamp<int64_t>(fileSize - header.dataStart, 0, std::numeric_limits<uint32_t>::max());
    std::vector<uint8_t> data(static_cast<size_t>(std::clamp<int64_t>(wanted, 0, available)));
    if (!data.empty() && !ReadAt(file.get(), header.dataStart, data))
        return ZipReadError;
    std::span<const uint8_t> compressed(data);
    if (header.compressedSize >= 0)
        compressed = compressed.first(
            std::min(compressed.size(), static_cast<size_t>(header.compressedSize)));

    zip::TOutput output(buffer);
    size_t consumed = 0;
    int result = Decompress(header, compressed, output, consumed);
    stored = output.Stored();
    if (result != ZipOk || output.Full())
        return result;
    uint32_t expected = header.crc;
    if (header.flags & FlagDescriptor) {
        size_t at =
            header.compressedSize >= 0 ? static_cast<size_t>(header.compressedSize) : consumed;
        TByteReader reader(data);
        if (!reader.Seek(at) || !reader.Skip(4) || !reader.U32(expected))
            return ZipReadError;
    }
    return output.Crc() == expected ? ZipOk : ZipCrcMismatch;
}

} // namespace tessera
