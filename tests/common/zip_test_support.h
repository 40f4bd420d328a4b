// Helpers of the ZIP tests: a scratch folder, running Info-ZIP zip in it, and a small
// archive builder for entries that no tool writes (other methods, broken fields).
#pragma once
#include "common/byte_reader.h"
#include "scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace tessera::test {

class TScratchDir {
public:
    explicit TScratchDir(const std::string& tag) { path_ = MakeScratchFolder("tessera-" + tag); }
    ~TScratchDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
inline void WriteText(const std::string& name, const std::string& text) {
    WriteBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
}
inline std::vector<uint8_t> ReadBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Runs a shell command in folder; true when it exited with 0.
inline bool RunIn(const std::filesystem::path& folder, const std::string& command) {
    std::string line = "cd '" + folder.string() + "' && (" + command + ") >/dev/null 2>&1";
    return std::system(line.c_str()) == 0;
}

inline uint32_t Crc32Of(const std::vector<uint8_t>& bytes) {
    return static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

// Raw deflate data, as ZIP entries hold it.
inline std::vector<uint8_t> RawDeflate(const std::string& text) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(compressBound(static_cast<uLong>(text.size())) + 16);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

struct TBuiltEntry {
    std::string name;
    uint16_t method = 0;
    uint16_t flags = 0;
    std::vector<uint8_t> data;                     // as stored in the archive
    uint32_t size = 0;                             // uncompressed
    std::optional<uint32_t> claimedCompressedSize; // in place of the stored bytes' count
    uint32_t crc = 0;
    uint8_t host = 0;
    uint8_t attributes = 0x20;
    // As streaming writers make them: the local header's CRC and sizes 0, a data descriptor
    // with its signature after the data.
    bool deferred = false;
};

// A stored entry whose CRC and sizes match its bytes.
inline TBuiltEntry StoredEntry(const std::string& name, const std::string& text) {
    TBuiltEntry entry;
    entry.name = name;
    entry.data.assign(text.begin(), text.end());
    entry.size = static_cast<uint32_t>(text.size());
    entry.crc = Crc32Of(entry.data);
    return entry;
}

inline std::vector<uint8_t> BuildArchive(const std::vector<TBuiltEntry>& entries) {
    std::vector<uint8_t> out, directory;
    for (const TBuiltEntry& entry : entries) {
        uint32_t offset = static_cast<uint32_t>(out.size());
        PutU32(out, 0x04034B50);
        PutU16(out, 20);
        PutU16(out, entry.flags | (entry.deferred ? 0x08 : 0));
        PutU16(out, entry.method);
        PutU32(out, 0);
        PutU32(out, entry.deferred ? 0 : entry.crc);
        PutU32(out, entry.deferred ? 0 : static_cast<uint32_t>(entry.data.size()));
        PutU32(out, entry.deferred ? 0 : entry.size);
        PutU16(out, static_cast<unsigned>(entry.name.size()));
        PutU16(out, 0);
        PutText(out, entry.name);
        PutBytes(out, entry.data);
        if (entry.deferred) {
            PutU32(out, 0x08074B50);
            PutU32(out, entry.crc);
            PutU32(out, static_cast<uint32_t>(entry.data.size()));
            PutU32(out, entry.size);
        }
        PutU32(directory, 0x02014B50);
        PutU8(directory, 20);
        PutU8(directory, entry.host);
        PutU16(directory, 20);
        PutU16(directory, entry.flags | (entry.deferred ? 0x08 : 0));
        PutU16(directory, entry.method);
        PutU32(directory, 0);
        PutU32(directory, entry.crc);
        PutU32(directory,
               entry.claimedCompressedSize.value_or(static_cast<uint32_t>(entry.data.size())));
        PutU32(directory, entry.size);
        PutU16(directory, static_cast<unsigned>(entry.name.size()));
        PutU32(directory, 0); // extra and comment lengths
        PutU32(directory, 0); // disk, internal attributes
        PutU32(directory, entry.attributes);
        PutU32(directory, offset);
        PutText(directory, entry.name);
    }
    uint32_t directoryStart = static_cast<uint32_t>(out.size());
    PutBytes(out, directory);
    PutU32(out, 0x06054B50);
    PutU32(out, 0);
    PutU16(out, static_cast<unsigned>(entries.size()));
    PutU16(out, static_cast<unsigned>(entries.size()));
    PutU32(out, static_cast<uint32_t>(directory.size()));
    PutU32(out, directoryStart);
    PutU16(out, 0);
    return out;
}

} // namespace tessera::test
