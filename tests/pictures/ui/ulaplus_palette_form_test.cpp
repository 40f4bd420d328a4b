// The ULAplus palette window: entries chosen and coloured with the mouse, .pal files saved and
// loaded through the dialogs.
#include "../../shell/scripted_dialogs.h"
#include "common/file_io.h"
#include "pictures/ui/ulaplus_palette_form.h"
#include "scratch_folder.h"

#include <QLabel>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

using namespace tessera;

TEST(UlaPlusPaletteForm, ClicksChooseAnEntryAndGiveItAColour) {
    test::TScriptedDialogs dialogs;
    Tulapluspaletteform form(dialogs);
    auto* entries = form.findChild<QWidget*>("entries_Grid");
    auto* colours = form.findChild<QWidget*>("colours_Grid");
    ASSERT_TRUE(entries && colours);
    // Entry 35 is table 2 (flash), ink 3: row 2, column 3 of 22-pixel swatches.
    QTest::mouseClick(entries, Qt::LeftButton, {}, QPoint(3 * 22 + 5, 2 * 22 + 5));
    EXPECT_EQ(form.SelectedEntry(), 35);
    // Colour 0xE3 is row 14, column 3 of the 14-pixel grid of 256.
    QTest::mouseClick(colours, Qt::LeftButton, {}, QPoint(3 * 14 + 5, 14 * 14 + 5));
    TUlaPlusPalette expected = DefaultUlaPlusPalette();
    expected[35] = 0xE3;
    EXPECT_EQ(form.Palette(), expected);
    EXPECT_TRUE(form.findChild<QLabel*>("entry_Label")->text().contains("table 2, ink 3 = E3h"));
}

TEST(UlaPlusPaletteForm, SavesAndLoadsPalFilesAndRefusesOthers) {
    const std::filesystem::path dir = test::MakeScratchFolder("tessera-pal");
    test::TScriptedDialogs dialogs;
    Tulapluspaletteform form(dialogs);
    TUlaPlusPalette palette{};
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = static_cast<uint8_t>(i * 5 + 1);
    form.SetPalette(palette);
    const std::string file = (dir / "a.pal").string();
    dialogs.fileNames = {file};
    form.SaveClick();
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(file, bytes, error)) << error;
    EXPECT_EQ(bytes, std::vector<uint8_t>(palette.begin(), palette.end()));

    form.SetPalette(DefaultUlaPlusPalette());
    dialogs.fileNames = {file};
    form.LoadClick();
    EXPECT_EQ(form.Palette(), palette);

    const std::string shortFile = (dir / "short.pal").string();
    ASSERT_TRUE(WriteFileSafely(shortFile, std::string(63, 'x'), error));
    dialogs.fileNames = {shortFile};
    form.LoadClick();
    EXPECT_EQ(form.Palette(), palette) << "a refused file changes nothing";
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("64 bytes"), std::string::npos);
    std::filesystem::remove_all(dir);
}
