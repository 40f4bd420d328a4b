#include "model/attribute.h"
#include "model/display_palette.h"
#include "pictures/import_cell.h"
#include "pictures/import_conversion.h"
#include "pictures/import_mode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace tessera;

namespace {

constexpr TImportMethod AllMethods[] = {
    TImportMethod::Classic,        TImportMethod::Best,     TImportMethod::Nearest,
    TImportMethod::FloydSteinberg, TImportMethod::Atkinson, TImportMethod::JarvisJudiceNinke,
    TImportMethod::Sierra,         TImportMethod::Bayer4,   TImportMethod::Bayer8,
};

std::string NameOf(TImportMethod method, const TImportMode& mode) {
    return std::string(ImportMethodName(method)) + " in " + std::string(ImportModeName(mode));
}

TModeConversion By(TImportMethod method) {
    TModeConversion c;
    c.method = method;
    return c;
}

// The picture a mode's layers show, worked out from the layers alone: an attribute selects
// table (flash x 2 + bright); the ink is entry table x 16 + ink, the paper table x 16 + 8 +
// paper.
TColourImage Shown(const TModePicture& p, const std::array<uint32_t, 64>& entries) {
    TColourImage image(p.pixels.Width(), p.pixels.Height());
    const int columns = p.pixels.Width() / 8, rows = p.mode.cellHeight;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const uint8_t a = p.attributes[static_cast<size_t>(y / rows) * columns + x / 8];
            const int table = a >> 6;
            image.Set(x, y,
                      entries[table * 16 + (p.pixels.IsInk(x, y) ? InkOf(a) : 8 + PaperOf(a))]);
        }
    return image;
}

std::array<uint32_t, 64> StandardEntries() {
    std::array<uint32_t, 64> entries;
    for (int i = 0; i < 64; ++i)
        entries[i] = DefaultDisplayColours[((i / 16) & 1) * 8 + i % 8];
    return entries;
}

// Each band of `rows` pixel rows of each 8-pixel column holds two standard colours of one
// brightness in a random pattern: only cells of that height, or lower, can show it.
TColourImage TwoColoursPerCell(int width, int height, int rows, unsigned seed) {
    std::mt19937 random(seed);
    TColourImage image(width, height);
    for (int top = 0; top < height; top += rows)
        for (int left = 0; left < width; left += 8) {
            const int bright = static_cast<int>(random() % 2);
            const int a = 1 + static_cast<int>(random() % 7);
            const int b = (a + 1 + static_cast<int>(random() % 6)) % 8;
            for (int y = top; y < top + rows; ++y)
                for (int x = left; x < left + 8; ++x)
                    image.Set(x, y, DefaultDisplayColours[bright * 8 + (random() % 2 ? a : b)]);
        }
    return image;
}

} // namespace

TEST(ImportModes, NamesGoBothWays) {
    for (const char* name : {"8x8", "8x4", "8x2", "8x1", "ulaplus", "timex-hires"}) {
        const std::optional<TImportMode> mode = ImportModeFromName(name);
        ASSERT_TRUE(mode) << name;
        EXPECT_EQ(ImportModeName(*mode), name);
    }
    EXPECT_FALSE(ImportModeFromName("8x3"));
    EXPECT_FALSE(ImportModeFromName(""));
}

TEST(ImportModes, LayersHaveTheModesSizes) {
    struct TCase {
        const char* mode;
        int width, height;
        size_t attributes;
    };
    const TCase cases[] = {
        {"8x8", 256, 192, 32 * 24},   {"8x4", 256, 192, 32 * 48}, {"8x2", 256, 192, 32 * 96},
        {"8x1", 256, 192, 32 * 192},  {"8x1", 64, 16, 8 * 16},    {"ulaplus", 256, 192, 768},
        {"timex-hires", 512, 192, 0},
    };
    for (const TCase& c : cases) {
        const TImportMode mode = *ImportModeFromName(c.mode);
        TColourImage preview;
        TModePicture out;
        ASSERT_TRUE(ConvertAreaInMode(TwoColoursPerCell(c.width, c.height, 8, 1), preview, mode,
                                      By(TImportMethod::Best), &out));
        EXPECT_EQ(out.pixels.Width(), c.width) << c.mode;
        EXPECT_EQ(out.pixels.Height(), c.height) << c.mode;
        EXPECT_EQ(out.attributes.size(), c.attributes) << c.mode;
        EXPECT_EQ(preview.Width(), c.width) << c.mode;
        EXPECT_EQ(ImportModeName(out.mode), c.mode);
    }
}

// A picture that a mode can show exactly comes back pixel for pixel from every method, in the
// preview and in the layers; the next taller cells cannot show it.
TEST(ImportModes, EveryMethodKeepsWhatTheCellsCanShow) {
    for (const int rows : {1, 2, 4}) {
        const TColourImage source = TwoColoursPerCell(64, 32, rows, 10 + rows);
        const TImportMode mode{TImportModeKind::Standard, rows};
        for (const TImportMethod method : AllMethods) {
            TColourImage preview;
            TModePicture out;
            ASSERT_TRUE(ConvertAreaInMode(source, preview, mode, By(method), &out));
            EXPECT_EQ(preview, source) << NameOf(method, mode);
            EXPECT_EQ(Shown(out, StandardEntries()), source) << NameOf(method, mode);
        }
        TColourImage taller;
        ASSERT_TRUE(ConvertAreaInMode(source, taller, {TImportModeKind::Standard, rows * 2},
                                      By(TImportMethod::Best), nullptr));
        EXPECT_NE(taller, source) << rows * 2 << " rows cannot show cells of " << rows;
    }
}

TEST(ImportModes, GreyscaleCellsFollowThePictureRowsWhateverTheirHeight) {
    TColourImage grey(16, 16, Rgb(128, 128, 128));
    TModeConversion mono = By(TImportMethod::Classic);
    mono.colours = false;
    TColourImage tall, flat;
    ASSERT_TRUE(ConvertAreaInMode(grey, tall, {}, mono, nullptr));
    ASSERT_TRUE(ConvertAreaInMode(grey, flat, {TImportModeKind::Standard, 1}, mono, nullptr));
    EXPECT_EQ(flat, tall) << "the same pattern laid from the picture's top";
}

TEST(UlaplusPalette, EntriesWidenAsTheHardwareShowsThem) {
    struct TCase {
        uint8_t entry;
        uint32_t rgb;
    };
    const TCase cases[] = {
        {0x00, Rgb(0, 0, 0)},    {0xFF, Rgb(0xFF, 0xFF, 0xFF)}, {0x20, Rgb(0, 0x24, 0)},
        {0x1C, Rgb(0xFF, 0, 0)}, {0x01, Rgb(0, 0, 0x6D)},       {0x02, Rgb(0, 0, 0xB6)},
        {0x03, Rgb(0, 0, 0xFF)}, {0x94, Rgb(0xB6, 0x92, 0)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(UlaPlusRgb(c.entry), c.rgb) << int(c.entry);
    for (int e = 0; e < 256; ++e)
        EXPECT_EQ(NearestUlaplusEntry(UlaPlusRgb(static_cast<uint8_t>(e))), e);
}

// Four regions, each of two colours the standard palette lacks but ULAplus has: the chosen
// palette holds them, and the layers show the picture exactly.
TEST(UlaplusPalette, APictureOfFewUlaplusColoursComesBackExactly) {
    const std::array<std::array<uint8_t, 2>, 4> pairs = {
        {{0x4C, 0x91}, {0x2A, 0xF1}, {0x68, 0x0E}, {0xB3, 0x57}}};
    TColourImage source(64, 64);
    std::mt19937 random(3);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const auto& pair = pairs[(y / 32) * 2 + x / 32];
            source.Set(x, y, UlaPlusRgb(pair[random() % 2]));
        }
    for (const TImportMethod method : {TImportMethod::Best, TImportMethod::Nearest,
                                       TImportMethod::FloydSteinberg, TImportMethod::Classic}) {
        TColourImage preview;
        TModePicture out;
        const TImportMode mode{TImportModeKind::Ulaplus, 8};
        ASSERT_TRUE(ConvertAreaInMode(source, preview, mode, By(method), &out));
        EXPECT_EQ(preview, source) << NameOf(method, mode);
        EXPECT_EQ(Shown(out, UlaPlusColours(out.ulaplus)), source) << NameOf(method, mode);
    }
}

TEST(UlaplusPalette, GreyscaleUsesTheStandardColours) {
    TModeConversion mono = By(TImportMethod::Best);
    mono.colours = false;
    TModePicture out;
    TColourImage preview;
    ASSERT_TRUE(ConvertAreaInMode(TwoColoursPerCell(32, 16, 8, 5), preview,
                                  {TImportModeKind::Ulaplus, 8}, mono, &out));
    EXPECT_EQ(out.ulaplus, StandardUlaplusTable(ActiveDisplayPalette()));
    for (const uint32_t c : {preview.At(0, 0), preview.At(31, 15)})
        EXPECT_TRUE(c == UlaPlusRgb(out.ulaplus[0]) || c == UlaPlusRgb(out.ulaplus[15]));
}

// Two complementary colours drawn at 512 x 192: hi-res finds their pair, puts the lower colour
// number in the ink and keeps every pixel.
TEST(TimexHires, FindsThePicturesPairAndKeepsEveryPixel) {
    for (const int ink : {1, 2, 3}) {
        TColourImage source(TimexHiresWidth, 16);
        std::mt19937 random(static_cast<unsigned>(ink));
        for (int y = 0; y < source.Height(); ++y)
            for (int x = 0; x < source.Width(); ++x)
                source.Set(x, y, DefaultDisplayColours[8 + (random() % 3 == 0 ? ink : 7 - ink)]);
        for (const TImportMethod method :
             {TImportMethod::Best, TImportMethod::Classic, TImportMethod::FloydSteinberg}) {
            TColourImage preview;
            TModePicture out;
            ASSERT_TRUE(ConvertAreaInMode(source, preview, {TImportModeKind::TimexHires, 8},
                                          By(method), &out));
            EXPECT_EQ(out.hiresInk, ink);
            EXPECT_EQ(preview, source) << NameOf(method, out.mode);
            EXPECT_TRUE(out.attributes.empty());
            int wrong = 0;
            for (int y = 0; y < source.Height(); ++y)
                for (int x = 0; x < source.Width(); ++x)
                    wrong += out.pixels.IsInk(x, y) !=
                             (source.At(x, y) == DefaultDisplayColours[8 + ink]);
            EXPECT_EQ(wrong, 0) << NameOf(method, out.mode);
        }
    }
}

TEST(ImportModes, ComputeImportFillsTheModesPicture) {
    const TColourImage source = TwoColoursPerCell(32, 16, 1, 9);
    TImportSettings s = StartImportSettings(32, 16, {});
    s.method = TImportMethod::Best;
    s.mode = {TImportModeKind::Standard, 1};
    TImportResult result;
    ASSERT_TRUE(ComputeImport(source, s, true, true, result));
    ASSERT_TRUE(result.hasPicture);
    EXPECT_EQ(result.modePicture.attributes.size(), 4u * 16);
    EXPECT_EQ(Shown(result.modePicture, StandardEntries()), source);
    s.mode.cellHeight = 3;
    EXPECT_EQ(ClampImportSettings(s).mode, TImportMode{}) << "an unknown cell height is 8";
}

// Imports match colours against the display palette in use: a colour of that palette comes
// back as its own colour number, whatever RGB it has.
class ImportDisplayPalette : public testing::Test {
protected:
    void TearDown() override { SetActiveDisplayPalette(DefaultDisplayColours); }
};

TEST_F(ImportDisplayPalette, ColourMatchingFollowsIt) {
    TDisplayColours odd = DefaultDisplayColours;
    odd[2] = Rgb(0x30, 0x90, 0x60);
    odd[5] = Rgb(0xC0, 0x40, 0x10);
    SetActiveDisplayPalette(odd);
    TColourImage source(16, 8, odd[2]);
    for (int x = 8; x < 16; ++x)
        for (int y = 0; y < 8; ++y)
            source.Set(x, y, odd[5]);
    for (const TImportMethod method : AllMethods) {
        TColourImage preview;
        TModePicture out;
        ASSERT_TRUE(ConvertAreaInMode(source, preview, {}, By(method), &out));
        EXPECT_EQ(PaperOf(out.attributes[0]), 2) << NameOf(method, {});
        EXPECT_EQ(PaperOf(out.attributes[1]), 5) << NameOf(method, {});
        EXPECT_EQ(preview, source) << NameOf(method, {});
    }
}
