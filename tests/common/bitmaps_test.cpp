#include "common/byte_reader.h"
#include "common/colour_image.h"
#include "common/rotation.h"

#include <gtest/gtest.h>

using namespace tessera;

TEST(MonoBitmap, PaddingStaysPaperAndOutsideReadsPaper) {
    TMonoBitmap b(10, 2, false);
    EXPECT_EQ(b.Stride(), 2);
    EXPECT_TRUE(b.IsInk(9, 1));
    EXPECT_EQ(b.Row(0)[1], 0x3F); // pixels 8 and 9 ink, six padding bits paper
    EXPECT_TRUE(b.Get(10, 0));
    EXPECT_TRUE(b.Get(-1, 0));
    b.Set(-1, 0, true); // ignored, no crash
    b.Set(3, 1, true);
    EXPECT_TRUE(b.Get(3, 1));
    b.Invert(3, 1);
    EXPECT_TRUE(b.IsInk(3, 1));
}

TEST(Rotation, QuarterTurnsAndHalfTurn) {
    // 3 wide, 2 high, only the top-left pixel ink.
    TMonoBitmap b(3, 2);
    b.Set(0, 0, false);
    TMonoBitmap r = b;
    RotateBitmap90(r);
    ASSERT_EQ(r.Width(), 2);
    ASSERT_EQ(r.Height(), 3);
    EXPECT_TRUE(r.IsInk(1, 0)) << "top-left lands top-right";
    RotateBitmap270(r);
    EXPECT_EQ(r, b);

    TMonoBitmap h = b;
    RotateBitmap180(h);
    EXPECT_TRUE(h.IsInk(2, 1));
    RotateBitmap180(h);
    EXPECT_EQ(h, b);

    TColourImage c(3, 2);
    c.Set(0, 0, Rgb(1, 2, 3));
    RotateBitmap270(c);
    ASSERT_EQ(c.Width(), 2);
    EXPECT_EQ(c.At(0, 2), Rgb(1, 2, 3)) << "anticlockwise: top-left lands bottom-left";
}

TEST(ColourImage, KeepsItsPixelsWhenItsStorageCrossesTheLargeImageSize) {
    // 724 x 724 pixels lie just below 2 MiB, 725 x 725 just above: storage moves between the
    // ordinary and the huge-page allocation both ways.
    TColourImage image(3, 3, Rgb(9, 9, 9));
    for (const int side : {725, 724, 900, 3}) {
        const int previous = image.Width();
        image.Set(0, 0, Rgb(1, 2, 3));
        image.Reshape(side, side);
        EXPECT_EQ(image.At(0, 0), Rgb(1, 2, 3)) << previous << " to " << side;
        image.Resize(side, side, Rgb(4, 5, 6));
        EXPECT_EQ(image.At(side - 1, side - 1), Rgb(4, 5, 6)) << side;
        const TColourImage copy = image;
        TColourImage moved = std::move(image);
        EXPECT_EQ(moved, copy) << side;
        image = moved;
    }
}

TEST(ByteReader, NeverReadsPastTheEnd) {
    const uint8_t data[] = {0x34, 0x12, 0x78, 0x56, 0xAA};
    TByteReader r(data);
    uint16_t w = 0;
    uint32_t d = 0;
    EXPECT_TRUE(r.U16(w));
    EXPECT_EQ(w, 0x1234);
    EXPECT_FALSE(r.U32(d)) << "only three bytes remain";
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Position(), 2u);
    std::span<const uint8_t> view;
    EXPECT_FALSE(r.Bytes(static_cast<size_t>(-1), view));
    EXPECT_FALSE(r.Skip(4));
    EXPECT_TRUE(r.Skip(3));
    EXPECT_TRUE(r.AtEnd());
    uint8_t b;
    EXPECT_FALSE(r.U8(b));
}
