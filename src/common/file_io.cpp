#include "common/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tessera {

namespace {
std::string SystemReason() {
    return std::strerror(errno);
}

namespace fs = std::filesystem;

// Short, so that a file whose name is near the system's limit still gets a temporary beside it.
constexpr char TemporaryName[] = ".tsXXXXXX";
// As many links as the system itself follows before it gives up.
constexpr int MaxLinkHops = 40;
constexpr char AclAttribute[] = "system.posix_acl_access";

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

// Devices and pipes cannot be synced; that is no failure of the write.
bool Sync(int fd) {
    return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
}

// Closes fd; a failed close is a failed write (some file systems report errors only there).
bool CloseChecked(int fd, bool ok, std::string& error) {
    if (!ok)
        error = SystemReason();
    if (::close(fd) != 0 && ok) {
        error = SystemReason();
        return false;
    }
    return ok;
}

// The kernel's rule for links in sticky folders that anyone may write: such a link is followed
// only when it belongs to this user or to the folder's owner.
bool MayFollowLink(const fs::path& link, const struct stat& linkInfo) {
    if (linkInfo.st_uid == ::geteuid())
        return true;
    const fs::path parent = link.parent_path().empty() ? fs::path(".") : link.parent_path();
    struct stat folder {};
    if (::stat(parent.c_str(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || folder.st_uid == linkInfo.st_uid;
}

// The file a name finally refers to, following symbolic links also when the last one names a
// file that does not exist yet.
bool ResolveLinks(const std::string& fileName, TLinks links, std::string& resolved,
                  std::string& error) {
    fs::path path(fileName);
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            resolved = path.string();
            return true;
        }
        if (links == TLinks::Refuse) {
            error = "a symbolic link is at this name, which is made from another file's name; "
                    "it is not followed";
            return false;
        }
        if (!MayFollowLink(path, info)) {
            error = "the symbolic link belongs to another user in a folder open to all; "
                    "it is not followed";
            return false;
        }
        std::error_code code;
        fs::path next = fs::read_symlink(path, code);
        if (code) {
            error = code.message();
            return false;
        }
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    error = std::strerror(ELOOP);
    return false;
}

// Copies the extended attributes of the file at from onto fd. Attributes this user may not set
// are left out, except the ACL: without it the group bits of the mode would grant what the ACL
// withheld, so its loss is a failure.
bool CopyExtendedAttributes(const std::string& from, int fd) {
    ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
    if (size <= 0)
        return true;
    std::string names(static_cast<size_t>(size), '\0');
    size = ::listxattr(from.c_str(), names.data(), names.size());
    if (size <= 0)
        return true;
    names.resize(static_cast<size_t>(size));
    bool aclKept = true;
    for (size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const char* name = names.c_str() + at;
        ssize_t length = ::getxattr(from.c_str(), name, nullptr, 0);
        std::vector<char> value(static_cast<size_t>(std::max<ssize_t>(length, 0)));
        length = length < 0 ? -1 : ::getxattr(from.c_str(), name, value.data(), value.size());
        const bool copied =
            length >= 0 && ::fsetxattr(fd, name, value.data(), static_cast<size_t>(length), 0) == 0;
        if (!copied && std::strcmp(name, AclAttribute) == 0)
            aclKept = false;
    }
    return aclKept;
}

// Gives the new file at fd what the file it replaces had; false when the owner, the group or
// the ACL cannot be kept. The mode comes last, as a change of owner clears set-id bits.
bool KeepAttributes(int fd, const std::string& original, const struct stat& info) {
    return ::fchown(fd, info.st_uid, info.st_gid) == 0 && CopyExtendedAttributes(original, fd) &&
           ::fchmod(fd, info.st_mode & 07777) == 0;
}

mode_t NewFileMode() {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Makes a rename in folder durable. A folder this user cannot open is left to the system.
bool SyncFolder(const fs::path& folder, std::string& error) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true;
    return CloseChecked(fd, Sync(fd), error);
}

// Writes the bytes into the file itself: for what a rename would replace by something else.
// A regular file first gets room for all bytes, so that a full disk changes nothing.
bool WriteInPlace(const std::string& target, std::span<const uint8_t> bytes,
                  const struct stat& info, std::string& error) {
    // Without O_NONBLOCK, opening a pipe nobody reads would wait for ever. The links were
    // resolved already: one put at the name since then is not followed.
    int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) {
        error = SystemReason();
        return false;
    }
    bool ok = ::fcntl(fd, F_SETFL, 0) == 0;
    const bool regular = S_ISREG(info.st_mode);
    const off_t size = static_cast<off_t>(bytes.size());
    if (ok && regular && size > 0 && ::fallocate(fd, 0, 0, size) != 0)
        ok = errno == EOPNOTSUPP;
    ok = ok && WriteAll(fd, bytes) && (!regular || ::ftruncate(fd, size) == 0) && Sync(fd);
    return CloseChecked(fd, ok, error);
}

// The crash-safe save: a temporary file beside the target, synced, renamed over the target,
// and the folder synced so that the rename itself survives a crash. previous describes the
// file being replaced; null for a new file.
bool ReplaceThroughTemporary(const std::string& target, std::span<const uint8_t> bytes,
                             const struct stat* previous, std::string& error) {
    const fs::path parent = fs::path(target).parent_path();
    const fs::path folder = parent.empty() ? fs::path(".") : parent;
    std::string temporary = (folder / TemporaryName).string();
    int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = SystemReason();
        return false;
    }
    if (previous != nullptr && !KeepAttributes(fd, target, *previous)) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return WriteInPlace(target, bytes, *previous, error);
    }
    bool ok = (previous != nullptr || ::fchmod(fd, NewFileMode()) == 0) && WriteAll(fd, bytes) &&
              ::fsync(fd) == 0;
    ok = CloseChecked(fd, ok, error);
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = SystemReason();
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    return SyncFolder(folder, error);
}

std::string NotRegularReason(mode_t mode) {
    if (S_ISDIR(mode))
        return std::strerror(EISDIR);
    if (S_ISFIFO(mode))
        return "a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device, not a file";
    if (S_ISSOCK(mode))
        return "a socket, not a file";
    return "not a regular file";
}

} // namespace

TFileReader::~TFileReader() {
    if (fd_ >= 0)
        ::close(fd_);
}

int OpenRegularFile(const std::string& fileName, std::string& error) {
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error = SystemReason();
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        error = SystemReason();
    else if (!S_ISREG(info.st_mode))
        error = NotRegularReason(info.st_mode);
    else if (::fcntl(fd, F_SETFL, 0) != 0)
        error = SystemReason();
    else
        return fd;
    ::close(fd);
    return -1;
}

bool TFileReader::Open(const std::string& fileName, uint64_t maxBytes, std::string& error) {
    fd_ = OpenRegularFile(fileName, error);
    if (fd_ < 0)
        return false;
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        error = SystemReason();
        return false;
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        error = FileTooLarge;
        return false;
    }
    size_ = static_cast<uint64_t>(info.st_size);
    return true;
}

bool TFileReader::ReadAt(uint64_t offset, std::span<uint8_t> out, size_t& got, std::string& error) {
    got = 0;
    while (got < out.size()) {
        const ssize_t n =
            ::pread(fd_, out.data() + got, out.size() - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = SystemReason();
            return false;
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    return true;
}

bool ReadWholeFile(const std::string& fileName, std::vector<uint8_t>& bytes, std::string& error,
                   uint64_t maxBytes) {
    bytes.clear();
    TFileReader file;
    if (!file.Open(fileName, maxBytes, error))
        return false;
    bytes.resize(static_cast<size_t>(file.Size()));
    size_t got = 0;
    if (!file.ReadAt(0, bytes, got, error)) {
        bytes.clear();
        return false;
    }
    bytes.resize(got);
    return true;
}

bool WriteFileSafely(const std::string& fileName, std::span<const uint8_t> bytes,
                     std::string& error, TLinks links) {
    if (links == TLinks::Replace)
        return ReplaceThroughTemporary(fileName, bytes, nullptr, error);
    std::string target;
    if (!ResolveLinks(fileName, links, target, error))
        return false;
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0)
        return ReplaceThroughTemporary(target, bytes, nullptr, error);
    if (S_ISDIR(info.st_mode)) {
        error = std::strerror(EISDIR);
        return false;
    }
    if (!S_ISREG(info.st_mode) || info.st_nlink > 1)
        return WriteInPlace(target, bytes, info, error);
    return ReplaceThroughTemporary(target, bytes, &info, error);
}

bool WriteIntoFile(const std::string& fileName, std::span<const uint8_t> bytes,
                   std::string& error) {
    std::string target;
    if (!ResolveLinks(fileName, TLinks::Follow, target, error))
        return false;
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode))
            return WriteInPlace(target, bytes, info, error);
        error = std::strerror(EISDIR);
        return false;
    }
    const int fd =
        ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        error = SystemReason();
        return false;
    }
    return CloseChecked(fd, WriteAll(fd, bytes), error);
}

} // namespace tessera
