// Docks and task bars link a window to its desktop entry: on Wayland by the app id (Qt's
// desktop file name), on X11 by the window class (Qt's application name), which the entry
// names as StartupWMClass.
#include "shell/ui/application_identity.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace tessera::editor;

namespace {

// The value of key in the [Desktop Entry] group; empty when missing.
QString EntryValue(QFile& entry, const QString& key) {
    QTextStream lines(&entry);
    while (!lines.atEnd()) {
        const QString line = lines.readLine();
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

} // namespace

TEST(ApplicationIdentity, TheWindowsNameTheDesktopEntryTheyShipWith) {
    const QString name = QCoreApplication::applicationName();
    const QString organisation = QCoreApplication::organizationName();
    const QString desktopFile = QGuiApplication::desktopFileName();
    SetApplicationIdentity();

    const QString id = QGuiApplication::desktopFileName();
    EXPECT_EQ(id, QLatin1String(DesktopEntryId));
    QFile entry(QStringLiteral(TESSERA_SOURCE_DIR "/data/desktop/") + id +
                QStringLiteral(".desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text))
        << "the entry is named after the app id";
    EXPECT_EQ(EntryValue(entry, QStringLiteral("StartupWMClass")),
              QCoreApplication::applicationName());
    // The settings store lives under these names.
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Tessera"));
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Tilework"));

    QCoreApplication::setApplicationName(name);
    QCoreApplication::setOrganizationName(organisation);
    QGuiApplication::setDesktopFileName(desktopFile);
}
