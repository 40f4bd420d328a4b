// setup: installs the product carried in its own payload, or, as the uninstaller, removes it.
// The payload alone decides which; without one the window shows no page.
#include "common/korvane.h"
#include "setup/payload.h"
#include "setup/ui/mainform.h"
#include "setup/ui/settings_install_registry.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(tessera::setup::SetupApplicationTitle);
    const std::string programPath = QCoreApplication::applicationFilePath().toStdString();
    tessera::SetProgramDir(programPath);

    tessera::setup::TProgramFile file;
    tessera::setup::ReadProgramFile(programPath, file);
    std::string temporaryFolder = tessera::TempDir();
    if (temporaryFolder.empty())
        temporaryFolder = tessera::ProgramDir();
    const tessera::setup::TSystemFolders folders = tessera::setup::SystemFoldersOfSession();
    tessera::setup::TSettingsInstallRegistry registry(folders.configHome);
    tessera::setup::Tmainform window(folders, registry, file, temporaryFolder);
    window.show();
    return app.exec();
}
