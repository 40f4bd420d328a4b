// Whole-file reading and safe writing. Saving never destroys the previous file: the bytes go
// to a temporary file in the same folder, which replaces the target only when all were written
// and are on the disk.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessera {

// A file read a piece at a time, so that a large one is never held whole.
class TFileReader {
public:
    TFileReader() = default;
    ~TFileReader();
    TFileReader(const TFileReader&) = delete;
    TFileReader& operator=(const TFileReader&) = delete;

    // False with the system's reason, or "file too large" past maxBytes.
    bool Open(const std::string& fileName, uint64_t maxBytes, std::string& error);
    // The size when it was opened.
    uint64_t Size() const { return size_; }
    // Fills out from offset; got is less than out's size only at the end of the file. False
    // with the system's reason.
    bool ReadAt(uint64_t offset, std::span<uint8_t> out, size_t& got, std::string& error);

private:
    int fd_ = -1;
    uint64_t size_ = 0;
};

// Reads at most maxBytes; error gets the system's reason (or "file too large") on failure.
bool ReadWholeFile(const std::string& fileName, std::vector<uint8_t>& bytes, std::string& error,
                   uint64_t maxBytes = uint64_t(1) << 31);
// What a save does with a symbolic link at the target's name.
enum class TLinks {
    // Saving writes through the links to the file they name, keeping that file's owner, group,
    // mode, ACLs and extended attributes. Where a replacement cannot keep what the file is (a
    // device or pipe, a file with several hard links, an owner or ACL this user cannot set) the
    // bytes are written into the file itself.
    Follow,
    // A new plain file takes the name, whatever was there: for extracting archives, where a link
    // planted in the folder must not lead the write elsewhere.
    Replace,
};

// True only when every byte was written and synced; error gets the system's reason otherwise.
bool WriteFileSafely(const std::string& fileName, std::span<const uint8_t> bytes,
                     std::string& error, TLinks links = TLinks::Follow);
inline bool WriteFileSafely(const std::string& fileName, const std::string& text,
                            std::string& error, TLinks links = TLinks::Follow) {
    return WriteFileSafely(
        fileName,
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error,
        links);
}

} // namespace tessera
