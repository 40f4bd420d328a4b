// The folders that an installation writes to and the small system operations of the
// installer: placeholders, folder creation, shortcuts, free space, self-deletion.
#pragma once
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tessera::setup {

// Every folder ends with "/" or is empty when the system does not know it.
struct TSystemFolders {
    std::string programs;   // <PROGRAMS>: ~/.local/opt/, or /opt/ for root
    std::string windows;    // <WINDOWS>
    std::string system;     // <SYSTEM32>
    std::string desktop;    // shortcuts on the desktop
    std::string startMenu;  // the applications menu: desktop entries of programs
    std::string templates;  // "new empty file" entries
    std::string dataHome;   // MIME packages and desktop entries of file types
    std::string configHome; // mimeapps.list
};

std::string WithSlash(std::string folder);
// ~/.local/opt/ for a user, /opt/ for root.
std::string ProgramFilesFolder();

// Replaces <WINDOWS>, <SYSTEM32>, <PROGRAMS> and <USER> (case matters) and ends the result
// with "/".
std::string ExpandPlaceholders(const std::string& folderTemplate, const std::string& userFolder,
                               const TSystemFolders& folders);
// Creates every missing folder of path; true when it exists afterwards (also for "").
bool ForceFolders(const std::string& path);
// Free bytes of the file system that holds path (its nearest existing folder); -1 when
// none can be measured.
int64_t AvailableSpace(const std::string& path);
// A desktop entry that starts target in its own folder.
bool CreateShortcut(const std::string& target, const std::string& linkFile,
                    const std::string& description);
// Every "%s" replaced by name.
std::string FillNameMarks(const std::string& line, const std::string& name);
// Every blank becomes a no-break space, so a file type's description holds no blank.
std::string BlanksToHardSpaces(const std::string& text);

// Writes "delinst.sh" into folder and starts it detached: it waits until process pid has
// ended, deletes the uninstaller, then itself. False when the script cannot be started.
bool DeleteSelfLater(const std::string& uninstaller, const std::string& folder, pid_t pid);

// Runs a program found on the search path with its output discarded and waits for it; true
// when it exited with 0.
bool RunAndWait(const std::vector<std::string>& arguments);

} // namespace tessera::setup
