// Byte layouts of the screens of the modes beyond 8 x 8, from fixtures built here.
#include "pictures/mode_screen_files.h"
#include "pictures/screen_file.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tessera;

namespace {

using L = TModeScreenLayout;

// A file of the layout's size whose every byte differs from its neighbours, with a valid
// port byte for hi-res.
std::vector<uint8_t> PatternFile(L layout) {
    std::vector<uint8_t> bytes(ModeScreenSize(layout));
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
    if (layout == L::TimexHiRes)
        bytes.back() = (5 << 3) | HiResPortMode;
    return bytes;
}

TSpectrumPicture Read(L layout, const std::vector<uint8_t>& bytes) {
    TSpectrumPicture picture;
    std::string message;
    EXPECT_TRUE(ReadModeScreen(layout, bytes, picture, message)) << message;
    return picture;
}

} // namespace

// Where the attribute of pixel row y, byte column x lies in each layout.
TEST(ModeScreenFiles, AttributesLieWhereEachLayoutPutsThem) {
    const struct {
        L layout;
        int y, x;
        size_t offset;
        int cellLines;
    } cases[] = {
        {L::Multicolour, 0, 0, 6144, 1},        {L::Multicolour, 1, 0, 6176, 1},
        {L::Multicolour, 191, 31, 12287, 1},    {L::Interlace, 2, 5, 6144 + 32 + 5, 2},
        {L::Interlace, 191, 31, 9215, 2},       {L::TimexHiColour, 1, 0, 6144 + 256, 1},
        {L::TimexHiColour, 8, 3, 6144 + 35, 1}, {L::TimexHiColour, 64, 0, 6144 + 2048, 1},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes(ModeScreenSize(c.layout), 0);
        bytes[c.offset] = 0x5A;
        const TSpectrumPicture picture = Read(c.layout, bytes);
        ASSERT_EQ(picture.CellHeight(), c.cellLines);
        EXPECT_EQ(picture.AttributeAt(c.x, picture.AttributeRowOf(c.y)), 0x5A)
            << int(c.layout) << " row " << c.y;
        EXPECT_EQ(std::count(picture.Attributes.begin(), picture.Attributes.end(), 0x5A), 1);
    }
}

TEST(ModeScreenFiles, HiResTakesEvenColumnsFromTheFirstFileAndTheInkFromThePort) {
    std::vector<uint8_t> bytes(HiResFileSize, 0);
    bytes[256] = 0x80;         // file 1, row 1: pixel 0
    bytes[6144 + 31] = 0x01;   // file 2, row 0, last byte: pixel 511
    bytes[6144 + 2048] = 0x40; // file 2, row 64: pixel 9
    bytes.back() = (3 << 3) | HiResPortMode;
    const TSpectrumPicture picture = Read(L::TimexHiRes, bytes);
    ASSERT_EQ(picture.Width(), 512);
    EXPECT_EQ(picture.Mode.colours, TColourModel::TimexHiRes);
    EXPECT_EQ(picture.Mode.hiResInk, 3);
    for (auto [x, y] : {std::pair{0, 1}, std::pair{511, 0}, std::pair{9, 64}})
        EXPECT_TRUE(picture.Pixels.IsInk(x, y)) << x << "," << y;
    int ink = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 512; ++x)
            ink += picture.Pixels.IsInk(x, y);
    EXPECT_EQ(ink, 3);
}

TEST(ModeScreenFiles, UlaPlusScreenKeepsItsPalette) {
    std::vector<uint8_t> bytes(UlaPlusScreenSize, 0);
    bytes[6144] = 0x47;
    for (size_t i = 0; i < 64; ++i)
        bytes[6912 + i] = static_cast<uint8_t>(255 - i);
    TSpectrumPicture picture;
    std::string message;
    ASSERT_TRUE(ReadScreenFile(bytes, picture, message)) << "a 6976-byte .scr";
    EXPECT_EQ(picture.Mode.colours, TColourModel::UlaPlus);
    EXPECT_EQ(picture.AttributeAt(0, 0), 0x47);
    EXPECT_EQ(picture.Palette[0], 255);
    EXPECT_EQ(picture.Palette[63], 192);
}

// Every layout writes back what it read, byte for byte, directly and through .scr where
// emulators save it under that name.
TEST(ModeScreenFiles, RoundTripByteForByte) {
    for (L layout : {L::Multicolour, L::Interlace, L::TimexHiColour, L::TimexHiRes, L::UlaPlus}) {
        const std::vector<uint8_t> bytes = PatternFile(layout);
        const TSpectrumPicture picture = Read(layout, bytes);
        std::vector<uint8_t> out;
        std::string message;
        ASSERT_TRUE(WriteModeScreen(layout, picture, out, message)) << message;
        EXPECT_EQ(out, bytes) << int(layout);
        if (layout == L::Multicolour || layout == L::Interlace)
            continue;
        TSpectrumPicture fromScr;
        ASSERT_TRUE(ReadScreenFile(bytes, fromScr, message)) << message;
        ASSERT_TRUE(WriteScreenFile(fromScr, out, message)) << message;
        EXPECT_EQ(out, bytes) << ".scr of layout " << int(layout);
    }
}

// .mlt and .shc hold the same picture: one converts into the other exactly.
TEST(ModeScreenFiles, MulticolourAndHiColourHoldTheSamePicture) {
    const std::vector<uint8_t> mlt = PatternFile(L::Multicolour);
    std::vector<uint8_t> shc, back;
    std::string message;
    ASSERT_TRUE(WriteModeScreen(L::TimexHiColour, Read(L::Multicolour, mlt), shc, message));
    EXPECT_NE(shc, mlt) << "the attributes are ordered differently";
    ASSERT_TRUE(WriteModeScreen(L::Multicolour, Read(L::TimexHiColour, shc), back, message));
    EXPECT_EQ(back, mlt);
}

// Larger cells split without loss; smaller cells, other colours or sizes are refused.
TEST(ModeScreenFiles, WritersSplitCellsButNeverMerge) {
    TSpectrumPicture classic;
    classic.SetAttributeAt(4, 2, 0x57);
    std::vector<uint8_t> out;
    std::string message;
    ASSERT_TRUE(WriteModeScreen(L::Interlace, classic, out, message));
    for (int y = 16; y < 24; ++y)
        EXPECT_EQ(out[6144 + y / 2 * 32 + 4], 0x57) << y;
    EXPECT_EQ(out[6144 + 7 * 32 + 4], 0x38);

    TSpectrumPicture fine;
    fine.NewPicture(256, 192, *ParseModeName("8x1"));
    TSpectrumPicture ula;
    ula.NewPicture(256, 192, *ParseModeName("ulaplus"));
    TSpectrumPicture small;
    small.NewPicture(128, 192, *ParseModeName("8x1"));
    const struct {
        L layout;
        const TSpectrumPicture* picture;
    } refused[] = {{L::Interlace, &fine},
                   {L::Multicolour, &ula},
                   {L::UlaPlus, &classic},
                   {L::TimexHiRes, &classic},
                   {L::Multicolour, &small}};
    for (const auto& r : refused) {
        out = {1, 2, 3};
        message.clear();
        EXPECT_FALSE(WriteModeScreen(r.layout, *r.picture, out, message)) << int(r.layout);
        EXPECT_NE(message.find("Please choose another format"), std::string::npos) << message;
    }
    TSpectrumPicture picture;
    EXPECT_FALSE(ReadModeScreen(L::Multicolour, std::vector<uint8_t>(12287), picture, message));
    EXPECT_TRUE(picture.Mode == ClassicMode) << "a refused file changes nothing";
}
