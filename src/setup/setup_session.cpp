/*
 * Drives one run of setup, or of the uninstaller built from it. Load reads the payload's mode. For
 * installing, it unpacks the archive into a temporary file, sums the entry sizes and picks the
 * installation folder. For uninstalling, it takes the folder, file list and extension items
 * recorded by the installer. BuildInstallTasks or BuildUninstallTasks lists to-do lines, and the
 * Run methods mark them done by the same exact texts as each step succeeds. RunInstallation writes
 * an uninstaller carrying this program's image and the files it created, which RunUninstallation
 * later erases.
 */
#include "setup/setup_session.h"
#include "common/file_io.h"
#include "common/korvane.h"
#include "common/zip_extract_file.h"
#include "setup/file_type_registration.h"

#include <algorithm>
#include <filesystem>

namespace tessera::setup {

namespace fs = std::filesystem;

namespace {

// How a to-do line names an archive entry: relative to the installation folder.
std::string EntryLabel(const TZipEntry& entry) {
    std::string name = entry.name;
    // Backslashes become "/", so "docs\readme.txt" gives "Create file ../docs/readme.txt"
    // whichever separator the archive used.
    std::replace(name.begin(), name.end(), '\\', '/');
    return (entry.IsFolder() ? "Create directory ../" : "Create file ../") + name;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The editor's program: a top-level entry without an extension whose name begins with the
// first two letters of the product name and is longer than four characters.
bool IsMainProgram(const std::string& entryName, const std::string& productName) {
    // Product "Ab Tool" and entry "abedit" match: "ABEDIT" starts with "AB", is longer than 4
    // characters and has no dot, "/" or "\".
    const std::string name = Upper(entryName);
    return productName.size() >= 2 && name.size() > 4 &&
           name.starts_with(Upper(productName.substr(0, 2))) &&
           name.find_first_of("\\./") == std::string::npos;
}

std::string RegisterLine(const TExtensionItem& item, const char* verb) {
    // For example, "Register extension .scr (Spectrum screens file)"; the same text both adds the
    // task line and later marks it done.
    return std::string(verb) + " extension ." + item.Extension() + " (" + item.Description() + ")";
}

std::string EraseLine(const std::string& file) {
    // A shortcut's line shows its path without ShortcutSuffix.
    if (file.ends_with(ShortcutSuffix))
        return "Erase shortcut " + file.substr(0, file.size() - std::string(ShortcutSuffix).size());
    return "Erase file " + file;
}

} // namespace

TSetupSession::TSetupSession(const TSystemFolders& folders, TInstallRegistry& registry,
                             TShowMessage showMessage)
    : folders_(folders), registry_(registry), showMessage_(std::move(showMessage)) {}

TSetupSession::~TSetupSession() = default;

std::string TSetupSession::Key() const {
    return MakeKeyName(name_);
}

void TSetupSession::Load(const TProgramFile& file, const std::string& temporaryFolder) {
    // The image is kept so it can be written into the uninstaller later.
    programImage_ = file.image;
    TPayloadReader reader(file.payload);
    mode_ = reader.ReadMode();
    // Any other mode leaves the session unloaded, and StartPage then gives NoPage.
    if (mode_ == PayloadInstall)
        LoadInstall(reader, temporaryFolder);
    else if (mode_ == PayloadUninstall)
        LoadUninstall(reader);
}

TPage TSetupSession::StartPage() const {
    // A load error takes precedence over the mode.
    return !loadError_.empty()         ? NoPage
           : mode_ == PayloadInstall   ? PageWelcome
           : mode_ == PayloadUninstall ? PageUninstallation
                                       : NoPage;
}

void TSetupSession::LoadInstall(TPayloadReader& reader, const std::string& temporaryFolder) {
    install_ = ReadInstallPayload(reader);
    name_ = install_.name;
    version_ = install_.version;
    folderTemplate_ = install_.folderTemplate;
    std::string error;
    if (!temporaryArchive_.Write(temporaryFolder, install_.archive, error)) {
        // Installing from a missing or partial archive would leave a broken installation.
        loadError_ = "The files to install could not be unpacked into the temporary folder\r\n" +
                     temporaryFolder + " :\r\n" + error +
                     "\r\nNothing was installed. Please free some space there and run setup again.";
        return;
    }
    // The archive bytes are freed once they are in the temporary file; every later walk reads that
    // file.
    install_.archive.clear();
    // The space needed is the sum of the entries' sizes, as a signed 32-bit sum.
    int32_t sum = 0;
    TZipEntry entry;
    const std::string& archive = temporaryArchive_.FileName();
    for (int walk = ZipFindFirst(archive, entry); walk == 0; walk = ZipFindNext(entry))
        sum = static_cast<int32_t>(static_cast<uint32_t>(sum) + static_cast<uint32_t>(entry.size));
    ZipFindClose(entry);
    requiredSpace_ = sum;
    // The expanded template is the default folder; a recorded earlier folder may replace it below.
    SetInstallDir(ExpandPlaceholders(folderTemplate_, "", folders_));
    // A reinstallation offers the earlier folder while it still exists.
    std::string earlier = registry_.ReadInstallDir(Key());
    if (!earlier.empty() && fs::is_directory(WithSlash(earlier)))
        SetInstallDir(WithSlash(earlier));
    extensions = ParseExtensionItems(install_.extensionList, InstallListSeparator, true);
    // With no extension items, the association option is switched off.
    if (extensions.empty())
        associateExtensions = false;
}

void TSetupSession::LoadUninstall(TPayloadReader& reader) {
    TUninstallPayload payload = ReadUninstallPayload(reader);
    name_ = payload.name;
    installDir_ = payload.installDir;
    installedFiles_ = payload.installedFiles;
    // The uninstall list is stored already trimmed, so it is split without trimming.
    extensions = ParseExtensionItems(payload.extensionList, UninstallListSeparator, false);
}

void TSetupSession::SetInstallDir(const std::string& folder) {
    installDir_ = folder;
    // Only an absolute path gets a space estimate; otherwise the space text is emptied.
    if (folder.empty() || folder[0] != '/') {
        spaceText_.clear();
        return;
    }
    availableSpace_ = setup::AvailableSpace(folder);
    if (availableSpace_ < 0) {
        spaceText_.clear();
        return;
    }
    // Shown in kilobytes: a requiredSpace_ of 3,000,000 gives "Space Required: 2929 K".
    spaceText_ = "Space Required: " + std::to_string(requiredSpace_ / 1024) + " K\n" +
                 "Space Available: " + std::to_string(availableSpace_ / 1024) + " K";
}

void TSetupSession::EditInstallDir(const std::string& text) {
    SetInstallDir(WithSlash(text));
}

void TSetupSession::BrowseTo(const std::string& chosenFolder) {
    // Browsing swaps the <PROGRAMS> base (10 characters) for <USER> and expands with the chosen
    // folder; the change to folderTemplate_ also holds for later browses.
    size_t at = folderTemplate_.find("<PROGRAMS>");
    if (at != std::string::npos)
        folderTemplate_.replace(at, 10, "<USER>");
    SetInstallDir(ExpandPlaceholders(folderTemplate_, WithSlash(chosenFolder), folders_));
}

void TSetupSession::SetAssociateExtensions(bool checked) {
    associateExtensions = checked;
    std::vector<TExtensionItem> defaults =
        ParseExtensionItems(install_.extensionList, InstallListSeparator, true);
    // Unchecking clears every item; checking gives each item back its default mark from the
    // install list, matched by position.
    for (size_t i = 0; i < extensions.size(); ++i)
        extensions[i].checked = checked && i < defaults.size() && defaults[i].checked;
}

void TSetupSession::BuildInstallTasks(TTaskList& tasks) const {
    tasks.Clear();
    // These texts must match the ones RunInstallation marks done.
    tasks.AddTaskLine("Create directory " + installDir_);
    tasks.AddTaskLine("Create program registry entry");
    TZipEntry entry;
    const std::string& archive = temporaryArchive_.FileName();
    for (int walk = ZipFindFirst(archive, entry); walk == 0; walk = ZipFindNext(entry))
        tasks.AddTaskLine(EntryLabel(entry));
    ZipFindClose(entry);
    if (createLinkDesktop)
        tasks.AddTaskLine("Create shortcut on Desktop");
    if (createLinkStartMenu)
        tasks.AddTaskLine("Create shortcut in Start menu");
    tasks.AddTaskLine("Create uninstall program");
    tasks.AddTaskLine("Create uninstallation registry entry");
    for (const TExtensionItem& item : extensions)
        if (item.checked)
            tasks.AddTaskLine(RegisterLine(item, "Register"));
}

bool TSetupSession::ExtractArchive(TTaskList& tasks) {
    TZipEntry entry;
    const std::string& archive = temporaryArchive_.FileName();
    for (int walk = ZipFindFirst(archive, entry); walk == 0; walk = ZipFindNext(entry)) {
        std::string path;
        int result = ZipExtractToFolder(archive, entry, installDir_, path);
        // Only a write error on a file aborts the installation, after the walk is closed.
        if (result == ZipWriteError && !entry.IsFolder()) {
            ZipFindClose(entry);
            showMessage_("Could not create file\r\n" + path + " !");
            return false;
        }
        if (result != ZipOk)
            continue; // not extracted, or refused: its line stays unmarked
        if (!entry.IsFolder()) {
            // Recorded so the uninstaller can erase it.
            installedFiles_.push_back(path);
            if (IsMainProgram(entry.name, name_)) {
                mainProgram_ = path;
                std::error_code error;
                // Adds the execute bits to whatever permissions extraction left.
                fs::permissions(
                    path, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, error);
            }
        }
        tasks.MarkTaskDone(EntryLabel(entry));
    }
    ZipFindClose(entry);
    return true;
}

void TSetupSession::CreateShortcuts(TTaskList& tasks) {
    if (mainProgram_.empty()) {
        showMessage_("Links could not be created!");
        return;
    }
    const std::pair<bool, std::pair<std::string, const char*>> links[] = {
        {createLinkDesktop, {folders_.desktop, "Create shortcut on Desktop"}},
        {createLinkStartMenu, {folders_.startMenu, "Create shortcut in Start menu"}},
    };
    for (const auto& [wanted, where] : links) {
        // Skips links that were not wanted or whose folder is unknown.
        if (!wanted || where.first.empty())
            continue;
        const std::string link = where.first + name_ + ShortcutSuffix;
        // The link is recorded whatever CreateShortcut returns, so the uninstaller still tries to
        // erase it.
        CreateShortcut(mainProgram_, link, name_);
        installedFiles_.push_back(link);
        tasks.MarkTaskDone(where.second);
    }
}

void TSetupSession::RegisterExtensions(TTaskList& tasks) {
    if (!associateExtensions)
        return;
    TFileTypeRegistration registration = TFileTypeRegistration::ForUser(folders_);
    // This form lets ExecLine turn the quoted "%1" into the %f field code.
    const std::string command = mainProgram_ + " \"%1\"";
    for (size_t i = 0; i < extensions.size(); ++i) {
        const TExtensionItem& item = extensions[i];
        if (!item.checked)
            continue;
        const std::string ext = item.Extension();
        // Extension "scr" gets file type "scrFile", which is stored lower-cased; the first failure
        // stops the registration of all remaining items.
        if (!registration.AssociateExtension("." + ext, ext + "File",
                                             BlanksToHardSpaces(item.Description()), "", -1))
            break;
        registration.AddVerb("open", command, "Open");
        registration.MakeLastVerbDefault();
        // Only the first item gets a template file, and RunUninstallation removes it for the first
        // item only.
        if (i == 0)
            registration.AddNewFileEntry("." + ext);
        tasks.MarkTaskDone(RegisterLine(item, "Register"));
    }
}

bool TSetupSession::RunInstallation(TTaskList& tasks) {
    if (!loadError_.empty()) {
        showMessage_(loadError_);
        return false;
    }
    // At least 2048 bytes more than needed must be free: 10,000 required needs more than 12,048
    // available.
    if (!(requiredSpace_ < availableSpace_ - 2048)) {
        showMessage_("Not enough free space on destination!\r\nPlease choose another "
                     "destination and try again.");
        return false;
    }
    if (!ForceFolders(installDir_)) {
        showMessage_("Could not create directory\r\n" + installDir_ + " !");
        return false;
    }
    tasks.MarkTaskDone("Create directory " + installDir_);
    if (!registry_.WriteProgramEntry(Key(), version_, installDir_)) {
        showMessage_(registry_.LastError());
        return false;
    }
    tasks.MarkTaskDone("Create program registry entry");
    // Cleared so that a repeated run records only its own files.
    installedFiles_.clear();
    mainProgram_.clear();
    if (!ExtractArchive(tasks))
        return false;
    CreateShortcuts(tasks);
    const std::string uninstaller = installDir_ + UninstallerName;
    // The uninstaller's own path is not added to installedFiles_, so uninstalling never erases it.
    if (WriteUninstaller(uninstaller, programImage_,
                         {name_, installDir_, installedFiles_, FormatExtensionItems(extensions)})) {
        tasks.MarkTaskDone("Create uninstall program");
        if (!registry_.WriteUninstallEntry(Key(), name_, uninstaller)) {
            showMessage_(registry_.LastError());
            return false;
        }
        tasks.MarkTaskDone("Create uninstallation registry entry");
    } else {
        // A missing uninstaller is reported, but installation goes on.
        showMessage_("Uninstall file could not be created properly!");
    }
    // Without the main program there is no command to associate, so the run fails here after the
    // files are already in place.
    if (mainProgram_.empty()) {
        showMessage_("Extension association could not be performed!");
        return false;
    }
    RegisterExtensions(tasks);
    tasks.AddTaskLine("Installation complete!");
    tasks.MarkTaskDone("Installation complete!");
    return true;
}

bool TSetupSession::MayErase(const std::string& file) const {
    // A recorded path may be erased only if it is one of this product's two shortcuts or lies
    // inside the installation folder after normalising. "/opt/x/../../etc/f" against "/opt/x/"
    // gives "../../etc/f" and is refused.
    const fs::path path = fs::path(file).lexically_normal();
    for (const std::string& folder : {folders_.desktop, folders_.startMenu})
        if (!folder.empty() && path == fs::path(folder + name_ + ShortcutSuffix).lexically_normal())
            return true;
    if (installDir_.empty() || installDir_[0] != '/')
        return false;
    const fs::path relative = path.lexically_relative(fs::path(installDir_).lexically_normal());
    // An empty result or "." means the folder itself, which is not erased.
    return !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
}

void TSetupSession::BuildUninstallTasks(TTaskList& tasks) const {
    tasks.Clear();
    tasks.AddTaskLine("Erase uninstallation registry entry");
    tasks.AddTaskLine("Erase program registry entry");
    for (const TExtensionItem& item : extensions)
        if (item.checked)
            tasks.AddTaskLine(RegisterLine(item, "Unregister"));
    for (const std::string& file : installedFiles_)
        tasks.AddTaskLine(EraseLine(file));
}

void TSetupSession::RunUninstallation(TTaskList& tasks) {
    // Registry failures are ignored, and both lines are marked done regardless.
    registry_.DeleteUninstallEntry(Key());
    tasks.MarkTaskDone("Erase uninstallation registry entry");
    registry_.DeleteProgramEntry(Key());
    tasks.MarkTaskDone("Erase program registry entry");
    TFileTypeRegistration registration = TFileTypeRegistration::ForUser(folders_);
    for (size_t i = 0; i < extensions.size(); ++i) {
        const TExtensionItem& item = extensions[i];
        if (!item.checked)
            continue;
        const std::string ext = "." + item.Extension();
        if (i == 0)
            registration.RemoveNewFileEntry(ext);
        // LookUpFileType sets the current file type that RemoveVerb needs, and the verb is removed
        // before its package.
        if (!registration.LookUpFileType(ext).empty())
            registration.RemoveVerb("open");
        registration.RemoveExtension(ext);
        tasks.MarkTaskDone(RegisterLine(item, "Unregister"));
    }
    for (const std::string& file : installedFiles_) {
        std::error_code error;
        // Only regular files are removed; a file that is missing or cannot be removed keeps its
        // line unmarked.
        if (MayErase(file) && fs::is_regular_file(file, error) && fs::remove(file, error))
            tasks.MarkTaskDone(EraseLine(file));
    }
    tasks.AddTaskLine("Uninstallation complete!");
    tasks.MarkTaskDone("Uninstallation complete!");
    uninstalled_ = true;
}

} // namespace tessera::setup
