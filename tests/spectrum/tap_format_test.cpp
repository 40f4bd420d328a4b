#include "spectrum/file_loader.h"
#include "spectrum/tap_format.h"
#include "tape_builder.h"

#include <gtest/gtest.h>

using namespace tessera;
using namespace tessera::test;

namespace {

bool LoadTap(TSpectrumFile& file, const TBytes& bytes, int& fileType) {
    TByteReader reader(bytes);
    return file.LoadFromStream(reader, "test.tap", nullptr, 0, fileType,
                               static_cast<int64_t>(bytes.size()));
}

TBytes WriteBack(const TSpectrumFile& file, bool& notAllSaved) {
    TBytes out;
    EXPECT_TRUE(WriteTap(file, out, nullptr, notAllSaved));
    return out;
}

TBytes ScreenTap() {
    return Join(
        {TapBlock(0, Header(3, "pic", 6912, 16384, 32768)), TapBlock(0xFF, Counting(6912))});
}

} // namespace

TEST(TapReader, ScreenHeaderAndData) {
    TSpectrumFile file;
    int fileType;
    ASSERT_TRUE(LoadTap(file, ScreenTap(), fileType));
    EXPECT_EQ(fileType, FileTypeTap);
    ASSERT_EQ(file.BlockCount(), 2);
    EXPECT_EQ(file.GetBlockKind(0), KindScreenHeader);
    EXPECT_EQ(file.GetBlockKind(1), KindStandardData);
    EXPECT_EQ(file.GetBlockNumber(1), 2);
    EXPECT_EQ(file.BlockField(1, RecordPause), "");
    EXPECT_EQ(file.InfoName(0), "File type");
    EXPECT_EQ(file.InfoValue(0), "Simple tape file");
    EXPECT_EQ(file.InfoValue(2), "6937");

    file.ExpandAll(true, true, true, true, fileType);
    ASSERT_EQ(file.BlockCount(), 2);
    EXPECT_EQ(file.GetBlockKind(1), KindScreenData);
    EXPECT_EQ(file.GetBlockNumber(1), 2);
    EXPECT_EQ(file.GetBlockAddress(1), 16384);
    EXPECT_EQ(*file.GetBlockData(1), Counting(6912));
}

TEST(TapReader, ShortBlocksAndFragments) {
    const TBytes tap = Join({TBytes{2, 0, 0xFF, 0xFF}, TBytes{1, 0, 0x42}, TBytes{0, 0}});
    TSpectrumFile file;
    int fileType;
    ASSERT_TRUE(LoadTap(file, tap, fileType));
    ASSERT_EQ(file.BlockCount(), 3);
    EXPECT_EQ(file.GetBlockKind(0), KindStandardData);
    EXPECT_EQ(file.BlockField(0, RecordLength), "0");
    EXPECT_EQ(file.BlockField(0, RecordCrc), "");
    EXPECT_EQ(file.GetBlockKind(1), KindFragment);
    EXPECT_EQ(*file.GetBlockData(1), TBytes{0x42});
    EXPECT_EQ(file.GetBlockKind(2), KindFragment);
    bool notAllSaved;
    EXPECT_EQ(WriteBack(file, notAllSaved), tap);
    EXPECT_FALSE(notAllSaved);
}

TEST(TapReader, TruncatedFilesAreRefusedWhole) {
    const TBytes good = ScreenTap();
    for (size_t cut : {size_t(1), size_t(2), size_t(100)}) {
        const TBytes bad(good.begin(), good.end() - cut);
        TSpectrumFile file;
        int fileType;
        EXPECT_FALSE(LoadTap(file, bad, fileType)) << "cut " << cut;
        EXPECT_EQ(fileType, FileTypeNone);
    }
    // A length field alone, announcing more than the file holds.
    TSpectrumFile file;
    int fileType;
    std::string reason;
    const TBytes announcing{0xFF, 0xFF, 0xFF};
    TByteReader reader(announcing);
    EXPECT_FALSE(file.LoadFromStream(reader, "x.tap", nullptr, 0, fileType, 3, &reason));
    EXPECT_NE(reason.find("TAP"), std::string::npos);
}

TEST(TapReader, CountsTheBlocksAheadWithoutMoving) {
    const TBytes two = [] {
        TBytes t = TapBlock(0, Header(3, "a", 3, 0, 0));
        const TBytes data = TapBlock(0xFF, {1, 2, 3});
        t.insert(t.end(), data.begin(), data.end());
        return t;
    }();
    TBytes cut = two;
    cut.insert(cut.end(), {9, 0, 0xFF, 1});         // announces 9 bytes, holds 2
    TBytes longClass = {3, 0, 0, 1, 2, 3, 0, 0, 0}; // 3 bytes, then an empty block
    struct TCase {
        TBytes bytes;
        size_t skip;
        TTapeSizeClass sizeClass;
        size_t count;
    };
    for (const TCase& c :
         {TCase{{}, 0, TTapeSizeClass::Short, 0}, TCase{two, 0, TTapeSizeClass::Short, 2},
          TCase{two, 21, TTapeSizeClass::Short, 1}, TCase{cut, 0, TTapeSizeClass::Short, 2},
          TCase{{5}, 0, TTapeSizeClass::Short, 0}, TCase{longClass, 0, TTapeSizeClass::Long, 2}}) {
        TByteReader reader(c.bytes);
        reader.Skip(c.skip);
        EXPECT_EQ(CountTapeBlocks(reader, c.sizeClass), c.count) << c.bytes.size() << "/" << c.skip;
        EXPECT_EQ(reader.Position(), c.skip);
    }
}

TEST(TapReader, EmptyFileHasNoBlocks) {
    TSpectrumFile file;
    int fileType;
    EXPECT_TRUE(LoadTap(file, {}, fileType));
    EXPECT_EQ(file.BlockCount(), 0);
}

TEST(TapWriter, RoundTripIsByteIdentical) {
    const TBytes tap = Join({
        TapBlock(0, Header(0, "prog", 150, 10, 120)),
        TapBlock(0xFF, Counting(150)),
        TapBlock(0, Header(3, "broken", 6912, 16384, 0), 0x99), // broken header
        TapBlock(0xFF, Counting(10), 0x77),                     // broken data
        TapBlock(0x33, Counting(4)),                            // custom flag
        TapBlock(0x33, Counting(4), 0x01),                      // broken custom
        TBytes{1, 0, 0xAB},                                     // fragment
        TapBlock(0, Header(3, "pic", 6912, 16384, 32768)),
        TapBlock(0xFF, Counting(6913)), // screen plus one system variable byte
        TapBlock(0, Header(2, "chars", 3, 0xC300, 0)),
    });
    TSpectrumFile file;
    int fileType;
    ASSERT_TRUE(LoadTap(file, tap, fileType));
    bool notAllSaved;
    EXPECT_EQ(WriteBack(file, notAllSaved), tap);
    // Expanded into program/variables and screen regions, it is still written as it was read.
    file.ExpandAll(true, true, true, true, fileType);
    EXPECT_GT(file.BlockCount(), 10);
    EXPECT_EQ(WriteBack(file, notAllSaved), tap);
    EXPECT_FALSE(notAllSaved);
}

TEST(TapWriter, BlocksWithoutTapFormAreReported) {
    TSpectrumFile file;
    file.AddBlock(KindStandardData, Counting(3), 3, -1);
    file.AddInfoBlock(KindText, {std::string("hello")});
    file.AddBlock(KindStandardData, Counting(2), 2, -1);
    file.AddInfoBlock(KindTurboTiming, {int64_t(1)});
    file.ShiftLastBlockNumber(-1); // a turbo pair has no TAP form
    bool notAllSaved;
    const TBytes out = WriteBack(file, notAllSaved);
    EXPECT_TRUE(notAllSaved);
    EXPECT_EQ(out, TapBlock(0xFF, Counting(3)));
}

TEST(TapWriter, HeaderOfWrongLengthFails) {
    TSpectrumFile file;
    file.AddBlockFormatted(KindScreenHeader, {std::string("x")}, -1, 5, Counting(5));
    bool notAllSaved;
    TBytes out;
    EXPECT_FALSE(WriteTap(file, out, nullptr, notAllSaved));
}

TEST(FileLoader, UnknownExtensionsGiveAReason) {
    TSpectrumFile file;
    int fileType;
    std::string reason;
    const TBytes bytes{1, 2, 3};
    TByteReader reader(bytes);
    EXPECT_FALSE(file.LoadFromStream(reader, "x.qqq", nullptr, 0, fileType, 3, &reason));
    EXPECT_NE(reason.find(".QQQ"), std::string::npos);
    // A compact tape header under .tap is not read as a plain TAP file.
    TBytes compact;
    PutU32(compact, 12);
    PutU32(compact, 12);
    PutU32(compact, 0xFFFFFFFFu);
    PutU32(compact, 0);
    TByteReader compactReader(compact);
    EXPECT_EQ(DetectCompactTape(compactReader), 1);
    EXPECT_EQ(compactReader.Position(), 0u);
}
