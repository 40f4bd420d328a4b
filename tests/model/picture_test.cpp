#include "model/picture.h"

#include <gtest/gtest.h>
#include <random>

using namespace tessera;

TEST(Picture, NewPictureSizes) {
    TSpectrumPicture p;
    EXPECT_TRUE(p.IsScreenSize());
    struct Case {
        int w, h;
        bool ok;
    } cases[] = {{8, 8, true},   {8192, 8, true}, {128, 128, true}, {0, 8, false},
                 {7, 8, false},  {12, 8, false},  {8200, 8, false}, {8, 8193, false},
                 {-8, 8, false}, {8, 8192, true}};
    for (const Case& c : cases) {
        TSpectrumPicture q;
        EXPECT_EQ(q.NewPicture(c.w, c.h), c.ok) << c.w << "x" << c.h;
        if (c.ok) {
            EXPECT_EQ(q.Width(), c.w);
            EXPECT_EQ(q.Attributes.size(), size_t(c.w / 8) * (c.h / 8));
        } else {
            EXPECT_TRUE(q.IsScreenSize()) << "a refused size leaves the picture alone";
        }
    }
    TSpectrumPicture cs;
    cs.NewPicture(128, 128);
    EXPECT_TRUE(cs.IsCharacterSetSize());
}

TEST(Picture, AttributeAtTestsOnlyTheFlatIndex) {
    TSpectrumPicture p;
    p.SetAttributeAt(0, 1, 0x47);
    EXPECT_EQ(p.AttributeAt(32, 0), 0x47) << "column 32 of row 0 is cell 0 of row 1";
    EXPECT_EQ(p.AttributeAt(0, 24), 0);
    EXPECT_EQ(p.AttributeAt(-1, 0), 0);
}

TEST(Attribute, FieldsAndSwap) {
    EXPECT_EQ(SwapInkPaper(0x38), 0x07);
    EXPECT_EQ(SwapInkPaper(0xC7), 0xF8);
    EXPECT_EQ(MakeAttribute(2, 5, 1, 1), 0xEA);
    EXPECT_EQ(InkOf(0xEA), 2);
    EXPECT_EQ(PaperOf(0xEA), 5);
    EXPECT_EQ(BrightOf(0xEA), 1);
    EXPECT_EQ(FlashOf(0xEA), 1);
}

TEST(Attribute, Describe) {
    EXPECT_EQ(DescribeAttribute(0, 7, 0, 0, true), "ink:0, paper:7, bright:0, flash:0");
    EXPECT_EQ(DescribeAttribute(-1, 7, -1, 1, true), "ink:8, paper:7, bright:8, flash:1");
    EXPECT_EQ(DescribeAttribute(-1, 7, -1, 1, false), "paper:7, flash:1");
    EXPECT_EQ(DescribeAttribute(-1, -1, -1, -1, false), " ");
}

TEST(Screen6912, RowOffsets) {
    const std::pair<int, int> rows[] = {{0, 0},     {1, 256},   {7, 1792},  {8, 32},
                                        {63, 2016}, {64, 2048}, {191, 6112}};
    for (auto [y, offset] : rows)
        EXPECT_EQ(ScreenRowOffset(y), offset) << "row " << y;
}

TEST(Screen6912, EncodeKnownPictures) {
    TSpectrumPicture p;
    std::array<uint8_t, ScreenImageSize> image{};
    ASSERT_TRUE(EncodeScreen6912(p.Pixels, p.Attributes, image));
    for (size_t i = 0; i < 6144; ++i)
        ASSERT_EQ(image[i], 0x00) << i;
    for (size_t i = 6144; i < 6912; ++i)
        ASSERT_EQ(image[i], 0x38) << i;

    p.Pixels.Set(0, 1, false);
    p.Pixels.Set(255, 191, false);
    ASSERT_TRUE(EncodeScreen6912(p.Pixels, p.Attributes, image));
    EXPECT_EQ(image[256], 0x80);
    EXPECT_EQ(image[6143], 0x01);
    EXPECT_EQ(std::count(image.begin(), image.begin() + 6144, 0), 6142);

    TSpectrumPicture other;
    other.NewPicture(256, 200);
    image.fill(0xAB);
    EXPECT_FALSE(EncodeScreen6912(other.Pixels, other.Attributes, image));
    EXPECT_EQ(image[0], 0xAB) << "nothing written on failure";
}

TEST(Screen6912, RoundTripAndRefusals) {
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(ScreenImageSize);
    for (auto& b : bytes)
        b = static_cast<uint8_t>(random());
    TSpectrumPicture p;
    ASSERT_TRUE(DecodeScreen6912(bytes, p));
    std::array<uint8_t, ScreenImageSize> again{};
    ASSERT_TRUE(EncodeScreen6912(p.Pixels, p.Attributes, again));
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), again.begin()));

    TSpectrumPicture before = p;
    for (size_t size : {size_t(6911), size_t(6913), size_t(0)}) {
        std::vector<uint8_t> wrong(size, 0xFF);
        EXPECT_FALSE(DecodeScreen6912(wrong, p)) << size;
        EXPECT_EQ(p.Pixels, before.Pixels);
        EXPECT_EQ(p.Attributes, before.Attributes);
    }
}
