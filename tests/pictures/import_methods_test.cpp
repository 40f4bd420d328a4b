#include "common/parallel_bands.h"
#include "model/palette.h"
#include "pictures/import_adjust.h"
#include "pictures/import_cell.h"
#include "pictures/import_conversion.h"

#include <gtest/gtest.h>

#include <random>

using namespace tessera;

namespace {

constexpr TImportMethod NewerMethods[] = {
    TImportMethod::Best,
    TImportMethod::Nearest,
    TImportMethod::FloydSteinberg,
    TImportMethod::Atkinson,
    TImportMethod::JarvisJudiceNinke,
    TImportMethod::Sierra,
    TImportMethod::Bayer4,
    TImportMethod::Bayer8,
};

std::string NameOf(TImportMethod method) {
    return std::string(ImportMethodName(method));
}

TImportSettings SettingsFor(const TColourImage& image, TImportMethod method) {
    TImportSettings s = StartImportSettings(image.Width(), image.Height(), {});
    s.method = method;
    return s;
}

TImportResult Convert(const TColourImage& image, const TImportSettings& s) {
    TImportResult result;
    EXPECT_TRUE(ComputeImport(image, s, true, true, result));
    EXPECT_TRUE(result.hasPicture);
    return result;
}

// Smooth colour gradients with some noise: every cell needs a real choice of pair.
TColourImage Photo(int width, int height) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-20, 20);
    TColourImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Set(
                x, y,
                Rgb(std::clamp(x * 255 / width + noise(random), 0, 255),
                    std::clamp(y * 255 / height + noise(random), 0, 255),
                    std::clamp(255 - (x + y) * 255 / (width + height) + noise(random), 0, 255)));
    return image;
}

} // namespace

TEST(ImportMethods, ExactPaletteCellsComeBackUnchanged) {
    // Valid cells: two colours of one brightness (black in either), in a random pattern; some
    // cells of one colour.
    std::mt19937 random(3);
    TColourImage source(64, 48);
    for (int cy = 0; cy < 6; ++cy)
        for (int cx = 0; cx < 8; ++cx) {
            const int bright = static_cast<int>(random() % 2);
            const uint32_t a = PaletteColour(bright, static_cast<int>(random() % 8));
            const uint32_t b =
                (cx + cy) % 5 == 0 ? a : PaletteColour(bright, static_cast<int>(random() % 8));
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    source.Set(cx * 8 + x, cy * 8 + y, random() % 3 == 0 ? a : b);
        }
    for (TImportMethod method : NewerMethods) {
        const TImportResult result = Convert(source, SettingsFor(source, method));
        EXPECT_EQ(result.preview, source) << NameOf(method);
    }
}

TEST(ImportMethods, NoCellHasInkEqualToPaperOverAMixedPattern) {
    const TColourImage source = Photo(128, 136);
    for (TImportMethod method : NewerMethods) {
        const TSpectrumPicture picture = Convert(source, SettingsFor(source, method)).picture;
        int mixed = 0;
        for (int cy = 0; cy < picture.Rows(); ++cy)
            for (int cx = 0; cx < picture.Columns(); ++cx) {
                const uint8_t a =
                    picture.Attributes[static_cast<size_t>(cy) * picture.Columns() + cx];
                if (InkOf(a) != PaperOf(a))
                    continue;
                for (int y = 0; y < 8; ++y) {
                    const uint8_t row = picture.Pixels.Row(cy * 8 + y)[cx];
                    mixed += row != 0 && row != 0xFF;
                }
            }
        EXPECT_EQ(mixed, 0) << NameOf(method);
    }
}

TEST(ImportMethods, AGreyRampNeverTurnsBlue) {
    TColourImage ramp(256, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 256; ++x)
            ramp.Set(x, y, Rgb(x, x, x));
    for (TImportMethod method : NewerMethods) {
        const TColourImage preview = Convert(ramp, SettingsFor(ramp, method)).preview;
        int coloured = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 256; ++x) {
                const uint32_t c = preview.At(x, y);
                coloured += RedOf(c) != BlueOf(c) || GreenOf(c) != BlueOf(c);
            }
        EXPECT_EQ(coloured, 0) << NameOf(method);
        EXPECT_EQ(preview.At(0, 0), Rgb(0, 0, 0)) << NameOf(method);
        EXPECT_EQ(preview.At(255, 31), PaletteColour(1, 7)) << NameOf(method);
    }
}

TEST(ImportMethods, DitheringFollowsTheLightOfASmoothRamp) {
    // A dark-to-light ramp of one hue: the dithered methods must reproduce the mean light in
    // each band of columns, where nearest colour can only step. Atkinson's kernel passes on
    // only three quarters of each error by design, so its shadows sink.
    TColourImage ramp(256, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x)
            ramp.Set(x, y, Rgb(0, 0, x * 160 / 255));
    for (TImportMethod method : NewerMethods) {
        if (method == TImportMethod::Nearest || method == TImportMethod::Atkinson)
            continue;
        const TColourImage preview = Convert(ramp, SettingsFor(ramp, method)).preview;
        for (int band = 0; band < 256; band += 32) {
            double wanted = 0, got = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = band; x < band + 32; ++x) {
                    wanted += std::pow(BlueOf(ramp.At(x, y)) / 255.0, 2.2);
                    got += std::pow(BlueOf(preview.At(x, y)) / 255.0, 2.2);
                }
            EXPECT_NEAR(got / (64 * 32), wanted / (64 * 32), 0.02)
                << NameOf(method) << " columns " << band;
        }
    }
}

TEST(ImportMethods, BrightPaperAndMonoRulesHold) {
    const TColourImage source = Photo(64, 64);
    struct TCase {
        const char* name;
        TBrightPreference bright;
        int paper;
        bool colours;
        std::function<bool(uint8_t)> holds;
    };
    const TCase cases[] = {
        {"never bright", TBrightPreference::Never, NoForcedPaper, true,
         [](uint8_t a) { return BrightOf(a) == 0; }},
        {"always bright", TBrightPreference::Always, NoForcedPaper, true,
         [](uint8_t a) { return BrightOf(a) == 1; }},
        {"cyan paper", TBrightPreference::PerCell, 5, true,
         [](uint8_t a) { return PaperOf(a) == 5; }},
        {"black and white", TBrightPreference::PerCell, NoForcedPaper, false,
         [](uint8_t a) {
             return (InkOf(a) == 0 || InkOf(a) == 7) && (PaperOf(a) == 0 || PaperOf(a) == 7);
         }},
    };
    for (const TCase& c : cases)
        for (TImportMethod method : NewerMethods) {
            TImportSettings s = SettingsFor(source, method);
            s.bright = c.bright;
            s.forcedPaper = c.paper;
            s.colours = c.colours;
            const TSpectrumPicture picture = Convert(source, s).picture;
            const auto broken = std::count_if(picture.Attributes.begin(), picture.Attributes.end(),
                                              [&](uint8_t a) { return !c.holds(a); });
            EXPECT_EQ(broken, 0) << c.name << " " << NameOf(method);
        }
}

TEST(ImportMethods, PreviewAndPictureAgreeAcrossCoreBands) {
    // Tall enough for the cell rows to be shared among threads.
    const TColourImage source = Photo(48, 400);
    for (TImportMethod method : {TImportMethod::Classic, TImportMethod::Best, TImportMethod::Sierra,
                                 TImportMethod::Bayer8}) {
        const TImportResult result = Convert(source, SettingsFor(source, method));
        TColourImage rendered(source.Width(), source.Height());
        for (int y = 0; y < source.Height(); ++y)
            for (int x = 0; x < source.Width(); ++x) {
                const uint8_t a = result.picture.AttributeAt(x / 8, y / 8);
                const bool ink = !result.picture.Pixels.Get(x, y);
                rendered.Set(x, y, PaletteColour(BrightOf(a), ink ? InkOf(a) : PaperOf(a)));
            }
        EXPECT_EQ(rendered, result.preview) << NameOf(method);
    }
}

TEST(ImportMethods, ClassicCellsAreTheSameWhenSharedAmongCores) {
    const TColourImage source = Photo(40, 512);
    TColourImage area = source;
    TSpectrumPicture picture;
    ASSERT_TRUE(ConvertWorkingArea(area, area, true, &picture));
    for (int cy = 0; cy < 64; ++cy)
        for (int cx = 0; cx < 5; ++cx) {
            std::array<uint32_t, CellPixels> cell;
            for (int k = 0; k < CellPixels; ++k)
                cell[k] = source.At(cx * 8 + k % 8, cy * 8 + k / 8);
            const TCellResult expected = ConvertCellColour(cell.data());
            ASSERT_EQ(picture.AttributeAt(cx, cy), expected.attribute) << cx << "," << cy;
            for (int y = 0; y < 8; ++y)
                ASSERT_EQ(picture.Pixels.Row(cy * 8 + y)[cx],
                          static_cast<uint8_t>(~expected.ink[y]));
        }
}

// A picture whose working area is the picture itself is converted without laying the area out;
// the result must be the one the laid-out area gives. Methods that weigh each cell on its own
// give the same cells when a selection starts one cell in, which needs a laid-out area.
TEST(ImportMethods, APictureThatIsItsOwnAreaConvertsAsALaidOutArea) {
    const TColourImage source = Photo(64, 48);
    for (const bool colours : {true, false}) {
        TImportSettings s = SettingsFor(source, TImportMethod::Classic);
        s.colours = colours;
        const TImportResult whole = Convert(source, s);
        TColourImage area;
        BuildWorkingArea(source, s, area);
        TSpectrumPicture picture;
        ASSERT_TRUE(ConvertWorkingArea(area, area, colours, &picture));
        EXPECT_EQ(whole.preview, area) << "colours " << colours;
        EXPECT_EQ(whole.picture.Pixels, picture.Pixels) << "colours " << colours;
        EXPECT_EQ(whole.picture.Attributes, picture.Attributes) << "colours " << colours;
    }
    for (TImportMethod method :
         {TImportMethod::Best, TImportMethod::Nearest, TImportMethod::Bayer8}) {
        TImportSettings s = SettingsFor(source, method);
        const TImportResult whole = Convert(source, s);
        s.selectionOn = true;
        s.selectionLeft = CellSide;
        s.selectionWidth = source.Width() - CellSide;
        const TImportResult inner = Convert(source, s);
        ASSERT_EQ(inner.preview.Width(), source.Width() - CellSide);
        for (int y = 0; y < inner.preview.Height(); ++y)
            for (int x = 0; x < inner.preview.Width(); ++x)
                ASSERT_EQ(inner.preview.At(x, y), whole.preview.At(x + CellSide, y))
                    << NameOf(method) << " " << x << "," << y;
        for (int cy = 0; cy < inner.picture.Rows(); ++cy)
            for (int cx = 0; cx < inner.picture.Columns(); ++cx)
                ASSERT_EQ(inner.picture.AttributeAt(cx, cy), whole.picture.AttributeAt(cx + 1, cy))
                    << NameOf(method) << " cell " << cx << "," << cy;
    }
}

TEST(ImportAdjust, GammaAndSaturation) {
    EXPECT_EQ(GammaTable(100)[77], 77);
    EXPECT_EQ(GammaTable(200)[64], 128);
    EXPECT_EQ(GammaTable(50)[128], 64);
    EXPECT_EQ(GammaTable(400)[255], 255);
    const TColourImage source(1, 1, Rgb(200, 100, 50));
    TColourImage adjusted;
    AdjustImage(source, 1, 1, 0, 0, false, adjusted, {-100, 100});
    EXPECT_EQ(adjusted.At(0, 0), Rgb(124, 124, 124)) << "all the way to the luminance grey";
    AdjustImage(source, 1, 1, 0, 0, false, adjusted, {100, 100});
    EXPECT_EQ(adjusted.At(0, 0), Rgb(255, 76, 0)) << "twice the distance from grey, clamped";
    AdjustImage(source, 1, 1, 0, 0, false, adjusted, {0, 200});
    EXPECT_EQ(adjusted.At(0, 0), Rgb(226, 160, 113));
}

TEST(ImportMethods, ACellOfOneColourTakesItAsPaperWithInkThatShowsOnIt) {
    TColourImage source(16, 8, PaletteColour(1, 2));
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x)
            source.Set(x, y, Rgb(0, 0, 0));
    for (TImportMethod method : NewerMethods) {
        const TSpectrumPicture picture = Convert(source, SettingsFor(source, method)).picture;
        EXPECT_EQ(picture.Attributes, (std::vector<uint8_t>{0x50, 0x07})) << NameOf(method);
    }
}

// Sharing rows among the cores must not change a pixel: every split of the stretch, the
// adjustments, the working area and the conversion gives what one band gives.
TEST(ImportBands, EverySplitGivesTheSingleBandResult) {
    struct TCase {
        int sourceWidth, sourceHeight, width, height;
    };
    // Odd sizes, single rows and columns, enlarged, reduced and unchanged sizes.
    constexpr TCase cases[] = {{1, 1, 1, 1},       {37, 1, 37, 1},     {1, 53, 1, 53},
                               {5, 3, 250, 190},   {250, 190, 37, 61}, {131, 97, 131, 97},
                               {64, 200, 96, 301}, {300, 17, 299, 16}};
    struct TVariant {
        TImportMethod method;
        bool colours, greyscale;
        int shift;
    };
    constexpr TVariant variants[] = {{TImportMethod::Classic, true, false, 0},
                                     {TImportMethod::Classic, false, true, -3},
                                     {TImportMethod::Best, true, false, 5},
                                     {TImportMethod::FloydSteinberg, true, false, 0}};
    for (const TCase& c : cases)
        for (const TVariant& v : variants) {
            const TColourImage source = Photo(c.sourceWidth, c.sourceHeight);
            TImportSettings s = SettingsFor(source, v.method);
            s.width = c.width;
            s.height = c.height;
            s.brightness = 12;
            s.contrast = -30;
            s.colours = v.colours;
            s.greyscale = v.greyscale;
            s.shiftLeft = s.shiftTop = v.shift;
            const auto run = [&](unsigned bands) {
                const TBandCount count(bands);
                TImportResult result;
                EXPECT_TRUE(ComputeImport(source, s, true, true, result));
                return result;
            };
            const TImportResult one = run(1);
            for (unsigned bands : {2u, 3u, 8u}) {
                const TImportResult split = run(bands);
                const std::string name = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                         " " + NameOf(v.method) + " bands " + std::to_string(bands);
                EXPECT_EQ(split.adjusted, one.adjusted) << name;
                EXPECT_EQ(split.preview, one.preview) << name;
                EXPECT_EQ(split.hasPicture, one.hasPicture) << name;
                EXPECT_EQ(split.picture.Pixels, one.picture.Pixels) << name;
                EXPECT_EQ(split.picture.Attributes, one.picture.Attributes) << name;
            }
        }
}
