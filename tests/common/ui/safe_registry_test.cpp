// The settings store reads never fail, and values missing from the store come from the
// read-only INI file beside the program.
#include "common/ui/safe_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tessera {
namespace {

class SafeRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The store of this test lives in its own temporary folder, never the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.filePath("store"));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.filePath("store"));
        iniPath = folder.filePath("Tessera.ini");
    }

    void WriteIni(const char* text) {
        QFile file(iniPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir folder;
    QString iniPath;
};

TEST_F(SafeRegistry, MissingValuesGiveTheDefaults) {
    TSafeRegistry registry(iniPath);
    EXPECT_TRUE(registry.ReadBoolDef("ShowPictureLimits", true));
    EXPECT_FALSE(registry.ReadBoolDef("ShowPictureLimits", false));
    EXPECT_EQ(registry.ReadIntegerDef("Zoom", 4), 4);
    EXPECT_EQ(registry.ReadStringDef("Font", "tessera.ch8"), QStringLiteral("tessera.ch8"));
    EXPECT_FALSE(registry.ValueExists("Zoom"));
}

TEST_F(SafeRegistry, WrittenValuesReadBackAfterReopening) {
    {
        TSafeRegistry registry(iniPath);
        registry.WriteBool("Flashing", false);
        registry.WriteInteger("Raster", -17);
        registry.WriteString("LastFile", "/pics/a b.scr");
        registry.Flush();
    }
    TSafeRegistry registry(iniPath);
    EXPECT_TRUE(registry.ValueExists("Raster"));
    EXPECT_FALSE(registry.ReadBoolDef("Flashing", true));
    EXPECT_EQ(registry.ReadIntegerDef("Raster", 1), -17);
    EXPECT_EQ(registry.ReadStringDef("LastFile", ""), QStringLiteral("/pics/a b.scr"));
}

TEST_F(SafeRegistry, ValuesOfTheWrongKindGiveTheDefaults) {
    TSafeRegistry registry(iniPath);
    registry.WriteString("Zoom", "three");
    registry.WriteString("Flashing", "perhaps");
    registry.WriteString("Big", "99999999999");
    EXPECT_EQ(registry.ReadIntegerDef("Zoom", 2), 2);
    EXPECT_TRUE(registry.ReadBoolDef("Flashing", true));
    EXPECT_FALSE(registry.ReadBoolDef("Flashing", false));
    EXPECT_EQ(registry.ReadIntegerDef("Big", 5), 5) << "out of the 32-bit range";
}

TEST_F(SafeRegistry, IniFileFillsInWhatTheStoreLacks) {
    WriteIni("[Settings]\nZoom=3\nColours=false\nFont=big.ch8\n[Other]\nRaster=6\n");
    TSafeRegistry registry(iniPath);
    EXPECT_EQ(registry.ReadIntegerDef("Zoom", 1), 3);
    EXPECT_FALSE(registry.ReadBoolDef("Colours", true));
    EXPECT_EQ(registry.ReadStringDef("Font", ""), QStringLiteral("big.ch8"));
    EXPECT_EQ(registry.ReadIntegerDef("Raster", 1), 1) << "only the Settings group counts";
    EXPECT_FALSE(registry.ValueExists("Zoom")) << "the fallback is not the store";

    registry.WriteInteger("Zoom", 5);
    EXPECT_EQ(registry.ReadIntegerDef("Zoom", 1), 5) << "the store wins over the file";
}

TEST_F(SafeRegistry, FallbackFileIsNeverWritten) {
    WriteIni("[Settings]\nZoom=3\n");
    {
        TSafeRegistry registry(iniPath);
        registry.WriteInteger("Zoom", 7);
        registry.Flush();
    }
    QFile file(iniPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[Settings]\nZoom=3\n"));
}

} // namespace
} // namespace tessera
