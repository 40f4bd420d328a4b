// The install archive while setup runs: a file in a private folder that only this user can
// enter (mkdtemp, mode 0700), so that nobody else can put their own archive in its place.
// Folder and file go again with the object.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace tessera::setup {

class TTemporaryArchive {
public:
    TTemporaryArchive() = default;
    ~TTemporaryArchive();
    TTemporaryArchive(const TTemporaryArchive&) = delete;
    TTemporaryArchive& operator=(const TTemporaryArchive&) = delete;

    // Creates the private folder inside parentFolder and writes bytes there; false with the
    // system's reason in error when either fails, leaving nothing behind.
    bool Write(const std::string& parentFolder, std::span<const uint8_t> bytes, std::string& error);
    // The archive's file name; empty until Write succeeded.
    const std::string& FileName() const { return fileName_; }

private:
    void Remove();

    std::string folder_, fileName_;
};

} // namespace tessera::setup
