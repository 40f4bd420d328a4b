#include "shell/ui/application_identity.h"

#include "common/korvane.h"

#include <QGuiApplication>

namespace tessera::editor {

void SetApplicationIdentity() {
    // The settings store lives under these two names, so they never change.
    QCoreApplication::setApplicationName(QStringLiteral("Tessera"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tilework"));
    QCoreApplication::setApplicationVersion(QString::fromStdString(BuildVersionText()));
    QGuiApplication::setDesktopFileName(QLatin1String(DesktopEntryId));
}

} // namespace tessera::editor
