#include "model/palette.h"
#include "pictures/image_scale.h"
#include "pictures/import_adjust.h"
#include "pictures/import_cell.h"
#include "pictures/import_conversion.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

using namespace tessera;

namespace {

constexpr uint32_t Red = Rgb(255, 0, 0);
constexpr uint32_t Blue = Rgb(0, 0, 160);
constexpr uint32_t White = Rgb(200, 200, 200);
constexpr uint32_t Black = Rgb(0, 0, 0);

using TCell = std::array<uint32_t, CellPixels>;

TCell CellOf(const std::function<uint32_t(int x, int y)>& colourAt) {
    TCell cell;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            cell[y * 8 + x] = colourAt(x, y);
    return cell;
}

// The cell's ink mask as 8 rows, set where pick says so.
std::array<uint8_t, 8> MaskOf(const std::function<bool(int x, int y)>& pick) {
    std::array<uint8_t, 8> rows{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (pick(x, y))
                rows[y] |= static_cast<uint8_t>(0x80 >> x);
    return rows;
}

// A picture whose every pixel tells its position, so copies can be traced.
TColourImage Numbered(int width, int height) {
    TColourImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Set(x, y, Rgb(x & 0xFF, y & 0xFF, 0x80 | (x >> 8) | ((y >> 8) << 4)));
    return image;
}

TImportSettings SizeOf(const TColourImage& image) {
    return StartImportSettings(image.Width(), image.Height(), {});
}

} // namespace

TEST(ImportCell, ColourModeCases) {
    struct TCase {
        const char* name;
        TCell cell;
        uint8_t attribute;
        std::array<uint8_t, 8> ink;
    };
    const TCase cases[] = {
        {"pure red: bright red paper, no second colour",
         CellOf([](int, int) { return Red; }),
         0x50,
         {}},
        {"blue and white tie: blue wins as paper, white pixels are ink",
         CellOf([](int, int y) { return y < 4 ? Blue : White; }), 0x0F,
         MaskOf([](int, int y) { return y >= 4; })},
        {"three colours: the third becomes paper",
         CellOf([](int x, int y) { return y < 5 ? Blue : (y < 7 ? White : (x < 8 ? Red : 0)); }),
         0x0F, MaskOf([](int, int y) { return y == 5 || y == 6; })},
        {"bright from the second colour alone",
         CellOf([](int x, int) { return x < 6 ? Rgb(0, 0, 160) : Rgb(0, 252, 252); }), 0x4D,
         MaskOf([](int x, int) { return x >= 6; })},
    };
    for (const TCase& c : cases) {
        const TCellResult r = ConvertCellColour(c.cell.data());
        EXPECT_EQ(r.attribute, c.attribute) << c.name;
        EXPECT_EQ(r.ink, c.ink) << c.name;
    }
}

TEST(ImportCell, NearestIndexBreaksTiesToTheLowerIndex) {
    EXPECT_EQ(NearestPaletteIndex(Black), 0) << "black is both 0 and 8";
    EXPECT_EQ(NearestPaletteIndex(Rgb(226, 226, 226)), 7) << "78 from 7 and from 15";
    EXPECT_EQ(NearestPaletteIndex(Rgb(227, 227, 227)), 15);
    EXPECT_EQ(NearestPaletteIndex(Rgb(0, 0, 166)), 1) << "6 from 1 and from 9";
    EXPECT_EQ(NearestPaletteIndex(Rgb(0, 0, 167)), 9);
    EXPECT_EQ(NearestPaletteIndex(Rgb(255, 0, 0)), 10);
    EXPECT_EQ(NearestPaletteIndex(Rgb(150, 150, 20)), 6);
}

// The many-colour form may run on other instructions than the single one: it must agree with it
// everywhere, ties included, whatever the length and however colours repeat.
TEST(ImportCell, NearestIndexesOfManyColoursAreEachColoursNearest) {
    std::vector<uint32_t> colours;
    for (int r = 0; r < 256; r += 5)
        for (int g = 1; g < 256; g += 6)
            for (int b = 2; b < 256; b += 7)
                colours.push_back(Rgb(r, g, b));
    // Runs of one colour, and the tie points between the normal and bright forms.
    colours.insert(colours.end(), 9, Rgb(226, 226, 226));
    colours.insert(colours.end(), {Rgb(0, 0, 166), Rgb(0, 0, 167), Rgb(0, 0, 167), Black});
    for (const size_t count : {colours.size(), size_t{1}, size_t{63}}) {
        std::vector<uint8_t> indexes(count, 0xFF);
        NearestPaletteIndexes(colours.data(), static_cast<int>(count), indexes.data());
        for (size_t k = 0; k < count; ++k)
            ASSERT_EQ(indexes[k], NearestPaletteIndex(colours[k]))
                << "colour " << k << " of " << count;
    }
}

TEST(ImportCell, GreyLevelsRoundHalvesToEven) {
    const std::pair<int, int> cases[] = {{0, 16},  {7, 16},  {8, 16},  {9, 15},  {24, 14},
                                         {40, 14}, {56, 12}, {128, 8}, {248, 0}, {255, 0}};
    for (const auto& [luminance, level] : cases)
        EXPECT_EQ(GreyLevel(luminance), level) << "luminance " << luminance;
}

TEST(ImportCell, GreyscaleModeDithersByLevel) {
    // Luminance 128 is level 8, a chequer; 24 is level 14.
    const TCellResult mid =
        ConvertCellGreyscale(CellOf([](int, int) { return Rgb(128, 128, 128); }).data());
    EXPECT_EQ(mid.ink, DitherPatterns[8]);
    EXPECT_EQ(mid.attribute, 0x38);
    const TCellResult dark =
        ConvertCellGreyscale(CellOf([](int, int) { return Rgb(24, 24, 24); }).data());
    EXPECT_EQ(dark.ink, DitherPatterns[14]);
    // Each pixel takes its own level: left half white, right half black.
    const TCellResult half = ConvertCellGreyscale(
        CellOf([](int x, int) { return x < 4 ? Rgb(255, 255, 255) : Black; }).data());
    EXPECT_EQ(half.ink, MaskOf([](int x, int) { return x >= 4; }));
}

TEST(ImportAdjust, ContrastAndBrightnessTables) {
    const TChannelTable doubled = ContrastTable(50);
    EXPECT_EQ(doubled[100], 72);
    EXPECT_EQ(doubled[200], 255);
    EXPECT_EQ(doubled[128], 128);
    EXPECT_EQ(doubled[0], 0);
    const TChannelTable halved = ContrastTable(-50);
    EXPECT_EQ(halved[100], 114);
    EXPECT_EQ(halved[129], 128) << "0.5 rounds to even 0";
    EXPECT_EQ(halved[131], 130) << "1.5 rounds to even 2";
    EXPECT_EQ(halved[127], 128) << "-0.5 rounds to even 0";
    EXPECT_EQ(ContrastTable(0)[77], 77);
    for (int v : {0, 100, 255})
        EXPECT_EQ(BrightnessTable(-255)[v], 0);
    EXPECT_EQ(BrightnessTable(10)[250], 255);
    EXPECT_EQ(BrightnessTable(10)[5], 15);
}

TEST(ImportAdjust, BrightnessThenContrastThenGrey) {
    TColourImage source(1, 1, Rgb(90, 190, 10));
    TColourImage adjusted;
    AdjustImage(source, 1, 1, 10, 50, false, adjusted);
    // 100 -> 72, 200 -> 255, 20 -> 0.
    EXPECT_EQ(adjusted.At(0, 0), Rgb(72, 255, 0));
    AdjustImage(source, 1, 1, 0, 0, true, adjusted);
    const int l = (77 * 90 + 151 * 190 + 28 * 10) / 256;
    EXPECT_EQ(adjusted.At(0, 0), Rgb(l, l, l));
    AdjustImage(source, 1, 1, -255, 0, false, adjusted);
    EXPECT_EQ(adjusted.At(0, 0), Black);
}

TEST(ImportAdjust, StretchRepeatsAndDropsPixelsWithoutSmoothing) {
    TColourImage source(2, 1);
    source.Set(0, 0, Red);
    source.Set(1, 0, Blue);
    TColourImage out;
    StretchPlain(source, 5, 2, out);
    const uint32_t row[] = {Red, Red, Red, Blue, Blue};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(out.At(x, y), row[x]) << x << "," << y;
    StretchPlain(out, 2, 1, source);
    EXPECT_EQ(source.At(0, 0), Red);
    EXPECT_EQ(source.At(1, 0), Red) << "column 2 of 5 is still red";
}

TEST(ImportWorkingArea, PaddingAndShifts) {
    TColourImage area;
    const TColourImage small = Numbered(250, 190);
    BuildWorkingArea(small, SizeOf(small), area);
    ASSERT_EQ(area.Width(), 256);
    ASSERT_EQ(area.Height(), 192);
    EXPECT_EQ(area.At(249, 189), small.At(249, 189));
    EXPECT_EQ(area.At(250, 0), Black);
    EXPECT_EQ(area.At(255, 100), Black);
    EXPECT_EQ(area.At(0, 190), Black);

    const TColourImage screen = Numbered(256, 192);
    TImportSettings s = SizeOf(screen);
    s.shiftLeft = -3;
    BuildWorkingArea(screen, s, area);
    ASSERT_EQ(area.Width(), 256) << "253 raised to 256";
    EXPECT_EQ(area.At(0, 5), screen.At(3, 5));
    EXPECT_EQ(area.At(252, 5), screen.At(255, 5));
    EXPECT_EQ(area.At(253, 5), Black);

    s.shiftLeft = 2;
    s.shiftTop = 7;
    BuildWorkingArea(screen, s, area);
    ASSERT_EQ(area.Width(), 264);
    ASSERT_EQ(area.Height(), 200);
    EXPECT_EQ(area.At(1, 7), Black);
    EXPECT_EQ(area.At(2, 6), Black);
    EXPECT_EQ(area.At(2, 7), screen.At(0, 0));
    EXPECT_EQ(area.At(257, 198), screen.At(255, 191));
}

TEST(ImportWorkingArea, SelectionCopiesWholeCellsAndIgnoresShifts) {
    const TColourImage source = Numbered(40, 20);
    TImportSettings s = SizeOf(source);
    s.shiftLeft = 5;
    s.selectionOn = true;
    s.selectionLeft = 10;
    s.selectionTop = 5;
    s.selectionWidth = 20;
    s.selectionHeight = 9;
    TColourImage area;
    BuildWorkingArea(source, s, area);
    ASSERT_EQ(area.Width(), 24);
    ASSERT_EQ(area.Height(), 16);
    EXPECT_EQ(area.At(0, 0), source.At(10, 5));
    EXPECT_EQ(area.At(22, 10), source.At(32, 15)) << "the raised width still reads the picture";
    EXPECT_EQ(area.At(0, 15), Black) << "below the picture";
}

TEST(ImportWorkingArea, EmptyAndOversizedAreas) {
    const TColourImage source = Numbered(8, 8);
    TImportSettings s = SizeOf(source);
    s.width = 0;
    TImportResult result;
    ASSERT_TRUE(ComputeImport(source, s, true, true, result));
    EXPECT_TRUE(result.preview.Empty());
    EXPECT_FALSE(result.hasPicture);

    TColourImage wide(MaxImportSide, 8, Red);
    s = SizeOf(wide);
    s.shiftLeft = 7;
    TColourImage area;
    BuildWorkingArea(wide, s, area);
    EXPECT_EQ(area.Width(), MaxImportSide) << "a picture cannot be wider";
}

TEST(ImportConversion, OutputAndPreviewInColourMode) {
    // Left cell pure red, right cell blue over white.
    TColourImage source(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            source.Set(x, y, x < 8 ? Red : (y < 4 ? Blue : White));
    TImportResult result;
    ASSERT_TRUE(ComputeImport(source, SizeOf(source), true, true, result));
    ASSERT_TRUE(result.hasPicture);
    ASSERT_EQ(result.picture.Width(), 16);
    ASSERT_EQ(result.picture.Height(), 8);
    EXPECT_EQ(result.picture.Attributes, (std::vector<uint8_t>{0x50, 0x0F}));
    EXPECT_FALSE(result.picture.Pixels.IsInk(0, 7));
    EXPECT_FALSE(result.picture.Pixels.IsInk(8, 0));
    EXPECT_TRUE(result.picture.Pixels.IsInk(15, 4));
    EXPECT_EQ(result.preview.At(0, 0), PaletteColour(1, 2));
    EXPECT_EQ(result.preview.At(8, 0), PaletteColour(0, 1));
    EXPECT_EQ(result.preview.At(8, 7), PaletteColour(0, 7));
    EXPECT_EQ(result.adjusted, source);
}

TEST(ImportConversion, GreyscaleModeKeepsDefaultAttributes) {
    TColourImage source(8, 16, Rgb(128, 128, 128));
    TImportSettings s = SizeOf(source);
    s.colours = false;
    TImportResult result;
    ASSERT_TRUE(ComputeImport(source, s, true, true, result));
    ASSERT_TRUE(result.hasPicture);
    EXPECT_EQ(result.picture.Attributes, (std::vector<uint8_t>{0x38, 0x38}));
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(static_cast<uint8_t>(~result.picture.Pixels.Row(y)[0]), DitherPatterns[8][y % 8]);
    EXPECT_EQ(result.preview.At(0, 0), PaletteColour(0, 0));
    EXPECT_EQ(result.preview.At(1, 0), PaletteColour(0, 7));
}

TEST(ImportConversion, PreviewOffOnlyAdjusts) {
    TColourImage source(8, 8, Red);
    TImportResult result;
    ASSERT_TRUE(ComputeImport(source, SizeOf(source), false, false, result));
    EXPECT_EQ(result.adjusted, source);
    EXPECT_TRUE(result.preview.Empty());
    EXPECT_FALSE(result.hasPicture);
}

TEST(ImportConversion, CancelStopsTheComputation) {
    TColourImage source(64, 64, Red);
    std::atomic<bool> cancel{true};
    std::atomic<int> progress{-1};
    TImportResult result;
    EXPECT_FALSE(ComputeImport(source, SizeOf(source), true, true, result, &cancel, &progress));
    EXPECT_FALSE(result.hasPicture);
    cancel = false;
    EXPECT_TRUE(ComputeImport(source, SizeOf(source), true, true, result, &cancel, &progress));
    EXPECT_EQ(progress.load(), 64);
}

TEST(ImportSettings, StartAndClamp) {
    TImportSettings kept;
    kept.brightness = 40;
    kept.shiftLeft = 3;
    kept.selectionOn = true;
    const TImportSettings s = StartImportSettings(9000, 100, kept);
    EXPECT_EQ(s.width, 8192);
    EXPECT_EQ(s.height, 100);
    EXPECT_EQ(s.brightness, 40) << "kept between runs";
    EXPECT_EQ(s.shiftLeft, 0);
    EXPECT_FALSE(s.selectionOn);
    EXPECT_EQ(s.selectionWidth, 8192);
    TImportSettings wild;
    wild.brightness = 999;
    wild.shiftTop = -20;
    wild.width = -5;
    const TImportSettings c = ClampImportSettings(wild);
    EXPECT_EQ(c.brightness, 255);
    EXPECT_EQ(c.shiftTop, -7);
    EXPECT_EQ(c.width, 0);
}

TEST(ImportSettings, ScreenSizeCoversTheScreenAndCropsTheMiddle) {
    struct TCase {
        int sourceWidth, sourceHeight;
        int width, height, left, top;
    };
    const TCase cases[] = {
        {640, 480, 256, 192, 0, 0},     // 4:3 fits exactly
        {1000, 500, 384, 192, 64, 0},   // wide: the sides are cropped
        {300, 600, 256, 512, 0, 160},   // tall: top and bottom are cropped
        {100, 50, 384, 192, 64, 0},     // small: scaled up
        {1001, 750, 257, 192, 0, 0},    // rounded up, never short of the screen
        {8000, 10, 8192, 192, 3968, 0}, // a strip: the scaled width stays a picture's width
    };
    TImportSettings kept;
    kept.brightness = 40;
    kept.shiftTop = 5;
    for (const TCase& c : cases) {
        const TImportSettings s = ScreenCropSettings(c.sourceWidth, c.sourceHeight, kept);
        const std::string name =
            std::to_string(c.sourceWidth) + " x " + std::to_string(c.sourceHeight);
        EXPECT_EQ(s.width, c.width) << name;
        EXPECT_EQ(s.height, c.height) << name;
        EXPECT_TRUE(s.selectionOn) << name;
        EXPECT_EQ(s.selectionLeft, c.left) << name;
        EXPECT_EQ(s.selectionTop, c.top) << name;
        EXPECT_EQ(WorkingAreaSize(s.width, s.height, s).width, ScreenWidth) << name;
        EXPECT_EQ(WorkingAreaSize(s.width, s.height, s).height, ScreenHeight) << name;
        EXPECT_EQ(s.brightness, 40) << name;
        EXPECT_EQ(s.shiftTop, 0) << name;
    }
}

TEST(ImportSettings, SideForAspectRoundsAndStaysInRange) {
    EXPECT_EQ(SideForAspect(256, 640, 480), 192);
    EXPECT_EQ(SideForAspect(100, 3, 2), 67) << "66.7 rounds up";
    EXPECT_EQ(SideForAspect(101, 2, 1), 51) << "50.5 rounds up";
    EXPECT_EQ(SideForAspect(8192, 10, 8000), 8192);
    EXPECT_EQ(SideForAspect(50, 0, 10), 0);
}
