// Entry point of the window tests: one QApplication for all cases, settings kept in a
// temporary folder so no test ever touches the user's own. TESSERA_DARK_PALETTE runs them
// under a dark colour scheme.
#include "dark_palette.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("TESSERA_DARK_PALETTE")) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QApplication::setPalette(tessera::test::DarkPalette());
    }
    // QSettings' own folder in test mode lies outside the temporary home; point it inside.
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, home.filePath("config"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
