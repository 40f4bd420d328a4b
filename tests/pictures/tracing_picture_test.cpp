#include "pictures/bitmap_export.h"
#include "pictures/tracing_picture.h"
#include "scratch_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tessera;

namespace {

const uint32_t Black = Rgb(0, 0, 0);
const uint32_t White = Rgb(255, 255, 255);
const uint32_t Red = Rgb(200, 0, 0);

// A tracing picture whose left half is red and right half white, width x height.
TTracingPicture Halves(int width, int height, TTracingOptions options) {
    TColourImage image(width, height, White);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.Set(x, y, Red);
    TTracingPicture tracing;
    tracing.SetImage(std::move(image), "halves.png");
    tracing.SetOptions(options);
    return tracing;
}

// The zoomed view of a picture as black ink and white paper, blended from (x, y) on.
TColourImage View(const TTracingPicture& tracing, const TMonoBitmap& pixels, int zoom, int x = 0,
                  int y = 0) {
    TColourImage region(pixels.Width() * zoom - x, pixels.Height() * zoom - y);
    for (int j = 0; j < region.Height(); ++j)
        for (int i = 0; i < region.Width(); ++i)
            region.Set(i, j, pixels.Get((x + i) / zoom, (y + j) / zoom) ? White : Black);
    tracing.Blend(region, zoom, x, y, pixels);
    return region;
}

} // namespace

TEST(TracingPicture, PlacementScaleOffsetAndOpacity) {
    TMonoBitmap pixels(8, 4);
    pixels.Set(1, 0, false); // an ink pixel in the red half
    TTracingOptions full;
    full.opacity = 100;

    struct TCase {
        const char* name;
        TTracingPlacement placement;
        TTracingScale scale;
        TPoint offset;
        int imageWidth;
        // Picture row 0 at zoom 1 after blending.
        std::vector<uint32_t> row;
    };
    const uint32_t R = Red, W = White, B = Black;
    const TCase cases[] = {
        {"over, stretched",
         TTracingPlacement::Over,
         TTracingScale::FitPicture,
         {},
         2,
         {R, R, R, R, W, W, W, W}},
        {"under: ink stays",
         TTracingPlacement::Under,
         TTracingScale::FitPicture,
         {},
         2,
         {R, B, R, R, W, W, W, W}},
        {"actual size",
         TTracingPlacement::Over,
         TTracingScale::ActualSize,
         {},
         2,
         {R, W, W, W, W, W, W, W}},
        {"actual size, moved",
         TTracingPlacement::Over,
         TTracingScale::ActualSize,
         {5, 0},
         2,
         {W, B, W, W, W, R, W, W}},
        {"stretched, moved off the left",
         TTracingPlacement::Over,
         TTracingScale::FitPicture,
         {-4, 0},
         2,
         {W, W, W, W, W, W, W, W}},
    };
    for (const TCase& c : cases) {
        TTracingOptions options = full;
        options.placement = c.placement;
        options.scale = c.scale;
        options.offset = c.offset;
        const TColourImage view = View(Halves(c.imageWidth, 1, options), pixels, 1);
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(view.At(x, 0), c.row[x]) << c.name << " x " << x;
    }

    TTracingOptions half = full;
    half.opacity = 50;
    EXPECT_EQ(View(Halves(2, 1, half), pixels, 1).At(0, 0), Rgb(228, 128, 128));
    half.opacity = 150;
    EXPECT_EQ(Halves(2, 1, half).Options().opacity, MaxTracingOpacity);
    half.shown = false;
    EXPECT_EQ(View(Halves(2, 1, half), pixels, 1).At(0, 0), White) << "switched off";
}

TEST(TracingPicture, ZoomedRegionsFollowThePicturePixels) {
    TMonoBitmap pixels(8, 4);
    TTracingOptions options;
    options.opacity = 100;
    const TTracingPicture tracing = Halves(16, 8, options);
    // At zoom 4 picture x 3 (red) spans view x 12..15, x 4 (white) starts at 16; a region
    // starting at view (10, 6) sees the same.
    const TColourImage whole = View(tracing, pixels, 4);
    const TColourImage part = View(tracing, pixels, 4, 10, 6);
    EXPECT_EQ(whole.At(15, 0), Red);
    EXPECT_EQ(whole.At(16, 0), White);
    EXPECT_EQ(part.At(5, 0), Red);
    EXPECT_EQ(part.At(6, 0), White);
    EXPECT_EQ(part.At(5, 9), whole.At(15, 15));
}

TEST(TracingPicture, LoadsWithTheEditorsDecodersAndKeepsTheOldImageOnFailure) {
    const std::filesystem::path dir = tessera::test::MakeScratchFolder("tessera-tracing");
    const std::string png = (dir / "photo.png").string();
    std::string error;
    ASSERT_TRUE(ExportBitmapFile(png, TColourImage(3, 2, Red), TImageKind::Png, 100, 100, error));
    const std::string broken = (dir / "broken.gif").string();
    // Cut short: its signature says PNG, its data ends in the header.
    std::filesystem::copy_file(png, broken);
    std::filesystem::resize_file(broken, 20);

    TTracingPicture tracing;
    ASSERT_TRUE(tracing.Load(png, error)) << error;
    EXPECT_TRUE(tracing.Visible());
    EXPECT_EQ(tracing.FileName(), png);
    EXPECT_FALSE(tracing.Load(broken, error));
    EXPECT_NE(error.find("broken.gif"), std::string::npos) << error;
    EXPECT_EQ(tracing.FileName(), png);
    TMonoBitmap pixels(3, 2);
    EXPECT_EQ(View(tracing, pixels, 1).At(2, 1), Rgb(228, 128, 128));
    tracing.Clear();
    EXPECT_FALSE(tracing.Loaded());
    std::filesystem::remove_all(dir);
}
