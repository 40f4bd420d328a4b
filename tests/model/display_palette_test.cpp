#include "model/display_palette.h"
#include "model/palette.h"
#include "model/render.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

using namespace tessera;

namespace {

// Every test leaves the program's palette as it found it.
class DisplayPalette : public testing::Test {
protected:
    void TearDown() override { SetActiveDisplayPalette(DefaultDisplayColours); }
};

TDisplayColours Ramp() {
    TDisplayColours c;
    for (int i = 0; i < 16; ++i)
        c[i] = Rgb(i * 16, 255 - i * 16, i * 3);
    return c;
}

} // namespace

TEST_F(DisplayPalette, FileTextRoundTripsAndAcceptsWhatPeopleWrite) {
    const TDisplayColours ramp = Ramp();
    std::string error;
    EXPECT_EQ(ParseDisplayPaletteText(DisplayPaletteText(ramp), error), ramp) << error;

    std::string written = "; my palette\r\n\r\n";
    for (int i = 0; i < 16; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, i % 2 ? "#%06x\r\n" : "  %06X  \n",
                      static_cast<unsigned>(ramp[i] & 0xFFFFFF));
        written += line;
    }
    EXPECT_EQ(ParseDisplayPaletteText(written, error), ramp) << error;
}

TEST_F(DisplayPalette, BadFilesAreRefusedWithTheirLine) {
    const std::string good = DisplayPaletteText(Ramp());
    struct TCase {
        std::string text;
        const char* says;
    };
    const TCase cases[] = {
        {"", "found 0"},
        {good.substr(0, good.size() - 7), "found 15"},
        {good + "FFFFFF\n", "more than 16 colours (line 17)"},
        {"00000G\n" + good, "line 1 "},
        {good.substr(0, 7) + "12345\n" + good.substr(7), "line 2 "},
        {good.substr(0, 7) + "1234567\n", "line 2 "},
    };
    for (const TCase& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseDisplayPaletteText(c.text, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(DisplayPalette, PresetsAreDistinctAndOrderedAsTheHardware) {
    std::set<std::string_view> names;
    std::set<TDisplayColours> colours;
    for (const TDisplayPalettePreset& preset : DisplayPalettePresets) {
        names.insert(preset.name);
        colours.insert(preset.colours);
        EXPECT_EQ(FindDisplayPalettePreset(preset.name), &preset);
        EXPECT_EQ(preset.colours[0], Rgb(0, 0, 0)) << preset.name;
        for (int c = 1; c < 8; ++c) {
            const uint32_t normal = preset.colours[c], bright = preset.colours[8 + c];
            EXPECT_GE(RedOf(bright) + GreenOf(bright) + BlueOf(bright),
                      RedOf(normal) + GreenOf(normal) + BlueOf(normal))
                << preset.name << " colour " << c;
        }
    }
    EXPECT_EQ(names.size(), DisplayPalettePresets.size());
    EXPECT_EQ(colours.size(), DisplayPalettePresets.size());
    EXPECT_EQ(FindDisplayPalettePreset("no such"), nullptr);
}

TEST_F(DisplayPalette, ANameOrAFileIsResolved) {
    std::string error;
    EXPECT_EQ(ResolveDisplayPalette("fuse", error), FindDisplayPalettePreset("fuse")->colours);
    const std::string path = testing::TempDir() + "display_palette_test.txt";
    std::ofstream(path) << DisplayPaletteText(Ramp());
    EXPECT_EQ(ResolveDisplayPalette(path, error), Ramp()) << error;
    std::ofstream(path) << "123456\n";
    EXPECT_FALSE(ResolveDisplayPalette(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    std::remove(path.c_str());
    EXPECT_FALSE(ResolveDisplayPalette(path, error));
    EXPECT_NE(error.find("no palette named"), std::string::npos) << error;
}

TEST_F(DisplayPalette, TheChoiceReachesTheViewAndMovesTheGeneration) {
    const unsigned before = DisplayPaletteGeneration();
    SetActiveDisplayPalette(DefaultDisplayColours);
    EXPECT_EQ(DisplayPaletteGeneration(), before) << "no change, no new generation";
    SetActiveDisplayPalette(Ramp());
    EXPECT_NE(DisplayPaletteGeneration(), before);
    EXPECT_EQ(ActiveDisplayPalette(), Ramp());

    TSpectrumPicture p;
    p.SetAttributeAt(0, 0, MakeAttribute(2, 5, 1, 0));
    p.Pixels.Set(0, 0, false);
    TColourImage image;
    RenderPicture(p, {}, {.plain = true}, {}, image);
    EXPECT_EQ(image.At(0, 0), Ramp()[8 + 2]);
    EXPECT_EQ(image.At(1, 0), Ramp()[8 + 5]);
    EXPECT_EQ(image.At(8, 0), Ramp()[7]);
}
