// The animated GIF writer, read back with giflib: what each stored frame covers, its delay, and
// the pictures a viewer composes from the frames.
#include "gif_read_back.h"
#include "model/palette.h"
#include "pictures/gif_animation.h"

#include <gtest/gtest.h>

using namespace tessera;
using tessera::test::ReadAnimation;
using tessera::test::SameImage;
using tessera::test::TStoredFrame;

namespace {

TColourImage Filled(int colour) {
    return TColourImage(12, 10, SpectrumPalette[size_t(colour)]);
}

TEST(GifAnimation, StoresOnlyWhatChangedAndLengthensFramesThatChangeNothing) {
    const TColourImage first = Filled(1);
    TColourImage second = first;
    for (int y = 4; y < 6; ++y)
        for (int x = 5; x < 8; ++x)
            second.Set(x, y, SpectrumPalette[10]);
    TColourImage third = second;
    third.Set(0, 0, SpectrumPalette[15]);
    third.Set(9, 8, SpectrumPalette[4]);

    std::vector<uint8_t> out;
    std::string error;
    TGifAnimation gif;
    ASSERT_TRUE(gif.Begin(12, 10, out, error)) << error;
    ASSERT_TRUE(gif.AddFrame(first, 2, error));
    ASSERT_TRUE(gif.AddFrame(second, 3, error));
    ASSERT_TRUE(gif.AddFrame(second, 4, error)) << "the same again";
    ASSERT_TRUE(gif.AddFrame(third, 300, error));
    ASSERT_TRUE(gif.Finish(error)) << error;

    bool loops = false;
    const std::vector<TStoredFrame> frames = ReadAnimation(out, loops);
    EXPECT_TRUE(loops);
    ASSERT_EQ(frames.size(), 3u);
    const struct {
        int left, top, width, height, delay;
        const TColourImage* shown;
    } expected[] = {
        {0, 0, 12, 10, 2, &first}, {5, 4, 3, 2, 7, &second}, {0, 0, 10, 9, 300, &third}};
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frames[i].left, expected[i].left);
        EXPECT_EQ(frames[i].top, expected[i].top);
        EXPECT_EQ(frames[i].width, expected[i].width);
        EXPECT_EQ(frames[i].height, expected[i].height);
        EXPECT_EQ(frames[i].delay, expected[i].delay);
        EXPECT_TRUE(SameImage(frames[i].shown, *expected[i].shown));
    }
}

TEST(GifAnimation, PartsChangeTheirRectangleOnly) {
    std::vector<uint8_t> out;
    std::string error;
    TGifAnimation gif;
    ASSERT_TRUE(gif.Begin(12, 10, out, error));
    ASSERT_TRUE(gif.AddFrame(Filled(0), 5, error));
    const TColourImage part(3, 3, SpectrumPalette[6]);
    ASSERT_TRUE(gif.AddPart(part, 10, 8, 5, error)) << "clipped at the edge";
    ASSERT_TRUE(gif.Finish(error));
    bool loops = false;
    const std::vector<TStoredFrame> frames = ReadAnimation(out, loops);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1].left, 10);
    EXPECT_EQ(frames[1].top, 8);
    EXPECT_EQ(frames[1].width, 2);
    EXPECT_EQ(frames[1].height, 2);
    EXPECT_EQ(frames[1].shown.At(11, 9), SpectrumPalette[6]);
    EXPECT_EQ(frames[1].shown.At(9, 9), SpectrumPalette[0]);
}

TEST(GifAnimation, RefusesFramesThatDoNotFit) {
    std::vector<uint8_t> out;
    std::string error;
    TGifAnimation gif;
    EXPECT_FALSE(gif.AddFrame(Filled(0), 1, error)) << "not begun";
    EXPECT_FALSE(gif.Begin(0, 10, out, error));
    EXPECT_FALSE(gif.Begin(70000, 10, out, error));
    ASSERT_TRUE(gif.Begin(12, 10, out, error));
    EXPECT_FALSE(gif.AddFrame(TColourImage(13, 10), 1, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
