/*
 * Keeps the install archive in a fresh folder made by mkdtemp, and removes folder and file on
 * destruction or before each new Write.
 */
#include "setup/temporary_archive.h"
#include "common/file_io.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace tessera::setup {

namespace fs = std::filesystem;

TTemporaryArchive::~TTemporaryArchive() {
    Remove();
}

void TTemporaryArchive::Remove() {
    std::error_code error;
    if (!folder_.empty())
        fs::remove_all(folder_, error);
    folder_.clear();
    fileName_.clear();
}

bool TTemporaryArchive::Write(const std::string& parentFolder, std::span<const uint8_t> bytes,
                              std::string& error) {
    // A second Write first deletes the previous folder, so at most one archive exists per object.
    Remove();
    std::string folder =
        ((parentFolder.empty() ? fs::path(".") : fs::path(parentFolder)) / "tessera-setup.XXXXXX")
            .string();
    // mkdtemp rewrites the X's in the buffer in place, so folder then holds the created name; an
    // empty parent means the current folder.
    if (::mkdtemp(folder.data()) == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    folder_ = folder;
    const std::string fileName = (fs::path(folder) / "archive.zip").string();
    // fileName_ is set only after a successful write, so FileName stays empty on failure while
    // Remove deletes the half-made folder.
    if (!WriteFileSafely(fileName, bytes, error, TLinks::Replace)) {
        Remove();
        return false;
    }
    fileName_ = fileName;
    return true;
}

} // namespace tessera::setup
