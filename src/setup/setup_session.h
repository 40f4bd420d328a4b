// Everything the setup window decides: what the payload says, the installation folder and
// its free space, the options, the to-do lists, and the installation and uninstallation runs.
// The window only shows this state and forwards its events.
#pragma once
#include "setup/extension_items.h"
#include "setup/install_registry.h"
#include "setup/payload.h"
#include "setup/system_folders.h"
#include "setup/task_list.h"
#include "setup/temporary_archive.h"

#include <functional>
#include <string>
#include <vector>

namespace tessera::setup {

// Pages of the window; NoPage while there is no payload.
enum TPage : int {
    PageWelcome = 0,
    PageInstallDir = 1,
    PageOptions = 2,
    PageInstallation = 3,
    PageUninstallation = 4,
    NoPage = 5,
};

class TSetupSession {
public:
    using TShowMessage = std::function<void(const std::string&)>;

    TSetupSession(const TSystemFolders& folders, TInstallRegistry& registry,
                  TShowMessage showMessage);
    ~TSetupSession();
    TSetupSession(const TSetupSession&) = delete;
    TSetupSession& operator=(const TSetupSession&) = delete;

    // Reads the payload of the running program's file (split already); the install archive
    // goes to a private folder inside temporaryFolder, which is deleted again with the session.
    // When the archive cannot be written there, LoadError says why and no page is offered.
    void Load(const TProgramFile& file, const std::string& temporaryFolder);
    int32_t Mode() const { return mode_; }
    TPage StartPage() const;
    const std::string& LoadError() const { return loadError_; }

    const std::string& Name() const { return name_; }
    const std::string& Version() const { return version_; }
    const std::vector<uint8_t>& Picture() const { return install_.picture; }
    const std::vector<std::string>& WelcomeLines() const { return install_.welcomeLines; }
    const std::string& FolderTemplate() const { return folderTemplate_; }
    const std::string& InstallDir() const { return installDir_; }
    int64_t RequiredSpace() const { return requiredSpace_; }
    int64_t AvailableSpace() const { return availableSpace_; }
    // The space label's text; empty when no space could be measured.
    const std::string& SpaceText() const { return spaceText_; }
    const std::vector<std::string>& InstalledFiles() const { return installedFiles_; }
    const std::string& MainProgram() const { return mainProgram_; }
    bool Uninstalled() const { return uninstalled_; }

    // The options page.
    bool createLinkStartMenu = true;
    bool createLinkDesktop = true;
    bool associateExtensions = true;
    std::vector<TExtensionItem> extensions;

    void SetInstallDir(const std::string& folder);
    // The folder field was left: a "/" is appended when missing.
    void EditInstallDir(const std::string& text);
    // A folder was chosen: it replaces the programs folder of the template for good.
    void BrowseTo(const std::string& chosenFolder);
    // The association box: every item takes the payload's default when checked, else none.
    void SetAssociateExtensions(bool checked);

    void BuildInstallTasks(TTaskList& tasks) const;
    // True when the run completed ("Installation complete!").
    bool RunInstallation(TTaskList& tasks);
    void BuildUninstallTasks(TTaskList& tasks) const;
    void RunUninstallation(TTaskList& tasks);

private:
    void LoadInstall(TPayloadReader& reader, const std::string& temporaryFolder);
    void LoadUninstall(TPayloadReader& reader);
    bool ExtractArchive(TTaskList& tasks);
    void CreateShortcuts(TTaskList& tasks);
    void RegisterExtensions(TTaskList& tasks);
    // What uninstallation may delete: files inside the recorded installation folder and the
    // shortcuts installation makes.
    bool MayErase(const std::string& file) const;
    std::string Key() const;

    TSystemFolders folders_;
    TInstallRegistry& registry_;
    TShowMessage showMessage_;
    int32_t mode_ = 0;
    TInstallPayload install_;
    std::vector<uint8_t> programImage_;
    std::string name_, version_, folderTemplate_, installDir_, spaceText_;
    TTemporaryArchive temporaryArchive_;
    std::string mainProgram_, loadError_;
    int64_t requiredSpace_ = 0;
    int64_t availableSpace_ = 0;
    std::vector<std::string> installedFiles_;
    bool uninstalled_ = false;
};

// The uninstaller's file name in the installation folder.
constexpr const char* UninstallerName = "uninstall";
// Shortcuts are desktop entries.
constexpr const char* ShortcutSuffix = ".desktop";

} // namespace tessera::setup
