#include "setup/ui/settings_install_registry.h"
#include "setup/system_folders.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace tessera::setup {

namespace {
std::string Folder(QStandardPaths::StandardLocation location) {
    return WithSlash(QStandardPaths::writableLocation(location).toStdString());
}
} // namespace

TSettingsInstallRegistry::TSettingsInstallRegistry(const std::string& configHome)
    : folder_(QString::fromStdString(configHome) + "Tilework/") {}

QString TSettingsInstallRegistry::ProgramFile(const std::string& key) const {
    return folder_ + QString::fromStdString(key) + ".conf";
}

QString TSettingsInstallRegistry::UninstallFile() const {
    return folder_ + "Uninstall.conf";
}

bool TSettingsInstallRegistry::Check(QSettings& settings) {
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    lastError_ = "Could not write the settings file " + settings.fileName().toStdString() + ".";
    return false;
}

std::string TSettingsInstallRegistry::ReadInstallDir(const std::string& key) {
    if (!QFile::exists(ProgramFile(key)))
        return {};
    QSettings settings(ProgramFile(key), QSettings::NativeFormat);
    return settings.value("InstallDir").toString().toStdString();
}

bool TSettingsInstallRegistry::WriteProgramEntry(const std::string& key, const std::string& version,
                                                 const std::string& installDir) {
    QSettings settings(ProgramFile(key), QSettings::NativeFormat);
    settings.setValue("Version", QString::fromStdString(version));
    settings.setValue("InstallDir", QString::fromStdString(installDir));
    return Check(settings);
}

bool TSettingsInstallRegistry::WriteUninstallEntry(const std::string& key,
                                                   const std::string& displayName,
                                                   const std::string& uninstallString) {
    QSettings settings(UninstallFile(), QSettings::NativeFormat);
    settings.beginGroup(QString::fromStdString(key));
    settings.setValue("DisplayName", QString::fromStdString(displayName));
    settings.setValue("UninstallString", QString::fromStdString(uninstallString));
    settings.endGroup();
    return Check(settings);
}

bool TSettingsInstallRegistry::DeleteUninstallEntry(const std::string& key) {
    bool empty = false;
    {
        QSettings settings(UninstallFile(), QSettings::NativeFormat);
        settings.remove(QString::fromStdString(key));
        if (!Check(settings))
            return false;
        empty = settings.allKeys().isEmpty();
    }
    return !empty || QFile::remove(UninstallFile()) || !QFile::exists(UninstallFile());
}

bool TSettingsInstallRegistry::DeleteProgramEntry(const std::string& key) {
    return QFile::remove(ProgramFile(key)) || !QFile::exists(ProgramFile(key));
}

TSystemFolders SystemFoldersOfSession() {
    TSystemFolders folders;
    folders.programs = ProgramFilesFolder();
    folders.windows = "/usr/";
    folders.system = "/usr/lib/";
    folders.desktop = Folder(QStandardPaths::DesktopLocation);
    folders.startMenu = Folder(QStandardPaths::ApplicationsLocation);
    folders.templates = Folder(QStandardPaths::TemplatesLocation);
    folders.dataHome = Folder(QStandardPaths::GenericDataLocation);
    folders.configHome = Folder(QStandardPaths::GenericConfigLocation);
    return folders;
}

} // namespace tessera::setup
