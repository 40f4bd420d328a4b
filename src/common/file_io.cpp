#include "common/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tessera {

namespace {
std::string SystemReason() {
    return std::strerror(errno);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}
} // namespace

bool ReadWholeFile(const std::string& fileName, std::vector<uint8_t>& bytes, std::string& error,
                   uint64_t maxBytes) {
    bytes.clear();
    int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = SystemReason();
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : SystemReason();
        ::close(fd);
        return false;
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        error = "file too large";
        ::close(fd);
        return false;
    }
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = SystemReason();
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    bytes.resize(done);
    ::close(fd);
    return true;
}

bool WriteFileSafely(const std::string& fileName, std::span<const uint8_t> bytes,
                     std::string& error) {
    std::filesystem::path target(fileName);
    std::filesystem::path dir = target.parent_path();
    std::string pattern = ((dir.empty() ? std::filesystem::path(".") : dir) /
                           ("." + target.filename().string() + ".XXXXXX"))
                              .string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        error = SystemReason();
        return false;
    }
    // Keep the permissions an existing file had; new files get the usual 0666 less umask.
    struct stat info {};
    mode_t mode;
    if (::stat(fileName.c_str(), &info) == 0) {
        mode = info.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    if (!ok)
        error = SystemReason();
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = SystemReason();
    }
    if (ok && std::rename(pattern.c_str(), fileName.c_str()) != 0) {
        ok = false;
        error = SystemReason();
    }
    if (!ok)
        ::unlink(pattern.c_str());
    return ok;
}

} // namespace tessera
