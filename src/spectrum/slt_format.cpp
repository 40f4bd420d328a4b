// SLT files: a paged Z80 snapshot, the signature 00 00 00 "SLT", a table of level and screen
// entries ended by an all-zero entry, and the entries' data, compressed as Z80 memory is.
#include "spectrum/snapshot_common.h"
#include "spectrum/snapshot_formats.h"
#include "spectrum/z80_format.h"

#include <cstring>

namespace tessera {

namespace {

constexpr int LevelData = 1;
constexpr int LoadingScreen = 3;

struct TLevelEntry {
    int type;
    int parameter;
    uint64_t length;
};

bool ReadLevelTable(TByteReader& stream, std::vector<TLevelEntry>& entries) {
    for (;;) {
        std::span<const uint8_t> bytes;
        if (!stream.Bytes(8, bytes))
            return false;
        const TRecord entry(bytes);
        if (entry.Word(0) == 0 && entry.Word(2) == 0 && entry.Dword(4) == 0)
            return true;
        entries.push_back({entry.Word(0), entry.Word(2), static_cast<uint64_t>(entry.Dword(4))});
    }
}

std::vector<uint8_t> Unpack(std::span<const uint8_t> packed) {
    std::vector<uint8_t> data(CountZ80Data(packed, false));
    ExpandZ80Data(packed, false, data);
    return data;
}

} // namespace

bool ReadSlt(TSpectrumFile& file, TByteReader& stream, const std::string& crcText, TProgress*,
             int64_t fileSize) {
    AddFileInfo(file, "Super Level Snapshot file", "", crcText, fileSize);
    if (!ReadZ80Paged(file, stream, 54) && !ReadZ80Paged(file, stream, 23))
        return false;
    std::span<const uint8_t> signature;
    if (!stream.Bytes(6, signature) || std::memcmp(signature.data(), "\0\0\0SLT", 6) != 0)
        return false;
    std::vector<TLevelEntry> entries;
    if (!ReadLevelTable(stream, entries))
        return false;
    uint64_t position = stream.Position();
    for (const TLevelEntry& entry : entries) {
        if ((entry.type == LevelData || entry.type == LoadingScreen) && entry.length > 0) {
            std::span<const uint8_t> packed;
            if (position > stream.Size() || !stream.Seek(position) ||
                !stream.Bytes(entry.length, packed))
                return false;
            std::vector<uint8_t> data = Unpack(packed);
            const int length = static_cast<int>(data.size());
            if (entry.type == LevelData) {
                file.AddBlockFormatted(33, {entry.parameter}, -1, length, std::move(data));
            } else {
                file.AddBlock(KindScreenData, std::move(data), length, -1);
                file.AddInfoBlock(34, {entry.parameter});
                file.ShiftLastBlockNumber(-1);
            }
        }
        position += entry.length;
    }
    return true;
}

} // namespace tessera
