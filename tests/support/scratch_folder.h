// A private folder for a test's files under the temporary folder. mkdtemp picks a name nobody
// can have taken before and makes it for this user alone, so tests are safe on a shared machine
// and two runs at once never meet.
#pragma once
#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <string>

namespace tessera::test {

inline std::filesystem::path MakeScratchFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch folder for " + prefix);
    return pattern;
}

} // namespace tessera::test
