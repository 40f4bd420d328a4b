// Thumbnails: the size fits the square and keeps the shape; shrinking averages the pixels.
#include "model/render.h"
#include "pictures/thumbnail.h"

#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(Thumbnail, SizeFitsTheSquareAndKeepsTheShape) {
    struct TCase {
        int width, height, size, expectedWidth, expectedHeight;
    };
    const TCase cases[] = {
        {256, 192, 256, 256, 192}, {256, 192, 128, 128, 96}, {128, 128, 100, 100, 100},
        {512, 100, 64, 64, 12},    {8, 8192, 256, 1, 256},   {16, 8, 256, 256, 128},
    };
    for (const TCase& c : cases) {
        const TThumbnailSize fit = ThumbnailSize(c.width, c.height, c.size);
        EXPECT_EQ(fit.width, c.expectedWidth) << c.width << "x" << c.height << " in " << c.size;
        EXPECT_EQ(fit.height, c.expectedHeight) << c.width << "x" << c.height << " in " << c.size;
    }
}

TEST(Thumbnail, ShrinkingAveragesThePixelsItCovers) {
    TSpectrumPicture picture;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.Pixels.Set(x, y, (x + y) % 2 == 0 || x >= 128);
    for (size_t i = 0; i < picture.Attributes.size(); ++i)
        picture.Attributes[i] = static_cast<uint8_t>(i * 7);
    TColourImage plain;
    RenderPicture(picture, TDisplayState{}, {.plain = true}, {}, plain);

    TColourImage full;
    RenderThumbnail(picture, 256, full);
    EXPECT_EQ(full, plain) << "at its own size the thumbnail is the plain rendering";

    TColourImage half;
    RenderThumbnail(picture, 128, half);
    ASSERT_EQ(half.Width(), 128);
    ASSERT_EQ(half.Height(), 96);
    const auto channel = [](uint32_t c, int shift) {
        return static_cast<int>((c >> shift) & 0xFF);
    };
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 128; ++x)
            for (int shift : {0, 8, 16}) {
                const int sum = channel(plain.At(2 * x, 2 * y), shift) +
                                channel(plain.At(2 * x + 1, 2 * y), shift) +
                                channel(plain.At(2 * x, 2 * y + 1), shift) +
                                channel(plain.At(2 * x + 1, 2 * y + 1), shift);
                ASSERT_EQ(channel(half.At(x, y), shift), (sum + 2) / 4) << x << "," << y;
            }
}

TEST(Thumbnail, AFineRegularPatternOfAHugePictureBecomesItsMeanShade) {
    TSpectrumPicture picture;
    ASSERT_TRUE(picture.NewPicture(8192, 8192));
    for (int y = 0; y < 8192; ++y)
        for (int x = 0; x < 8192; x += 2)
            picture.Pixels.Set(x, y, false);
    TColourImage thumbnail;
    RenderThumbnail(picture, 64, thumbnail);
    ASSERT_EQ(thumbnail.Width(), 64);
    ASSERT_EQ(thumbnail.Height(), 64);
    // Half ink, half paper of the default colours: a mid grey, not one of the two.
    const uint32_t c = thumbnail.At(10, 10);
    const int red = static_cast<int>((c >> 16) & 0xFF);
    EXPECT_GT(red, 40);
    EXPECT_LT(red, 200);
}

} // namespace
} // namespace tessera
