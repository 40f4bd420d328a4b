// Font files, the slot table and the font chosen for a requested width.
#include "common/korvane.h"
#include "scratch_folder.h"
#include "tools/raster_font.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace tessera;

namespace {

class RasterFontFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = tessera::test::MakeScratchFolder("tessera-font");
        savedProgramDir_ = ProgramDir();
        SetProgramDir((dir_ / "tessera").string());
    }
    void TearDown() override {
        SetProgramDir(savedProgramDir_ + "tessera");
        std::filesystem::remove_all(dir_);
    }
    std::string Write(const std::string& name, size_t size, uint8_t fill = 0x5A) {
        const std::filesystem::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << std::string(size, static_cast<char>(fill));
        return path.string();
    }
    std::filesystem::path dir_;
    std::string savedProgramDir_;
};

} // namespace

TEST_F(RasterFontFiles, OnlyFilesOfExactly2048BytesLoad) {
    EXPECT_EQ(LoadFontFile(Write("good.ch8", 2048)).size(), 2048u);
    EXPECT_EQ(LoadFontFile(Write("good.ch8", 2048))[100], 0x5A);
    EXPECT_TRUE(LoadFontFile(Write("short.ch8", 2047)).empty());
    EXPECT_TRUE(LoadFontFile(Write("long.ch8", 2049)).empty());
    EXPECT_TRUE(LoadFontFile((dir_ / "missing.ch8").string()).empty());
    EXPECT_TRUE(LoadFontFile("").empty());
    EXPECT_TRUE(LoadFontFile(dir_.string()).empty()) << "a folder is no font";
}

TEST_F(RasterFontFiles, BareNameIsTakenFromTheProgramFolder) {
    Write("mine.ch6", 2048, 0x11);
    EXPECT_EQ(ResolveFontPath("mine.ch6"), (dir_ / "mine.ch6").string());
    EXPECT_TRUE(IsFontFileUsable("mine.ch6"));
    ASSERT_EQ(LoadFontFile("mine.ch6").size(), 2048u);
    EXPECT_EQ(LoadFontFile("mine.ch6")[0], 0x11);
}

TEST(RasterFont, WidthTableChoosesSlotAndGlyphWidth) {
    TRasterFonts fonts;
    for (int slot = 0; slot < FontSlotCount; ++slot)
        fonts.bySlot[slot].assign(FontDataSize, static_cast<uint8_t>(slot));
    struct Case {
        int width;
        int glyphWidth;
    };
    for (const Case c : {Case{-5, 4}, Case{0, 4}, Case{3, 4}, Case{4, 4}, Case{5, 4}, Case{6, 6},
                         Case{7, 6}, Case{8, 8}, Case{9, 8}, Case{256, 8}}) {
        const TFontChoice choice = FontForWidth(fonts, c.width);
        EXPECT_EQ(choice.glyphWidth, c.glyphWidth) << "width " << c.width;
        EXPECT_EQ((*choice.font)[0], (choice.glyphWidth - 4) / 2) << "width " << c.width;
    }
    fonts.widthTable[WidthTableIndex(5)] = FontSlot8x8;
    EXPECT_EQ(FontForWidth(fonts, 5).glyphWidth, 8) << "the table is consulted";
}
