// The options dialog's rules: the width table cells, the thickness and stored font paths.
#include "common/korvane.h"
#include "shell/settings_options.h"

#include <gtest/gtest.h>

using namespace tessera;

TEST(SettingsOptions, WidthCellsTakeOnlyFontNames) {
    EXPECT_EQ(FontSlotName(0), "4x8 pixels");
    EXPECT_EQ(FontSlotName(1), "6x8 pixels");
    EXPECT_EQ(FontSlotName(2), "8x8 pixels");
    EXPECT_EQ(FontSlotFromName("6x8 pixels"), 1);
    EXPECT_EQ(FontSlotFromName("9x8 pixels"), -1);
    EXPECT_EQ(FontSlotFromName("6x8 Pixels"), -1);
    EXPECT_EQ(AcceptWidthCellText("9x8 pixels", "6x8 pixels"), "6x8 pixels");
    EXPECT_EQ(AcceptWidthCellText("", "4x8 pixels"), "4x8 pixels");
    EXPECT_EQ(AcceptWidthCellText("8x8 pixels", "4x8 pixels"), "8x8 pixels");
}

TEST(SettingsOptions, AttributeLineThickness) {
    EXPECT_EQ(AttributeLineThicknessFrom(true, 5), 0);
    EXPECT_EQ(AttributeLineThicknessFrom(false, 0), 1);
    EXPECT_EQ(AttributeLineThicknessFrom(false, 7), 8);
}

TEST(SettingsOptions, FontPathInsideTheProgramFolderIsStoredBare) {
    const std::string saved = ProgramDir();
    SetProgramDir("/opt/Tessera/tessera");
    EXPECT_EQ(FontPathForStorage("/opt/Tessera/mine.ch8"), "mine.ch8");
    EXPECT_EQ(FontPathForStorage("/OPT/tessera/mine.ch8"), "mine.ch8") << "case is ignored";
    EXPECT_EQ(FontPathForStorage("/opt/Tessera/fonts/../mine.ch8"), "mine.ch8");
    EXPECT_EQ(FontPathForStorage("mine.ch8"), "mine.ch8");
    EXPECT_EQ(FontPathForStorage("/opt/Tessera/fonts/mine.ch8"), "/opt/Tessera/fonts/mine.ch8");
    EXPECT_EQ(FontPathForStorage("/home/me/mine.ch8"), "/home/me/mine.ch8");
    EXPECT_EQ(FontPathForStorage(""), "");
    SetProgramDir(saved + "tessera");
}
