// Byte layouts of the picture files the editor reads and writes itself.
#include "pictures/character_set_file.h"
#include "pictures/hex_dump.h"
#include "pictures/ikw_file.h"
#include "pictures/screen_file.h"
#include "pictures/tape_screen_file.h"

#include <gtest/gtest.h>

using namespace tessera;

namespace {

TSpectrumPicture Picture(int width, int height) {
    TSpectrumPicture picture;
    picture.NewPicture(width, height);
    return picture;
}

} // namespace

TEST(ScreenFileTest, WriterPlacesInkBitsInTheInterleavedRows) {
    struct Case {
        int x, y;
        size_t offset;
        uint8_t value;
    };
    for (const Case& c : {Case{0, 1, 256, 0x80}, Case{255, 191, 6143, 0x01}, Case{8, 8, 33, 0x80},
                          Case{7, 64, 2048, 0x01}}) {
        TSpectrumPicture picture = Picture(256, 192);
        picture.Pixels.Set(c.x, c.y, false);
        picture.SetAttributeAt(31, 23, 0x47);
        std::vector<uint8_t> out;
        std::string message;
        ASSERT_TRUE(WriteScreenFile(picture, out, message));
        ASSERT_EQ(out.size(), 6912u);
        for (size_t i = 0; i < 6144; ++i)
            ASSERT_EQ(out[i], i == c.offset ? c.value : 0)
                << "pixel " << c.x << "," << c.y << " offset " << i;
        EXPECT_EQ(out[6144], 0x38);
        EXPECT_EQ(out[6911], 0x47);
    }
}

TEST(ScreenFileTest, WriterRefusesOtherSizes) {
    const TSpectrumPicture picture = Picture(128, 128);
    std::vector<uint8_t> out{1, 2};
    std::string message;
    EXPECT_FALSE(WriteScreenFile(picture, out, message));
    EXPECT_EQ(message, "Only a picture/selection with 256x192 pixels can be saved as SCR file!");
}

TEST(ScreenFileTest, ReaderAcceptsOnlyExactlyOneImage) {
    TSpectrumPicture picture = Picture(16, 16);
    std::string message;
    for (size_t size : {size_t(6911), size_t(6913), size_t(0)}) {
        EXPECT_FALSE(ReadScreenFile(std::vector<uint8_t>(size, 0xFF), picture, message));
        EXPECT_EQ(message, "illegal SCR file format (wrong file size)");
        EXPECT_EQ(picture.Width(), 16) << "a refused file changes nothing";
    }
    ASSERT_TRUE(ReadScreenFile(std::vector<uint8_t>(6912, 0), picture, message));
    EXPECT_TRUE(picture.IsScreenSize());
    EXPECT_FALSE(picture.Pixels.IsInk(100, 100));
    EXPECT_EQ(picture.AttributeAt(5, 5), 0x00) << "ink 0, paper 0";
}

TEST(CharacterSetFileTest, CharacterCellsMapToEightByteGlyphs) {
    struct Case {
        int x, y;
        size_t offset;
        uint8_t value;
    };
    // Character c sits in cell column c mod 16, row c div 16; byte k is its row k.
    for (const Case& c : {Case{0, 0, 0, 0x80}, Case{9, 3, 8 + 3, 0x40}, Case{127, 127, 2047, 0x01},
                          Case{0, 8, 128, 0x80}}) {
        TSpectrumPicture picture = Picture(128, 128);
        picture.Pixels.Set(c.x, c.y, false);
        std::vector<uint8_t> out;
        std::string message;
        ASSERT_TRUE(WriteCharacterSetFile(picture.Pixels, out, message));
        ASSERT_EQ(out.size(), 2048u);
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], i == c.offset ? c.value : 0) << c.x << "," << c.y << " at " << i;
    }
}

TEST(CharacterSetFileTest, RoundTripKeepsTheBytesAndDropsAttributes) {
    std::vector<uint8_t> bytes(2048);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    TSpectrumPicture picture = Picture(256, 192);
    picture.SetAttributeAt(0, 0, 0x47);
    std::string message;
    ASSERT_TRUE(ReadCharacterSetFile(bytes, picture, message));
    EXPECT_TRUE(picture.IsCharacterSetSize());
    EXPECT_EQ(picture.AttributeAt(0, 0), DefaultAttribute);
    std::vector<uint8_t> again;
    ASSERT_TRUE(WriteCharacterSetFile(picture.Pixels, again, message));
    EXPECT_EQ(again, bytes);
}

TEST(CharacterSetFileTest, WrongSizesAreRefused) {
    TSpectrumPicture picture = Picture(16, 16);
    std::string message;
    EXPECT_FALSE(ReadCharacterSetFile(std::vector<uint8_t>(2047), picture, message));
    EXPECT_EQ(message, "illegal character file format (wrong file size)");
    EXPECT_EQ(picture.Width(), 16);
    const TSpectrumPicture screen = Picture(256, 192);
    std::vector<uint8_t> out;
    EXPECT_FALSE(WriteCharacterSetFile(screen.Pixels, out, message));
    EXPECT_EQ(message,
              "Only a picture/selection with 128x128 pixels can be saved as a character file!");
}

TEST(HexDumpTest, RowsOfUpperCaseBytesWithoutFinalLineEnd) {
    TMonoBitmap first(8, 2);
    for (int x = 0; x < 8; ++x)
        first.Set(x, 0, false);
    EXPECT_EQ(WriteHexDump(first), "FF\r\n00");

    TMonoBitmap wide(24, 1);
    wide.Set(0, 0, false);
    wide.Set(15, 0, false);
    wide.Set(18, 0, false);
    wide.Set(19, 0, false);
    EXPECT_EQ(WriteHexDump(wide), "80 01 30");

    EXPECT_EQ(WriteHexDump(TMonoBitmap(4, 3)), "") << "narrower than one byte";
}

TEST(IkwFileTest, HeaderRowCountAndCellRecords) {
    TSpectrumPicture picture = Picture(16, 16);
    picture.Pixels.Set(0, 0, false);   // cell 0, byte 0
    picture.Pixels.Set(15, 10, false); // cell (1,1), byte 2
    picture.SetAttributeAt(1, 0, 0x47);
    picture.SetAttributeAt(0, 1, 0x05);
    const std::vector<uint8_t> out = WriteIkwFile(picture.Pixels, picture.Attributes);
    ASSERT_EQ(out.size(), 60u + 2 * (2 + 20));
    EXPECT_EQ(std::string(out.begin(), out.begin() + 57),
              "Inkwell document file - pictures and text cells -- V.1.00");
    EXPECT_EQ(out[57], 0x1A);
    EXPECT_EQ(out[58], 2);
    EXPECT_EQ(out[59], 0);
    // Row 0: length 20, cell 0 then cell 1.
    const std::vector<uint8_t> row0 = {20,   0,    0x1D, 0x80, 0, 0, 0, 0, 0, 0, 0,
                                       0x38, 0x1D, 0,    0,    0, 0, 0, 0, 0, 0, 0x47};
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 60, out.begin() + 82), row0);
    const std::vector<uint8_t> row1 = {20,   0,    0x1D, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0x05, 0x1D, 0,    0, 1, 0, 0, 0, 0, 0, 0x38};
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 82, out.end()), row1);
}

TEST(TapeScreenFileTest, TapAndTzxCarryTheNamedHeaderAndTheImage) {
    TSpectrumPicture picture = Picture(256, 192);
    picture.Pixels.Set(0, 1, false);
    std::string message;
    std::vector<uint8_t> tap;
    ASSERT_TRUE(WriteTapeScreenFile(picture.Pixels, picture.Attributes, "a long screen name",
                                    TTapeLoader::None, TTapeFileKind::Tap, tap, message));
    ASSERT_EQ(tap.size(), 6937u);
    EXPECT_EQ(std::string(tap.begin() + 4, tap.begin() + 14), "a long scr") << "cut to 10";
    EXPECT_EQ(tap[3], 3) << "CODE header";
    EXPECT_EQ(tap[21], 0x02); // data block length 6914 = 0x1B02
    EXPECT_EQ(tap[22], 0x1B);
    EXPECT_EQ(tap[24 + 256], 0x80) << "the screen image follows the flag";

    std::vector<uint8_t> tzx;
    ASSERT_TRUE(WriteTapeScreenFile(picture.Pixels, picture.Attributes, "abc", TTapeLoader::None,
                                    TTapeFileKind::Tzx, tzx, message));
    ASSERT_EQ(tzx.size(), 6953u);
    EXPECT_EQ(std::string(tzx.begin(), tzx.begin() + 7), "ZXTape!");
    EXPECT_EQ(std::string(tzx.begin() + 17, tzx.begin() + 27), "abc       ") << "padded";
}

TEST(TapeScreenFileTest, OtherSizesAreRefusedPerKind) {
    const TSpectrumPicture picture = Picture(128, 128);
    std::vector<uint8_t> out;
    std::string message;
    EXPECT_FALSE(WriteTapeScreenFile(picture.Pixels, picture.Attributes, "x", TTapeLoader::None,
                                     TTapeFileKind::Tap, out, message));
    EXPECT_EQ(message, "Only a picture/selection with 256x192 pixels can be saved as TAP file!");
    EXPECT_FALSE(WriteTapeScreenFile(picture.Pixels, picture.Attributes, "x", TTapeLoader::None,
                                     TTapeFileKind::Tzx, out, message));
    EXPECT_EQ(message, "Only a picture/selection with 256x192 pixels can be saved as TZX file!");
}
