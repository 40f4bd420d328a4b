// Whole-file reading and safe writing. Saving never destroys the previous file: the bytes go
// to a temporary file in the same folder, which replaces the target only when all were written
// and are on the disk.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessera {

// Opens a file for reading without waiting on it: a named pipe or a device would block the
// open or the reads for ever, so anything but a regular file is refused with a reason. The
// descriptor, or -1 with the reason in error.
int OpenRegularFile(const std::string& fileName, std::string& error);

// The reason a read gives for a file past its limit, for callers that say it in their own words.
inline constexpr std::string_view FileTooLarge = "file too large";

// A file read a piece at a time, so that a large one is never held whole.
class TFileReader {
public:
    TFileReader() = default;
    ~TFileReader();
    TFileReader(const TFileReader&) = delete;
    TFileReader& operator=(const TFileReader&) = delete;

    // False with the system's reason, "file too large" past maxBytes, or why it is not a
    // regular file.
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
// What a save does with a symbolic link at the target's name. Whatever the mode, a link in a
// sticky folder that anyone may write (/tmp) is followed only when it belongs to this user or
// to the folder's owner, as the kernel's own rule for such folders says: another user's link
// there must not lead our write into a file of ours.
enum class TLinks {
    // Saving writes through the links to the file they name, keeping that file's owner, group,
    // mode, ACLs and extended attributes. Where a replacement cannot keep what the file is (a
    // device or pipe, a file with several hard links, an owner or ACL this user cannot set) the
    // bytes are written into the file itself.
    Follow,
    // A link at the name is refused: for a file named after another one (a side file), whose
    // name the user never typed and so never chose to lead anywhere.
    Refuse,
    // A new plain file takes the name, whatever was there: for extracting archives, where a link
    // planted in the folder must not lead the write elsewhere.
    Replace,
};

// True only when every byte was written and synced; error gets the system's reason otherwise.
bool WriteFileSafely(const std::string& fileName, std::span<const uint8_t> bytes,
                     std::string& error, TLinks links = TLinks::Follow);
// Writes the bytes into the file at the name itself (made when missing), not through a
// replacement: for scratch output that the caller made and reads back by that very name, as a
// file manager's thumbnailer does. Links are followed as for TLinks::Follow.
bool WriteIntoFile(const std::string& fileName, std::span<const uint8_t> bytes, std::string& error);

inline bool WriteFileSafely(const std::string& fileName, const std::string& text,
                            std::string& error, TLinks links = TLinks::Follow) {
    return WriteFileSafely(
        fileName,
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error,
        links);
}

} // namespace tessera
