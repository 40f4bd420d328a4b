/*
 * Checks the writers that put a 6912-byte screen on tape. The TAP image is checked byte for byte,
 * and the TZX image is checked as a 10-byte file header followed by the same TAP blocks, each with
 * three bytes in front. Other tests cover size limits and check that the piece-wise checksum
 * writer agrees with the one-piece writer. TapBlocks turns a TAP image back into (flag, data)
 * pairs, so the BASIC loader variant can be compared block by block. The last test writes both
 * tape kinds to a temporary folder and runs external tools on them, and it is skipped when those
 * tools are absent.
 */
#include "external_tool.h"
#include "spectrum/tape_block.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numeric>

using namespace tessera;
using tessera::test::Output;
using tessera::test::ToolInstalled;

namespace {
// Fills the screen with 0, 1, ..., 255 repeating, because each int from iota is narrowed into a
// byte; 6912 = 27 × 256 gives 27 full ramps, so a byte in the wrong place shows up.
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
    // 6937 is a 21-byte header block (two length bytes, the flag, 17 header bytes and a checksum)
    // plus 2 + 1 + 6912 + 1 bytes for the data block.
    ASSERT_EQ(tap.size(), 6937u);
    // The first two bytes are the block length, low byte first: 19 is the flag plus 17 bytes plus
    // the checksum. The name is padded with spaces to ten characters.
    const std::vector<uint8_t> head = {0x13, 0x00, 0x00, 0x03, 'a',  'b',  'c',  ' ',  ' ',  ' ',
                                       ' ',  ' ',  ' ',  ' ',  0x00, 0x1B, 0x00, 0x40, 0x00, 0x80};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), tap.begin()));
    // The header checksum is checked as the XOR of the 17 bytes at 3..19; the header flag at 2 is
    // 0x00, so it makes no difference to the value.
    EXPECT_EQ(tap[20], XorChecksum(std::span(tap).subspan(3, 17)));
    // The data block's length is 0x1B02 = 6914, which covers the flag, the 6912 screen bytes and
    // the checksum.
    EXPECT_EQ(tap[21], 0x02);
    EXPECT_EQ(tap[22], 0x1B);
    EXPECT_EQ(tap[23], 0xFF);
    EXPECT_TRUE(std::equal(screen.begin(), screen.end(), tap.begin() + 24));
    // The data checksum takes in the 0xFF flag as well as the screen.
    EXPECT_EQ(tap[6936], 0xFF ^ XorChecksum(screen));
}

TEST(ScreenTape, NamesAreCutOrPadded) {
    const std::vector<uint8_t> header = MakeScreenHeader("twelve chars");
    // A twelve-character name is cut to its first ten characters, stored after the type byte 3
    // that also sits at tap[3] above.
    EXPECT_EQ(std::string(header.begin() + 1, header.begin() + 11), "twelve cha");
    EXPECT_EQ(header[0], 3);
}

TEST(ScreenTape, TzxLayoutByteForByte) {
    const std::vector<uint8_t> screen = CountingScreen();
    std::vector<uint8_t> tzx, tap;
    ASSERT_TRUE(WriteScreenTzx(tzx, "pic", screen));
    ASSERT_TRUE(WriteScreenTap(tap, "pic", screen));
    // 6953 is the 6937 TAP bytes, plus the 10-byte file header, plus three bytes in front of each
    // of the two blocks.
    ASSERT_EQ(tzx.size(), 6953u);
    const std::vector<uint8_t> head = {'Z',  'X', 'T', 'a',  'p',  'e', '!',
                                       0x1A, 1,   13,  0x10, 0xE8, 0x03};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), tzx.begin()));
    // The first block's prefix fills bytes 10..12, the 21-byte TAP header block fills 13..33, the
    // second prefix fills 34..36, and the data block starts at 37.
    EXPECT_TRUE(std::equal(tap.begin(), tap.begin() + 21, tzx.begin() + 13));
    EXPECT_EQ(tzx[34], 0x10);
    EXPECT_EQ(tzx[35], 0xE8);
    EXPECT_EQ(tzx[36], 0x03);
    EXPECT_TRUE(std::equal(tap.begin() + 21, tap.end(), tzx.begin() + 37));
}

TEST(ScreenTape, RefusesWrongSizesAndOverlongBlocks) {
    std::vector<uint8_t> out;
    // A screen one byte short of 6912, or one byte over, is refused.
    EXPECT_FALSE(WriteScreenTap(out, "x", std::vector<uint8_t>(6911)));
    EXPECT_FALSE(WriteScreenTzx(out, "x", std::vector<uint8_t>(6913)));
    EXPECT_FALSE(WriteTzxStandardBlock(out, 0x10, std::vector<uint8_t>(16), true, -1));
    // 65534 data bytes plus the flag and checksum make 65536, which does not fit a two-byte
    // length; 65533 bytes make 65535 and are written.
    EXPECT_FALSE(
        WriteTapeBlock(out, 0xFF, 0, false, TTapeSizeClass::Short, std::vector<uint8_t>(65534)));
    // None of the refused calls appended anything to out.
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(
        WriteTapeBlock(out, 0xFF, 0, false, TTapeSizeClass::Short, std::vector<uint8_t>(65533)));
    std::vector<uint8_t> raw;
    const uint8_t one[] = {0x42};
    // With the fourth argument true, neither the flag nor a checksum is written, so the length
    // counts only the single data byte.
    ASSERT_TRUE(WriteTapeBlock(raw, 0, 0, true, TTapeSizeClass::Short, one));
    EXPECT_EQ(raw, (std::vector<uint8_t>{0x01, 0x00, 0x42}));
}

TEST(ScreenTape, ChecksumWorkedOutWhileWritingMatchesTheOneGiven) {
    // Pieces of several shapes after bytes already in the buffer, under both size classes.
    const std::vector<uint8_t> a = {1, 2, 3, 0x80, 0x55, 9, 9, 7, 6, 5, 4};
    const std::vector<uint8_t> b = {0xF0, 0x0F};
    const std::vector<uint8_t> none;
    // The shapes are one piece, two pieces, empty pieces around a full one, and nothing at all.
    const std::vector<std::vector<std::span<const uint8_t>>> shapes = {
        {a}, {a, b}, {none, b, none}, {none}};
    for (const TTapeSizeClass sizeClass : {TTapeSizeClass::Short, TTapeSizeClass::Long})
        for (const uint8_t flag : {0x00, 0xFF, 0x44})
            for (size_t s = 0; s < shapes.size(); ++s) {
                std::vector<uint8_t> joined;
                for (std::span<const uint8_t> piece : shapes[s])
                    joined.insert(joined.end(), piece.begin(), piece.end());
                // Both buffers start with three unrelated bytes, so equality also shows that the
                // running checksum takes in only this block's flag and data.
                std::vector<uint8_t> expected = {0xAA, 0xBB, 0xCC};
                std::vector<uint8_t> written = expected;
                ASSERT_TRUE(WriteTapeBlock(expected, flag, TapeChecksum(flag, joined), false,
                                           sizeClass, joined));
                ASSERT_TRUE(WriteTapeBlockWithChecksum(written, flag, sizeClass, shapes[s]));
                EXPECT_EQ(written, expected) << "shape " << s << ", flag " << int(flag);
            }
    std::vector<uint8_t> out;
    const std::vector<uint8_t> tooLong(65534);
    // Pieces over the Short limit are refused, just as WriteTapeBlock refuses them, and nothing is
    // appended.
    EXPECT_FALSE(WriteTapeBlockWithChecksum(out, 0xFF, TTapeSizeClass::Short,
                                            std::vector<std::span<const uint8_t>>{tooLong}));
    EXPECT_TRUE(out.empty());
}

namespace {
// The tape's blocks as (flag, data) after checking each block's length field and checksum.
std::vector<std::pair<uint8_t, std::vector<uint8_t>>> TapBlocks(const std::vector<uint8_t>& tap) {
    std::vector<std::pair<uint8_t, std::vector<uint8_t>>> blocks;
    for (size_t at = 0; at + 2 <= tap.size();) {
        // The length is read low byte first, so 0x13 0x00 gives 19.
        const size_t length = tap[at] | tap[at + 1] << 8;
        EXPECT_LE(at + 2 + length, tap.size());
        // A block needs at least a flag and a checksum; stopping on an overrun keeps the span
        // inside the buffer after the failure has been reported.
        if (length < 2 || at + 2 + length > tap.size())
            break;
        const std::span<const uint8_t> framed(tap.data() + at + 2, length);
        // The XOR of the flag, the data and the checksum is zero exactly when the stored checksum
        // equals the XOR of the flag and the data.
        EXPECT_EQ(XorChecksum(framed), 0) << "block at " << at << ": checksum";
        blocks.emplace_back(framed[0], std::vector<uint8_t>(framed.begin() + 1, framed.end() - 1));
        at += 2 + length;
    }
    return blocks;
}
} // namespace

TEST(ScreenTape, BasicLoaderComesFirstAndAutostarts) {
    const std::vector<uint8_t> screen = CountingScreen();
    std::vector<uint8_t> tap;
    ASSERT_TRUE(WriteScreenTap(tap, "pic", screen, TTapeLoader::Basic));
    const auto blocks = TapBlocks(tap);
    // The program's header and data come first, then the screen's header and data.
    ASSERT_EQ(blocks.size(), 4u);
    // 10 LOAD "" SCREEN$: PAUSE 0
    const std::vector<uint8_t> program = {0x00, 0x0A, 0x0E, 0x00, 0xEF, 0x22, 0x22, 0xAA, 0x3A,
                                          0xF2, 0x30, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0D};
    // Both 18s match the 18 bytes of the program above.
    const std::vector<uint8_t> programHeader = {0x00, 'p', 'i', 'c',  ' ',  ' ',  ' ', ' ', ' ',
                                                ' ',  ' ', 18,  0x00, 0x0A, 0x00, 18,  0x00};
    EXPECT_EQ(blocks[0], std::make_pair(HeaderFlag, programHeader)) << "autostart at line 10";
    EXPECT_EQ(blocks[1], std::make_pair(DataFlag, program));
    EXPECT_EQ(blocks[2], std::make_pair(HeaderFlag, MakeScreenHeader("pic")));
    EXPECT_EQ(blocks[3], std::make_pair(DataFlag, screen));

    std::vector<uint8_t> plain, tzx;
    ASSERT_TRUE(WriteScreenTap(plain, "pic", screen));
    // The loader is only put in front: the plain tape equals the tail of the loader tape.
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), tap.end() - plain.size()))
        << "the screen's blocks follow unchanged";
    ASSERT_TRUE(WriteScreenTzx(tzx, "pic", screen, TTapeLoader::Basic));
    // Four blocks mean four three-byte prefixes on top of the 10-byte file header.
    ASSERT_EQ(tzx.size(), 10 + tap.size() + 4 * 3);
    EXPECT_TRUE(std::equal(tap.begin(), tap.begin() + 21, tzx.begin() + 13));
    // Bytes 21..42 are the program data block (2 length bytes + flag + 18 + checksum = 22), placed
    // after the second prefix.
    EXPECT_TRUE(std::equal(tap.begin() + 21, tap.begin() + 43, tzx.begin() + 37));
}

// The emulator library's own tools list both tapes and the program, and turn them into sound.
TEST(ScreenTape, LoaderTapesPassTheEmulatorLibraryTools) {
    if (!ToolInstalled("tzxlist") || !ToolInstalled("tape2wav") || !ToolInstalled("listbasic"))
        GTEST_SKIP() << "tzxlist, tape2wav and listbasic are not installed";
    std::string folder =
        (std::filesystem::temp_directory_path() / "tessera-loader-XXXXXX").string();
    // mkdtemp overwrites the trailing XXXXXX in the string's own buffer, so afterwards folder
    // names the directory it created.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    for (const char* extension : {".tap", ".tzx"}) {
        std::vector<uint8_t> tape;
        ASSERT_TRUE(std::string(extension) == ".tap"
                        ? WriteScreenTap(tape, "pic", CountingScreen(), TTapeLoader::Basic)
                        : WriteScreenTzx(tape, "pic", CountingScreen(), TTapeLoader::Basic));
        const std::string file = folder + "/screen" + extension;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(tape.data()), std::streamsize(tape.size()));
        const std::string listing = Output("tzxlist '" + file + "' 2>&1");
        // The name is shown padded with spaces to ten characters.
        EXPECT_NE(listing.find("Program: \"pic       \" LINE 10"), std::string::npos) << listing;
        EXPECT_NE(listing.find("SCREEN$  16384, 6912"), std::string::npos) << listing;
        EXPECT_EQ(listing.find("FAIL"), std::string::npos) << listing;
        EXPECT_EQ(listing.find("exit status"), std::string::npos) << listing;
        EXPECT_EQ(Output("listbasic '" + file + "' 2>&1"), "   10 LOAD \"\"SCREEN$ : PAUSE 0\n");
        const std::string wave = folder + "/screen.wav";
        // stderr is merged into the output, so an empty result means tape2wav printed nothing at
        // all, errors included.
        EXPECT_EQ(Output("tape2wav '" + file + "' '" + wave + "' 2>&1"), "") << extension;
        // More than 1,000,000 bytes of sound is expected from each tape.
        EXPECT_GT(std::filesystem::file_size(wave), 1000000u) << "about a minute of sound";
    }
    std::filesystem::remove_all(folder);
}
