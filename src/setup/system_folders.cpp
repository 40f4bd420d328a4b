/*
 * Carries out the installer's small system tasks on a POSIX system: placeholder expansion over
 * folder templates, folder creation, free-space measurement, desktop-entry shortcuts and a
 * detached self-deletion script. ReplaceAll is the shared text helper behind placeholders, name
 * marks and hard spaces. RunAndWait spawns external programs and is what DeleteSelfLater uses to
 * start its script. Folder strings keep the header's rule of ending with "/" or being empty, which
 * WithSlash enforces.
 */
#include "setup/system_folders.h"
#include "common/file_io.h"
#include "setup/desktop_entry_text.h"
#include "setup/file_type_registration.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawnp so the child gets this process's environment.
extern char** environ;

namespace tessera::setup {

namespace fs = std::filesystem;

namespace {
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // Searching again from at + to.size() skips the inserted text, so a replacement that contains
    // from is not replaced again: from "a" to "aa" on "a" gives "aa" and stops.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A word that sh reads back as exactly text.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    return folder;
}

std::string ProgramFilesFolder() {
    if (IsAdministrator())
        return "/opt/";
    const char* home = std::getenv("HOME");
    // With HOME unset, WithSlash("") stays empty, so the result is the relative ".local/opt/".
    return WithSlash(home ? home : "") + ".local/opt/";
}

std::string ExpandPlaceholders(const std::string& folderTemplate, const std::string& userFolder,
                               const TSystemFolders& folders) {
    std::string result = folderTemplate;
    // Placeholders are replaced in this order, so a folder value that itself contains <USER> is
    // expanded by the last step.
    ReplaceAll(result, "<WINDOWS>", folders.windows);
    ReplaceAll(result, "<SYSTEM32>", folders.system);
    ReplaceAll(result, "<PROGRAMS>", folders.programs);
    ReplaceAll(result, "<USER>", userFolder);
    return result.empty() ? result : WithSlash(result);
}

bool ForceFolders(const std::string& path) {
    if (path.empty())
        return true;
    std::error_code error;
    // Creation errors are not reported here; success is judged by whether path is a folder
    // afterwards, so an already existing folder counts as success.
    fs::create_directories(path, error);
    return fs::is_directory(path, error);
}

int64_t AvailableSpace(const std::string& path) {
    // Only absolute paths are measured; a relative or empty one gives -1.
    if (path.empty() || path[0] != '/')
        return -1;
    std::error_code error;
    fs::path existing = fs::path(path);
    // Walks up to the nearest existing ancestor, since the installation folder may not exist yet:
    // /opt/new/app/ becomes /opt/new/app, then /opt/new, then /opt if that exists. The root, whose
    // parent is itself, ends the loop.
    while (!fs::exists(existing, error) && existing.has_parent_path() &&
           existing.parent_path() != existing)
        existing = existing.parent_path();
    struct statvfs info {};
    if (::statvfs(existing.c_str(), &info) != 0)
        return -1;
    // Blocks free to unprivileged users times the fragment size, giving bytes.
    return static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize);
}

bool CreateShortcut(const std::string& target, const std::string& linkFile,
                    const std::string& description) {
    // Name, Exec and Path all pass through DesktopString. Path is the target's own folder, which
    // the desktop entry format uses as the started program's working folder.
    const std::string entry = "[Desktop Entry]\n"
                              "Type=Application\n"
                              "Name=" +
                              DesktopString(description) +
                              "\n"
                              "Exec=" +
                              DesktopString(DesktopQuoted(target)) +
                              "\n"
                              "Path=" +
                              DesktopString(fs::path(target).parent_path().string()) +
                              "\n"
                              "Terminal=false\n";
    std::string error;
    // The link's folder is created first, so a missing applications or desktop folder does not
    // make the write fail.
    if (!ForceFolders(fs::path(linkFile).parent_path().string()) ||
        !WriteFileSafely(linkFile, entry, error))
        return false;
    // Desktops start only entries marked executable.
    std::error_code code;
    fs::permissions(linkFile, fs::perms::owner_exec, fs::perm_options::add, code);
    return true;
}

std::string FillNameMarks(const std::string& line, const std::string& name) {
    std::string result = line;
    ReplaceAll(result, "%s", name);
    return result;
}

std::string BlanksToHardSpaces(const std::string& text) {
    std::string result = text;
    ReplaceAll(result, " ", "\xC2\xA0");
    return result;
}

bool DeleteSelfLater(const std::string& uninstaller, const std::string& folder, pid_t pid) {
    // The script lies in folder beside the uninstaller and deletes itself last. Both names are
    // shell-quoted because folder may hold blanks or quotes.
    const std::string script = WithSlash(folder) + "delinst.sh";
    // kill -0 sends no signal and only tests whether pid still exists, so the loop polls every 0.2
    // seconds until that process has ended.
    const std::string text = "#!/bin/sh\n"
                             "while kill -0 " +
                             std::to_string(pid) +
                             " 2>/dev/null; do sleep 0.2; done\n"
                             "rm -f " +
                             ShellQuoted(uninstaller) +
                             "\n"
                             "rm -f " +
                             ShellQuoted(script) + "\n";
    std::string error;
    // The wait in RunAndWait covers only setsid, not the script, which must keep running until
    // this very process has exited.
    if (!WriteFileSafely(script, text, error))
        return false;
    // setsid detaches the script from this process, so it outlives the uninstaller.
    return RunAndWait({"setsid", "-f", "/bin/sh", script});
}

bool RunAndWait(const std::vector<std::string>& arguments) {
    // argv points into the strings of arguments, so arguments must outlive the spawn; the null
    // entry ends the list as exec requires.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's input, output and error are all bound to /dev/null, so nothing it prints reaches
    // the installer's terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    // posix_spawnp searches the path for argv[0]; a nonzero status means the child was not
    // started.
    int status = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (status != 0)
        return false;
    int exitStatus = 0;
    // waitpid is retried when a signal interrupts it. A child ended by a signal counts as failure,
    // because WIFEXITED is false then.
    while (::waitpid(child, &exitStatus, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0;
}

} // namespace tessera::setup
