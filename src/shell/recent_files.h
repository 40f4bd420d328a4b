// The "Recent files" list of the File menu: the last files opened or saved, newest first, each
// name once, at most MaxRecentFiles of them.
#pragma once
#include <string>
#include <vector>

namespace tessera {

constexpr int MaxRecentFiles = 10;

class TRecentFiles {
public:
    // Takes a stored list: empty and repeated names are dropped, the rest cut to the limit.
    void SetNames(const std::vector<std::string>& names);
    const std::vector<std::string>& Names() const { return names_; }

    // Puts name first; false when the list stayed as it was (an empty name, or already first).
    bool Add(const std::string& name);
    // False when name was not in the list.
    bool Remove(const std::string& name);

private:
    std::vector<std::string> names_;
};

// Whether the entry still names a file that can be opened; a folder or a vanished file is not.
bool RecentFileExists(const std::string& name);

// The message when an entry's file is gone and the entry is taken out of the list.
std::string MissingRecentFileMessage(const std::string& name);

} // namespace tessera
