#include "common/file_io.h"
#include "model/mode_conversion.h"
#include "model/palette.h"
#include "model/render.h"
#include "pictures/bitmap_export.h"
#include "pictures/image_scale.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace tessera;

namespace {

const TImageKind AllKinds[] = {TImageKind::Bmp, TImageKind::Jpeg, TImageKind::Gif, TImageKind::Png};

// A 40 x 16 picture with every colour in some cell, bright ones too, and a flashing cell.
TSpectrumPicture TestPicture() {
    TSpectrumPicture p;
    p.NewPicture(40, 16);
    for (int cy = 0; cy < 2; ++cy)
        for (int cx = 0; cx < 5; ++cx) {
            const int i = cy * 5 + cx;
            p.SetAttributeAt(cx, cy, MakeAttribute(i % 8, 7 - i % 8, cy, cx == 4 ? 1 : 0));
        }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; x += 3)
            p.Pixels.Set(x, y, false);
    return p;
}

TColourImage PlainOf(const TSpectrumPicture& p) {
    TDisplayState shown;
    shown.flashPhase = true; // the export shows flashing cells unswapped whatever the phase
    shown.colourGrid = true;
    TColourImage image;
    RenderPicture(p, shown, {.plain = true}, {}, image);
    return image;
}

} // namespace

TEST(ExportBitmap, SizesFollowTheScale) {
    struct TCase {
        int width, height, scale, resultWidth, resultHeight;
    };
    const TCase cases[] = {{256, 192, 300, 768, 576},
                           {256, 192, 50, 128, 96},
                           {40, 8, 50, 20, 4},
                           {8, 8, 150, 12, 12},
                           {256, 192, 500, 1280, 960}};
    for (const TCase& c : cases) {
        const TColourImage plain(c.width, c.height, Rgb(1, 2, 3));
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(ExportBitmap(plain, TImageKind::Png, c.scale, 100, bytes, error)) << error;
        TColourImage back;
        ASSERT_TRUE(DecodePng(bytes, back, error)) << error;
        EXPECT_EQ(back.Width(), c.resultWidth) << c.scale;
        EXPECT_EQ(back.Height(), c.resultHeight) << c.scale;
    }
}

TEST(ExportBitmap, RefusesScalesOffTheSteps) {
    const TColourImage plain(8, 8);
    std::vector<uint8_t> bytes;
    for (int scale : {0, 25, 75, 550}) {
        std::string error;
        EXPECT_FALSE(ExportBitmap(plain, TImageKind::Bmp, scale, 100, bytes, error)) << scale;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ExportBitmap, RefusesResultsTooLargeToHold) {
    EXPECT_EQ(CheckExportSize(8192, 8192, 200), "") << "2^28 pixels still fit";
    EXPECT_NE(CheckExportSize(8192, 8192, 250).find("20480 x 20480"), std::string::npos);
    EXPECT_NE(CheckExportSize(8192, 8, 800), "") << "off the scale";
    EXPECT_EQ(CheckExportSize(8192, 8, 500), "");
}

TEST(ExportBitmap, TrueColoursReadBack) {
    const TSpectrumPicture picture = TestPicture();
    const TColourImage plain = PlainOf(picture);
    ASSERT_EQ(plain.At(33, 0), PaletteColour(0, 4)) << "flashing cell, ink in its place";
    ASSERT_EQ(plain.At(32, 0), PaletteColour(0, 3)) << "flashing cell, paper in its place";
    for (int scale : {100, 200, 50}) {
        TColourImage expected;
        const TExportSize size = ExportSize(plain.Width(), plain.Height(), scale);
        StretchPlain(plain, size.width, size.height, expected);
        for (TImageKind kind : AllKinds) {
            std::vector<uint8_t> bytes;
            std::string error;
            ASSERT_TRUE(ExportBitmap(plain, kind, scale, 100, bytes, error)) << error;
            TColourImage back;
            ASSERT_TRUE(DecodeImage(bytes, kind, back, error)) << ImageKindType(kind) << error;
            ASSERT_EQ(back.Width(), expected.Width());
            ASSERT_EQ(back.Height(), expected.Height());
            if (kind != TImageKind::Jpeg) {
                EXPECT_EQ(back, expected) << ImageKindType(kind) << " at " << scale;
                continue;
            }
            // JPEG is lossy: the mean difference per channel stays small at quality 100.
            long total = 0;
            for (int y = 0; y < back.Height(); ++y)
                for (int x = 0; x < back.Width(); ++x) {
                    const uint32_t a = back.At(x, y), b = expected.At(x, y);
                    total += std::abs(RedOf(a) - RedOf(b)) + std::abs(GreenOf(a) - GreenOf(b)) +
                             std::abs(BlueOf(a) - BlueOf(b));
                }
            EXPECT_LT(total / (3.0 * back.Width() * back.Height()), 12.0) << scale;
        }
    }
}

// In every mode the export is the plain rendering, the mode's own colours included.
TEST(ExportBitmap, PictureExportsItsPlainRenderingInEveryMode) {
    for (const char* mode : {"8x8", "8x1", "ulaplus"}) {
        SCOPED_TRACE(mode);
        TSpectrumPicture picture = TestPicture();
        ConvertToMode(picture, *ParseModeName(mode));
        for (size_t i = 0; i < picture.Attributes.size(); ++i)
            picture.Attributes[i] = static_cast<uint8_t>(picture.Attributes[i] + i * 13);
        for (size_t i = 0; i < picture.Palette.size(); ++i)
            picture.Palette[i] = static_cast<uint8_t>(i * 37 + 11);
        std::vector<uint8_t> fromPicture, fromImage;
        std::string error;
        for (int scale : {50, 100, 150, 350}) {
            ASSERT_TRUE(
                ExportPictureBitmap(picture, TImageKind::Png, scale, 100, fromPicture, error))
                << error;
            ASSERT_TRUE(
                ExportBitmap(PlainOf(picture), TImageKind::Png, scale, 100, fromImage, error));
            EXPECT_EQ(fromPicture, fromImage) << scale;
        }
        EXPECT_FALSE(ExportPictureBitmap(picture, TImageKind::Png, 75, 100, fromPicture, error));
        picture.Attributes.pop_back();
        EXPECT_FALSE(ExportPictureBitmap(picture, TImageKind::Png, 100, 100, fromPicture, error));
    }
}

TEST(ExportBitmap, JpegQualityChangesTheFile) {
    const TColourImage plain = PlainOf(TestPicture());
    std::vector<uint8_t> low, high;
    std::string error;
    ASSERT_TRUE(ExportBitmap(plain, TImageKind::Jpeg, 200, 10, low, error));
    ASSERT_TRUE(ExportBitmap(plain, TImageKind::Jpeg, 200, 100, high, error));
    EXPECT_LT(low.size(), high.size());
}

TEST(ExportBitmap, FileIsWrittenSafely) {
    const std::filesystem::path dir = tessera::test::MakeScratchFolder("tessera-export");
    const std::string name = (dir / "picture.bmp").string();
    std::string error;
    ASSERT_TRUE(ExportBitmapFile(name, PlainOf(TestPicture()), TImageKind::Bmp, 100, 100, error))
        << error;
    TColourImage back;
    ASSERT_TRUE(LoadImageFile(name, back, error)) << error;
    EXPECT_EQ(back, PlainOf(TestPicture()));
    EXPECT_FALSE(ExportBitmapFile((dir / "missing" / "x.bmp").string(), PlainOf(TestPicture()),
                                  TImageKind::Bmp, 100, 100, error));
    std::filesystem::remove_all(dir);
}
