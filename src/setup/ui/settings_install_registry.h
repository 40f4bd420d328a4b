// The installation's entries in the settings store: the program's entry beside its own
// settings (Tilework/KEY.conf: "Version", "InstallDir") and its uninstall entry
// (Tilework/Uninstall.conf, group KEY: "DisplayName", "UninstallString").
#pragma once
#include "setup/install_registry.h"
#include "setup/system_folders.h"

#include <QString>

class QSettings;

namespace tessera::setup {

class TSettingsInstallRegistry : public TInstallRegistry {
public:
    // configHome: the folder that holds "Tilework/", ending with "/".
    explicit TSettingsInstallRegistry(const std::string& configHome);

    std::string ReadInstallDir(const std::string& key) override;
    bool WriteProgramEntry(const std::string& key, const std::string& version,
                           const std::string& installDir) override;
    bool WriteUninstallEntry(const std::string& key, const std::string& displayName,
                             const std::string& uninstallString) override;
    bool DeleteUninstallEntry(const std::string& key) override;
    bool DeleteProgramEntry(const std::string& key) override;
    std::string LastError() const override { return lastError_; }

    QString ProgramFile(const std::string& key) const;
    QString UninstallFile() const;

private:
    bool Check(QSettings& settings);

    QString folder_;
    std::string lastError_;
};

// The folders of this user's session, from the XDG settings.
TSystemFolders SystemFoldersOfSession();

} // namespace tessera::setup
