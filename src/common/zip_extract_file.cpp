#include "common/zip_extract_file.h"
#include "common/file_io.h"

#include <filesystem>
#include <sstream>
#include <vector>

namespace tessera {

namespace fs = std::filesystem;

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
    if (!ZipEntrySizePlausible(entry))
        return ZipImplausibleSize;
    std::vector<uint8_t> data(static_cast<size_t>(entry.size));
    size_t stored = 0;
    int result = ZipExtractToMemory(archiveName, data, stored, entry.localHeaderOffset);
    if (result != ZipOk)
        return result;
    data.resize(stored);
    fs::create_directories(target.parent_path(), error);
    std::string reason;
    if (!fs::is_directory(target.parent_path(), error) ||
        !WriteFileSafely(path, data, reason, TLinks::Replace))
        return ZipWriteError;
    return ZipOk;
}

} // namespace tessera
