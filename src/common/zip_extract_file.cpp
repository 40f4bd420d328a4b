#include "common/zip_extract_file.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tessera {

namespace fs = std::filesystem;

namespace {

// Writes an entry into a private temporary file beside its target, renamed into place only
// once the whole entry extracted: a failed entry never leaves a partial file under its name.
class TFileSink : public TZipSink {
public:
    explicit TFileSink(const std::string& target)
        : target_(target), temporary_(TemporaryPattern(target)) {
        fd_ = ::mkstemp(temporary_.data());
        if (fd_ >= 0) {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            failed_ = ::fchmod(fd_, 0666 & ~mask) != 0;
        }
    }
    ~TFileSink() override {
        if (fd_ >= 0)
            ::close(fd_);
        if (!placed_)
            ::unlink(temporary_.c_str());
    }
    bool Opened() const { return fd_ >= 0; }
    bool Failed() const { return failed_; }

    bool Write(std::span<const uint8_t> piece) override {
        while (!piece.empty() && !failed_) {
            const ssize_t n = ::write(fd_, piece.data(), piece.size());
            if (n < 0 && errno == EINTR)
                continue;
            failed_ = n <= 0;
            if (n > 0)
                piece = piece.subspan(static_cast<size_t>(n));
        }
        return !failed_;
    }

    // Closes the file and moves it to its name; false when either fails.
    bool Place() {
        const int fd = fd_;
        fd_ = -1;
        failed_ = ::close(fd) != 0 || failed_;
        placed_ = !failed_ && std::rename(temporary_.c_str(), target_.c_str()) == 0;
        return placed_;
    }

private:
    static std::string TemporaryPattern(const std::string& target) {
        const fs::path path(target);
        return (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    }

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool failed_ = false;
    bool placed_ = false;
};

} // namespace

bool ZipRelativePath(const std::string& entryName, std::string& relative) {
    relative.clear();
    if (entryName.empty() || entryName[0] == '\\' || entryName[0] == '/' ||
        (entryName.size() >= 2 && entryName[1] == ':'))
        return false;
    std::stringstream parts(entryName);
    std::string part;
    while (std::getline(parts, part, '\\')) {
        if (part == "..") {
            relative.clear();
            return false;
        }
        if (part.empty() || part == ".")
            continue;
        relative += (relative.empty() ? "" : "/") + part;
    }
    return !relative.empty();
}

int ZipExtractToFolder(const std::string& archiveName, const TZipEntry& entry,
                       const std::string& folder, std::string& path) {
    std::string relative;
    path.clear();
    if (!ZipRelativePath(entry.name, relative))
        return ZipUnsafeName;
    const fs::path target = fs::path(folder) / relative;
    path = target.string();
    std::error_code error;
    if (entry.IsFolder()) {
        fs::create_directories(target, error);
        return fs::is_directory(target, error) ? ZipOk : ZipWriteError;
    }
    // What cannot be extracted at all says so before its size is looked at.
    if (const int extractable = ZipEntryExtractable(entry); extractable != ZipOk)
        return extractable;
    if (!ZipEntrySizePlausible(entry))
        return ZipImplausibleSize;
    fs::create_directories(target.parent_path(), error);
    if (!fs::is_directory(target.parent_path(), error))
        return ZipWriteError;
    TFileSink sink(path);
    if (!sink.Opened())
        return ZipWriteError;
    const int result = ZipExtractEntry(archiveName, entry, sink);
    if (sink.Failed())
        return ZipWriteError;
    if (result != ZipOk)
        return result;
    return sink.Place() ? ZipOk : ZipWriteError;
}

} // namespace tessera
