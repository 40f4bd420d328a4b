#include "model/render.h"
#include "pictures/image_convert_options.h"
#include "pictures/picture_kinds.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace tessera;

namespace {

// Written by the save writer the editor and the CLI share.
bool WriteAsImage(const std::string& fileName, const TSpectrumPicture& picture, int scale,
                  std::string& error) {
    TSaveOptions options;
    options.scalePercent = scale;
    return SavePictureFile(fileName,
                           *FindPictureWriter(std::filesystem::path(fileName).extension()), picture,
                           options, error);
}

TOptionTake Take(std::vector<std::string> args, TImageConvertOptions& options, size_t& index) {
    std::string error;
    index = 0;
    const TOptionTake take = TakeImageOption(args, index, options, error);
    EXPECT_EQ(take == TOptionTake::Bad, !error.empty()) << args[0];
    return take;
}

TColourImage Plain(const TSpectrumPicture& p) {
    TColourImage image;
    RenderPicture(p, TDisplayState{}, {.plain = true}, {}, image);
    return image;
}

class TempDir {
public:
    TempDir() : path_(tessera::test::MakeScratchFolder("tessera-convert")) {}
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

} // namespace

TEST(ImportConvertOptions, ValuesAreCheckedAndTaken) {
    struct TCase {
        std::vector<std::string> args;
        TOptionTake take;
        size_t consumed;
    };
    const TCase cases[] = {
        {{"--size", "320x200"}, TOptionTake::Taken, 2},
        {{"--size", "320,200"}, TOptionTake::Bad, 0},
        {{"--size", "9000x8"}, TOptionTake::Bad, 0},
        {{"--brightness", "-255"}, TOptionTake::Taken, 2},
        {{"--brightness", "256"}, TOptionTake::Bad, 0},
        {{"--contrast"}, TOptionTake::Bad, 0},
        {{"--shift", "-7,7"}, TOptionTake::Taken, 2},
        {{"--shift", "8,0"}, TOptionTake::Bad, 0},
        {{"--shift", "1,2,3"}, TOptionTake::Bad, 0},
        {{"--select", "1,2,3,4"}, TOptionTake::Taken, 2},
        {{"--select", "1,2,3"}, TOptionTake::Bad, 0},
        {{"--scale", "150"}, TOptionTake::Taken, 2},
        {{"--scale", "125"}, TOptionTake::Bad, 0},
        {{"--scale", "550"}, TOptionTake::Bad, 0},
        {{"--quality", "0"}, TOptionTake::Bad, 0},
        {{"--quality", "40x"}, TOptionTake::Bad, 0},
        {{"--greyscale"}, TOptionTake::Taken, 1},
        {{"--mono"}, TOptionTake::Taken, 1},
        {{"--method", "best"}, TOptionTake::Taken, 2},
        {{"--method", "floyd-steinberg"}, TOptionTake::Taken, 2},
        {{"--method", "Best"}, TOptionTake::Bad, 0},
        {{"--method"}, TOptionTake::Bad, 0},
        {{"--dither", "0"}, TOptionTake::Taken, 2},
        {{"--dither", "101"}, TOptionTake::Bad, 0},
        {{"--bright", "always"}, TOptionTake::Taken, 2},
        {{"--bright", "sometimes"}, TOptionTake::Bad, 0},
        {{"--paper", "7"}, TOptionTake::Taken, 2},
        {{"--paper", "8"}, TOptionTake::Bad, 0},
        {{"--saturation", "-100"}, TOptionTake::Taken, 2},
        {{"--saturation", "101"}, TOptionTake::Bad, 0},
        {{"--gamma", "24"}, TOptionTake::Bad, 0},
        {{"--gamma", "400"}, TOptionTake::Taken, 2},
        {{"--palette", "fuse"}, TOptionTake::Taken, 2},
        {{"--palette", "/no/such/palette.txt"}, TOptionTake::Bad, 0},
        {{"--palette"}, TOptionTake::Bad, 0},
        {{"--name", "x"}, TOptionTake::NotMine, 0},
    };
    for (const TCase& c : cases) {
        TImageConvertOptions options;
        size_t index = 0;
        EXPECT_EQ(Take(c.args, options, index), c.take) << c.args[0] << " " << c.args.back();
        EXPECT_EQ(index, c.consumed) << c.args[0];
    }
    TImageConvertOptions options;
    size_t index = 0;
    Take({"--size", "320x200"}, options, index);
    Take({"--shift", "-3,2"}, options, index);
    Take({"--mono"}, options, index);
    const TImportSettings s = ImportSettingsFor(100, 50, options);
    EXPECT_EQ(s.width, 320);
    EXPECT_EQ(s.height, 200);
    EXPECT_EQ(s.selectionWidth, 320) << "a new size selects the whole picture";
    EXPECT_EQ(s.shiftLeft, -3);
    EXPECT_EQ(s.shiftTop, 2);
    EXPECT_FALSE(s.colours);
    EXPECT_FALSE(s.selectionOn);
    EXPECT_EQ(s.method, TImportMethod::Classic) << "scripts rely on the classic default";
    Take({"--method", "bayer8"}, options, index);
    Take({"--dither", "40"}, options, index);
    Take({"--bright", "never"}, options, index);
    Take({"--paper", "5"}, options, index);
    Take({"--saturation", "-30"}, options, index);
    Take({"--gamma", "150"}, options, index);
    const TImportSettings methodSettings = ImportSettingsFor(100, 50, options);
    EXPECT_EQ(methodSettings.method, TImportMethod::Bayer8);
    EXPECT_EQ(methodSettings.ditherStrength, 40);
    EXPECT_EQ(methodSettings.bright, TBrightPreference::Never);
    EXPECT_EQ(methodSettings.forcedPaper, 5);
    EXPECT_EQ(methodSettings.saturation, -30);
    EXPECT_EQ(methodSettings.gammaPercent, 150);
    Take({"--select", "8,0,16,8"}, options, index);
    EXPECT_TRUE(ImportSettingsFor(100, 50, options).selectionOn);
    Take({"--palette", "grey"}, options, index);
    EXPECT_EQ(options.displayPalette, FindDisplayPalettePreset("grey")->colours);
}

TEST(ImportConvertOptions, ExportedPicturesImportToTheSameLook) {
    TSpectrumPicture picture;
    picture.NewPicture(32, 16);
    for (int cx = 0; cx < 4; ++cx)
        for (int cy = 0; cy < 2; ++cy)
            picture.SetAttributeAt(cx, cy, MakeAttribute(cx * 2, 7 - cx, cy, 0));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            picture.Pixels.Set(x, y, (x * 7 + y * 3) % 5 != 0);
    const TempDir dir;
    for (const char* name : {"p.bmp", "p.png", "p.gif"}) {
        std::string error, type;
        TImageConvertOptions options;
        ASSERT_TRUE(WriteAsImage(dir.File(name), picture, 100, error)) << error;
        TSpectrumPicture back;
        ASSERT_TRUE(ReadImageAsPicture(dir.File(name), options, back, type, error)) << error;
        EXPECT_EQ(Plain(back), Plain(picture)) << name;
        EXPECT_EQ(type, std::string(name).substr(2));
    }
    std::string error, type;
    ASSERT_TRUE(WriteAsImage(dir.File("half.png"), picture, 50, error)) << error;
    TSpectrumPicture back;
    ASSERT_TRUE(ReadImageAsPicture(dir.File("half.png"), {}, back, type, error));
    EXPECT_EQ(back.Width(), 16);
    EXPECT_EQ(back.Height(), 8);
    TImageConvertOptions empty;
    empty.width = 0;
    EXPECT_FALSE(ReadImageAsPicture(dir.File("p.png"), empty, back, type, error));
}
