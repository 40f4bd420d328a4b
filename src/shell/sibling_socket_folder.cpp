#include "shell/sibling_socket_folder.h"
#include "common/korvane.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tessera {

namespace {

constexpr mode_t PrivateMode = 0700;

// A folder itself (not a link to one), owned by this user and closed to everyone else.
bool IsPrivateFolder(const std::string& folder) {
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

bool RuntimeFolder(std::string& folder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/' || !IsPrivateFolder(runtime))
        return false;
    folder = runtime;
    if (folder.back() != '/')
        folder.push_back('/');
    return true;
}

} // namespace

bool SiblingSocketFolder(std::string& folder, std::string& error) {
    if (RuntimeFolder(folder))
        return true;
    const std::string temporary = TempDir();
    if (temporary.empty()) {
        error = "no temporary folder";
        return false;
    }
    folder = temporary + "tessera-" + std::to_string(::geteuid()) + "/";
    if (::mkdir(folder.c_str(), PrivateMode) != 0 && errno != EEXIST) {
        error = folder + ": " + std::strerror(errno);
        return false;
    }
    if (!IsPrivateFolder(folder)) {
        error = folder + ": belongs to another user or is open to others";
        return false;
    }
    return true;
}

std::string SiblingSocketPath(const std::string& serverName, std::string& error) {
    std::string folder;
    return SiblingSocketFolder(folder, error) ? folder + serverName : std::string();
}

} // namespace tessera
