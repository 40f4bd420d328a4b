#include "shell/recent_files.h"

#include <algorithm>
#include <filesystem>

namespace tessera {

void TRecentFiles::SetNames(const std::vector<std::string>& names) {
    names_.clear();
    for (const std::string& name : names) {
        if (static_cast<int>(names_.size()) == MaxRecentFiles)
            break;
        if (!name.empty() && std::find(names_.begin(), names_.end(), name) == names_.end())
            names_.push_back(name);
    }
}

bool TRecentFiles::Add(const std::string& name) {
    if (name.empty() || (!names_.empty() && names_.front() == name))
        return false;
    Remove(name);
    names_.insert(names_.begin(), name);
    if (static_cast<int>(names_.size()) > MaxRecentFiles)
        names_.resize(MaxRecentFiles);
    return true;
}

bool TRecentFiles::Remove(const std::string& name) {
    const auto found = std::find(names_.begin(), names_.end(), name);
    if (found == names_.end())
        return false;
    names_.erase(found);
    return true;
}

bool RecentFileExists(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_regular_file(name, error);
}

std::string MissingRecentFileMessage(const std::string& name) {
    return "The file\n" + name + "\nno longer exists. It was removed from the recent files.";
}

} // namespace tessera
