// The settings store: the native QSettings store (redirected to a temporary folder by the test
// main), the read-only initialisation file beside the program, and the write.
#include "shell/ui/settings_store.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tessera;

namespace {

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        // Never the user's own settings: the native store goes to this test's own folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config_.path());
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Tilework", "Tessera");
        ASSERT_TRUE(store.fileName().startsWith(config_.path())) << store.fileName().toStdString();
    }
    QString WriteIni(const QByteArray& text) {
        QFile file(dir_.filePath("Tessera.ini"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }

    QTemporaryDir config_;
    QTemporaryDir dir_;
};

const std::vector<TFillPattern> Defaults{TFillPattern{0x8000}};

} // namespace

TEST_F(SettingsStore, NothingStoredKeepsTheStartUpValues) {
    TSettingsStore store(dir_.filePath("Tessera.ini"));
    TEditorSettings settings = DefaultEditorSettings(Defaults);
    EXPECT_EQ(store.Read(settings, Defaults), TSettingsOrigin::StartUpValues);
    EXPECT_EQ(settings.zoomFactor, 1);
}

TEST_F(SettingsStore, InitialisationFileIsTheFallback) {
    const QString ini = WriteIni("[window position and size settings]\n"
                                 "main window width=800\n"
                                 "[Display options]\n"
                                 "zoom factor=3\n"
                                 "[Writing Sinclair text]\n"
                                 "font 4x8 pixels=/fonts/a, b.ch4\n"
                                 "width of 6 pixels=5\n");
    TSettingsStore store(ini);
    TEditorSettings settings = DefaultEditorSettings(Defaults);
    EXPECT_EQ(store.Read(settings, Defaults), TSettingsOrigin::InitialisationFile);
    EXPECT_EQ(settings.mainWindow, (TWindowPlacement{{}, {}, {}, 800, {}}));
    EXPECT_EQ(settings.zoomFactor, 3);
    EXPECT_EQ(settings.fontPaths[FontSlot4x8], "/fonts/a, b.ch4");
    EXPECT_EQ(settings.widthTable[3], 1) << "a width entry of 5 is refused";
}

TEST_F(SettingsStore, WrittenSettingsAreReadBackAndTheFileIsNeverTouched) {
    const QByteArray iniText = "[Display options]\nzoom factor=3\n";
    const QString ini = WriteIni(iniText);
    TSettingsStore store(ini);
    TEditorSettings settings = DefaultEditorSettings(Defaults);
    settings.zoomFactor = 5;
    settings.fontPaths[FontSlot8x8] = "mine.ch8";
    settings.mainWindow = {2, 10, 20, 640, 480};
    settings.fillPatterns[0][3] = 0x1234;
    ASSERT_TRUE(store.Write(settings, Defaults));
    ASSERT_TRUE(store.Write(settings, Defaults)) << "closing twice writes again";

    TEditorSettings back = DefaultEditorSettings(Defaults);
    EXPECT_EQ(store.Read(back, Defaults), TSettingsOrigin::Store) << "the store wins over the file";
    EXPECT_EQ(back.zoomFactor, 5);
    EXPECT_EQ(back.fontPaths[FontSlot8x8], "mine.ch8");
    EXPECT_EQ(back.mainWindow, settings.mainWindow);
    EXPECT_EQ(back.fillPatterns, settings.fillPatterns);

    QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "Tilework", "Tessera");
    EXPECT_EQ(raw.value("Settings/ShowColourOverlayPixelLimits").toInt(), 1);
    EXPECT_EQ(raw.value("Settings/WidthOf9PixelsAndMore").toInt(), 2);

    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), iniText);
}
