#include "common/side_files.h"

#include "common/korvane.h"

#include <filesystem>

namespace tessera {

std::string InstalledDataDir() {
    const std::filesystem::path dir =
        (std::filesystem::path(ProgramDir()) / TESSERA_DATA_FROM_PROGRAM).lexically_normal();
    std::string text = dir.string();
    if (!text.empty() && text.back() != '/')
        text.push_back('/');
    return text;
}

std::string SideFilePath(const std::string& name) {
    const std::string beside = ProgramDir() + name;
    std::error_code ec;
    if (std::filesystem::exists(beside, ec))
        return beside;
    const std::string installed = InstalledDataDir() + name;
    return std::filesystem::exists(installed, ec) ? installed : beside;
}

} // namespace tessera
