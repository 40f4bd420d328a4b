#include "spectrum/tape_block.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace tessera;

namespace {
std::vector<uint8_t> CountingScreen() {
    std::vector<uint8_t> screen(6912);
    std::iota(screen.begin(), screen.end(), 0);
    return screen;
}
} // namespace

TEST(ScreenTape, TapLayoutByteForByte) {
    const std::vector<uint8_t> screen = CountingScreen();
    std::vector<uint8_t> tap;
    ASSERT_TRUE(WriteScreenTap(tap, "abc", screen));
    ASSERT_EQ(tap.size(), 6937u);
    const std::vector<uint8_t> head = {0x13, 0x00, 0x00, 0x03, 'a',  'b',  'c',  ' ',  ' ',  ' ',
                                       ' ',  ' ',  ' ',  ' ',  0x00, 0x1B, 0x00, 0x40, 0x00, 0x80};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), tap.begin()));
    EXPECT_EQ(tap[20], XorChecksum(std::span(tap).subspan(3, 17)));
    EXPECT_EQ(tap[21], 0x02);
    EXPECT_EQ(tap[22], 0x1B);
    EXPECT_EQ(tap[23], 0xFF);
    EXPECT_TRUE(std::equal(screen.begin(), screen.end(), tap.begin() + 24));
    EXPECT_EQ(tap[6936], 0xFF ^ XorChecksum(screen));
}

TEST(ScreenTape, NamesAreCutOrPadded) {
    const std::vector<uint8_t> header = MakeScreenHeader("twelve chars");
    EXPECT_EQ(std::string(header.begin() + 1, header.begin() + 11), "twelve cha");
    EXPECT_EQ(header[0], 3);
}

TEST(ScreenTape, TzxLayoutByteForByte) {
    const std::vector<uint8_t> screen = CountingScreen();
    std::vector<uint8_t> tzx, tap;
    ASSERT_TRUE(WriteScreenTzx(tzx, "pic", screen));
    ASSERT_TRUE(WriteScreenTap(tap, "pic", screen));
    ASSERT_EQ(tzx.size(), 6953u);
    const std::vector<uint8_t> head = {'Z',  'X', 'T', 'a',  'p',  'e', '!',
                                       0x1A, 1,   13,  0x10, 0xE8, 0x03};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), tzx.begin()));
    EXPECT_TRUE(std::equal(tap.begin(), tap.begin() + 21, tzx.begin() + 13));
    EXPECT_EQ(tzx[34], 0x10);
    EXPECT_EQ(tzx[35], 0xE8);
    EXPECT_EQ(tzx[36], 0x03);
    EXPECT_TRUE(std::equal(tap.begin() + 21, tap.end(), tzx.begin() + 37));
}

TEST(ScreenTape, RefusesWrongSizesAndOverlongBlocks) {
    std::vector<uint8_t> out;
    EXPECT_FALSE(WriteScreenTap(out, "x", std::vector<uint8_t>(6911)));
    EXPECT_FALSE(WriteScreenTzx(out, "x", std::vector<uint8_t>(6913)));
    EXPECT_FALSE(WriteTzxStandardBlock(out, 0x10, std::vector<uint8_t>(16), true, -1));
    EXPECT_FALSE(
        WriteTapeBlock(out, 0xFF, 0, false, TTapeSizeClass::Short, std::vector<uint8_t>(65534)));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(
        WriteTapeBlock(out, 0xFF, 0, false, TTapeSizeClass::Short, std::vector<uint8_t>(65533)));
    std::vector<uint8_t> raw;
    const uint8_t one[] = {0x42};
    ASSERT_TRUE(WriteTapeBlock(raw, 0, 0, true, TTapeSizeClass::Short, one));
    EXPECT_EQ(raw, (std::vector<uint8_t>{0x01, 0x00, 0x42}));
}
