/*
 * Checks the TZX reader and writer by assembling TZX images from hand-built blocks and loading
 * them into a TSpectrumFile through LoadFromStream. Each test then inspects the rows the load
 * produces: kinds, block numbers and formatted fields. Most tests write the file back with
 * WriteTzx and expect the exact input bytes, or reload the output and compare rows and data. Each
 * block builder appends an ID byte and then its fields in the widths of PutU8 to PutU32, and Tzx
 * places the blocks after TzxHeader in the order given. The refusal tests truncate or corrupt
 * these images and expect the load to fail.
 */
#include "spectrum/file_loader.h"
#include "spectrum/parse_by_format.h"
#include "spectrum/tap_format.h"
#include "spectrum/tzx_format.h"
#include "tape_builder.h"

#include <gtest/gtest.h>

using namespace tessera;
using namespace tessera::test;

namespace {

// fileType is an output of LoadFromStream that these tests never inspect; only the success flag is
// returned.
bool LoadTzx(TSpectrumFile& file, const TBytes& bytes) {
    TByteReader reader(bytes);
    int fileType;
    return file.LoadFromStream(reader, "test.tzx", nullptr, 0, fileType,
                               static_cast<int64_t>(bytes.size()));
}

TBytes Tzx(std::initializer_list<TBytes> blocks) {
    TBytes out = TzxHeader();
    for (const TBytes& b : blocks)
        PutBytes(out, b);
    return out;
}

// Standard speed block, ID 10h: a 16-bit pause, 1000 unless given, then the TAP-form bytes exactly
// as passed, so a malformed TAP block goes in unchanged.
TBytes Standard(const TBytes& tapBlock, unsigned pause = 1000) {
    TBytes out{0x10};
    PutU16(out, pause);
    PutBytes(out, tapBlock);
    return out;
}

// Turbo block, ID 11h: the six words appear in the timing row in this order, followed by last bits
// 7 and pause 321. The 24-bit length counts the flag and checksum bytes too, hence size + 2.
TBytes Turbo(uint8_t flag, const TBytes& data) {
    TBytes out{0x11};
    for (unsigned w : {2000u, 600u, 700u, 800u, 1600u, 5000u})
        PutU16(out, w);
    PutU8(out, 7);
    PutU16(out, 321);
    PutU24(out, static_cast<uint32_t>(data.size() + 2));
    PutU8(out, flag);
    PutBytes(out, data);
    PutU8(out, TapeChecksum(flag, data));
    return out;
}

// Custom info block, ID 35h: the name is padded with spaces to exactly 16 characters, so bytes 1
// to 16 hold it and the 32-bit content length starts at byte 17.
TBytes Custom(const std::string& id, const TBytes& content) {
    TBytes out{0x35};
    std::string padded = id;
    padded.resize(16, ' ');
    PutText(out, padded);
    PutU32(out, static_cast<uint32_t>(content.size()));
    PutBytes(out, content);
    return out;
}

// Archive info, ID 32h, with a 16-bit body length. The body starts with the entry count 3, and
// each entry is an ID byte then a TzxText. IDs 0 and 2 show as Title and Author, while 0x30 has no
// name and shows as (30).
TBytes ArchiveBlock() {
    TBytes body{3, 0};
    PutBytes(body, TzxText("Game"));
    PutU8(body, 2);
    PutBytes(body, TzxText("Someone"));
    PutU8(body, 0x30);
    PutBytes(body, TzxText("x"));
    TBytes out{0x32};
    PutU16(out, static_cast<unsigned>(body.size()));
    PutBytes(out, body);
    return out;
}

// Emulation info, ID 34h: the flags word is the only part the tests vary, and the bytes after it
// are fixed.
TBytes EmulationBlock(unsigned flags) {
    TBytes out{0x34};
    PutU16(out, flags);
    PutU8(out, 1);
    PutU16(out, 50);
    PutU24(out, 0);
    return out;
}

// POKEs custom block: a description, trainer count 1, the trainer name and poke count 2. Two
// 5-byte pokes follow, each a flags byte, a 16-bit address, the value and the old value; bytes
// 0x00, 0x80 give address 32768.
TBytes PokesBlock() {
    TBytes body = TzxText("cheats");
    PutU8(body, 1);
    PutBytes(body, TzxText("lives"));
    PutU8(body, 2);
    PutBytes(body, TBytes{0x03, 0x00, 0x80, 5, 0});        // page 3, all known
    PutBytes(body, TBytes{0x08 | 0x20, 0x01, 0x90, 9, 0}); // page and old value unknown
    return Custom("POKEs", body);
}

// Returns the bytes even when WriteTzx reports failure, so a test can see what was written before
// a block that could not be saved.
TBytes Written(const TSpectrumFile& file, bool& notAllSaved, bool expectOk = true) {
    TBytes out;
    EXPECT_EQ(WriteTzx(file, out, nullptr, notAllSaved), expectOk);
    return out;
}

// Every row's kind, number and texts: what a read-write-read must keep.
std::vector<std::string> Rows(const TSpectrumFile& file) {
    std::vector<std::string> rows;
    for (int i = 0; i < file.BlockCount(); ++i)
        rows.push_back(file.Blocks().Record(i));
    return rows;
}

} // namespace

TEST(TzxReader, HeaderOnly) {
    TSpectrumFile file;
    ASSERT_TRUE(LoadTzx(file, TzxHeader()));
    EXPECT_EQ(file.BlockCount(), 0);
    // The header alone makes info entries but no rows, and exactly one entry is named Version.
    int versions = 0;
    for (int i = 0; i < file.InfoCount(); ++i)
        versions += file.InfoName(i) == "Version";
    EXPECT_EQ(versions, 1);
    EXPECT_EQ(file.InfoValue(3), "1.13");
}

TEST(TzxReader, BadSignatureOrTruncatedBlocksAreRefused) {
    TSpectrumFile file;
    // The signature letters are out of order here, and the next image stops after three bytes.
    EXPECT_FALSE(LoadTzx(file, TBytes{'Z', 'X', 'T', 'a', 'p', 'e', '!', 0x1B, 1, 13}));
    EXPECT_FALSE(LoadTzx(file, TBytes{'Z', 'X', 'T'}));
    const std::vector<TBytes> blocks = {
        Standard(TapBlock(0xFF, Counting(20))),
        Turbo(0xFF, Counting(20)),
        Custom("Instructions", TBytes(30, 'a')),
        ArchiveBlock(),
        EmulationBlock(0),
        PokesBlock(),
        TBytes{0x30, 5, 'h', 'e', 'l', 'l', 'o'},
    };
    // Each sample is cut by 1, 4, 7 and so on bytes from the end, but never by its full size,
    // because removing the whole block would leave a valid header-only image; every shorter
    // remainder must be refused.
    for (size_t b = 0; b < blocks.size(); ++b)
        for (size_t cut = 1; cut < blocks[b].size(); cut += 3) {
            TBytes tzx = Tzx({blocks[b]});
            tzx.resize(tzx.size() - cut);
            TSpectrumFile cutFile;
            EXPECT_FALSE(LoadTzx(cutFile, tzx)) << "block " << b << " cut " << cut;
        }
}

TEST(TzxReader, BrokenCustomBlocksAreRefused) {
    TBytes pokes = PokesBlock();
    // One byte more than the trainers use, inside the announced length.
    pokes.push_back(0);
    // Byte 17 is the low byte of the custom block's 32-bit length (ID at 0, padded name at 1 to
    // 16), so adding one makes the length cover the extra zero.
    pokes[17] += 1;
    // Picture content with type byte 3 and an empty description must fail the whole load, and so
    // must a screen with only 100 data bytes.
    TBytes picture3 = TBytes{3};
    PutBytes(picture3, TzxText(""));
    TBytes screen = TzxText("");
    PutU8(screen, 1);
    PutBytes(screen, Counting(100)); // far less than a screen
    for (const TBytes& block :
         {pokes, Custom("Picture", picture3), Custom("Spectrum Screen", screen)}) {
        TSpectrumFile file;
        EXPECT_FALSE(LoadTzx(file, Tzx({block})));
    }
}

TEST(TzxReader, TurboBlockGivesDataAndTimingRows) {
    const TBytes tzx = Tzx({Turbo(0xFF, Counting(300))});
    TSpectrumFile file;
    ASSERT_TRUE(LoadTzx(file, tzx));
    // The single turbo block gives a data row carrying the pause and a timing row listing the six
    // words and the last bits, and the timing row keeps block number 1.
    ASSERT_EQ(file.BlockCount(), 2);
    EXPECT_EQ(file.GetBlockKind(0), KindStandardData);
    EXPECT_EQ(file.GetBlockKind(1), KindTurboTiming);
    EXPECT_EQ(file.GetBlockNumber(1), 1);
    EXPECT_EQ(file.BlockField(0, RecordPause), "321");
    EXPECT_EQ(file.BlockField(1, RecordInfo),
              "Pilot pulse length:2000;  1st sync pulses:600;  2nd sync pulses:700;  0-Bit "
              "pulses:800;  1-Bit pulses:1600;  Pilot tone pulses:5000;  Last bits:7");
    // Never expanded, written back as the same block.
    file.ExpandAll(true, true, true, true, FileTypeTzx);
    EXPECT_EQ(file.BlockCount(), 2);
    bool notAllSaved;
    EXPECT_EQ(Written(file, notAllSaved), tzx);
    EXPECT_FALSE(notAllSaved);
}

TEST(TzxWriter, TurboPairsHaveNoTapForm) {
    const TBytes tzx =
        Tzx({Turbo(0, Header(3, "scr", 6912, 16384, 0)), Turbo(0xFF, Counting(6912))});
    TSpectrumFile file;
    ASSERT_TRUE(LoadTzx(file, tzx));
    bool notAllSaved;
    // The pair writes back to TZX unchanged, but neither turbo block, the header included, has a
    // TAP form: WriteTap still returns true while setting notAllSaved and writing nothing.
    EXPECT_EQ(Written(file, notAllSaved), tzx);
    TBytes tap;
    EXPECT_TRUE(WriteTap(file, tap, nullptr, notAllSaved));
    EXPECT_TRUE(notAllSaved);
    EXPECT_TRUE(tap.empty());
}

TEST(TzxReader, JumpTargetsAreAbsolute) {
    TBytes jump{0x23};
    PutU16(jump, static_cast<unsigned>(-2));
    // Group-end blocks (22h) fill slots 1 to 4 and the jump is block 5. Its offset -2 is relative,
    // so the row shows the absolute target 5 - 2 = 3, and writing turns it back into -2.
    const TBytes tzx = Tzx({TBytes{0x22}, TBytes{0x22}, TBytes{0x22}, TBytes{0x22}, jump});
    TSpectrumFile file;
    ASSERT_TRUE(LoadTzx(file, tzx));
    EXPECT_EQ(file.BlockField(4, RecordTypeName), "  Jump to block 0003");
    bool notAllSaved;
    EXPECT_EQ(Written(file, notAllSaved), tzx);
}

TEST(TzxReader, CallAndSelectTargets) {
    // Call sequence of two relative offsets from block 2: +1 gives block 3 and -1 gives block 1,
    // one row each, and the second row keeps number 2.
    TBytes call{0x26};
    PutU16(call, 2);
    PutU16(call, 1);
    PutU16(call, static_cast<unsigned>(-1));
    // The select block is block 3, so its one entry with offset 3 points at block 6; the body is
    // prefixed with its 16-bit length.
    TBytes select{0x28};
    TBytes body{1};
    PutU16(body, 3);
    PutBytes(body, TzxText("go"));
    PutU16(select, static_cast<unsigned>(body.size()));
    PutBytes(select, body);
    const TBytes tzx = Tzx({TBytes{0x22}, call, select});
    TSpectrumFile file;
    ASSERT_TRUE(LoadTzx(file, tzx));
    ASSERT_EQ(file.BlockCount(), 4);
    EXPECT_EQ(file.BlockField(1, RecordTypeName), "  Call block 0003");
    EXPECT_EQ(file.BlockField(2, RecordTypeName), "  Call block 0001");
    EXPECT_EQ(file.GetBlockNumber(2), 2);
    EXPECT_EQ(file.BlockField(3, RecordTypeName), "  Select block 0006");
    bool notAllSaved;
    EXPECT_EQ(Written(file, notAllSaved), tzx);
}

TEST(TzxReader, ArchiveInfoRowsInOneGroup) {
    const TBytes tzx = Tzx({ArchiveBlock()});
    TSpectrumFile file;
    ASSERT_TRUE(LoadTzx(file, tzx));
    // Each of the three archive entries becomes a row, and all keep block number 1, so they are
    // written back as the one block they came from.
    ASSERT_EQ(file.BlockCount(), 3);
    EXPECT_EQ(file.BlockField(0, RecordTypeName), "  Archive info \"Title\"");
    EXPECT_EQ(file.BlockField(1, RecordTypeName), "  Archive info \"Author\"");
    EXPECT_EQ(file.BlockField(2, RecordTypeName), "  Archive info \"(30)\"");
    EXPECT_EQ(file.GetBlockNumber(2), 1);
    bool notAllSaved;
    EXPECT_EQ(Written(file, notAllSaved), tzx);
}

TEST(TzxReader, EmulationInfoRowsAndNormalSync) {
    TSpectrumFile file;
    ASSERT_TRUE(LoadTzx(file, Tzx({EmulationBlock(0x0001)})));
    // Flags 0x0001 spread into eleven rows of one block, and the last row is still numbered 1. The
    // set low bit reads Yes in row 0, and the zero sync field reads Normal.
    ASSERT_EQ(file.BlockCount(), 11);
    EXPECT_EQ(file.GetBlockNumber(10), 1);
    EXPECT_EQ(file.BlockField(3, RecordTypeName), "  Emulation info \"Video synchronisation\"");
    EXPECT_EQ(file.BlockField(3, RecordInfo), "Normal");
    EXPECT_EQ(file.BlockField(0, RecordInfo), "Yes");
    bool notAllSaved;
    const TBytes out = Written(file, notAllSaved);
    // "Normal" is written as the last equal word, value 2.
    EXPECT_EQ(out, Tzx({EmulationBlock(0x0001 | (2 << 3))}));
}

TEST(TzxReader, PicturesOfTypeBmpCannotBeSaved) {
    // Type byte 2 reads as BMP, which the writer cannot save, so WriteTzx returns false.
    TBytes content{2};
    PutBytes(content, TzxText(""));
    PutBytes(content, Counting(10));
    TSpectrumFile file;
    ASSERT_TRUE(LoadTzx(file, Tzx({TBytes{0x22}, Custom("Picture", content)})));
    EXPECT_EQ(file.GetBlockKind(1), KindPicture);
    EXPECT_EQ(file.BlockField(1, RecordInfo), "\"Inlay Card\";  Type:BMP");
    bool notAllSaved;
    const TBytes out = Written(file, notAllSaved, false);
    EXPECT_EQ(out, Tzx({TBytes{0x22}})); // the blocks before it stay, nothing of it
}

TEST(TzxReader, ShortPulseSequenceAddsNoRows) {
    // Count 3 but one pulse: no rows, and the bytes after the count are read as blocks.
    TSpectrumFile file;
    ASSERT_TRUE(LoadTzx(file, Tzx({TBytes{0x13, 3, 0x22, 0x25}})));
    EXPECT_EQ(file.BlockCount(), 2);
    EXPECT_EQ(file.GetBlockKind(0), KindGroupEnd);
}

TEST(TzxReader, UnknownBlocksAreSkippedByTheirLength) {
    // ID 19h is read only as far as its 32-bit length, which skips the three body bytes. The block
    // still takes a row, so the jump, being block 3 with offset -2, points at block 1.
    TBytes unknown{0x19};
    PutU32(unknown, 3);
    PutBytes(unknown, TBytes{1, 2, 3});
    TSpectrumFile file;
    TBytes jump{0x23};
    PutU16(jump, static_cast<unsigned>(-2));
    ASSERT_TRUE(LoadTzx(file, Tzx({TBytes{0x22}, unknown, jump})));
    ASSERT_EQ(file.BlockCount(), 3);
    EXPECT_EQ(file.GetBlockKind(1), KindNone);
    EXPECT_EQ(file.BlockField(2, RecordTypeName), "  Jump to block 0001");
    EXPECT_EQ(file.InfoName(file.InfoCount() - 1), "Unknown block");
    EXPECT_EQ(file.InfoValue(file.InfoCount() - 1), "ID 19h, 3 bytes skipped");
    // Written back byte for byte, so the jump still lands where it did.
    bool notAllSaved;
    EXPECT_EQ(Written(file, notAllSaved), Tzx({TBytes{0x22}, unknown, jump}));
    EXPECT_FALSE(notAllSaved);
    // A length of 1000 runs past the end of the image, so the load is refused.
    TBytes tooLong{0x19};
    PutU32(tooLong, 1000);
    TSpectrumFile refused;
    EXPECT_FALSE(LoadTzx(refused, Tzx({tooLong})));
}

TEST(TzxWriter, StopIn48kModeCarriesADword) {
    TSpectrumFile file;
    file.AddMarkerBlock(KindStop48k);
    bool notAllSaved;
    // The Stop-in-48k block, ID 2Ah, is written with a 32-bit length of zero after its ID.
    EXPECT_EQ(Written(file, notAllSaved), Tzx({TBytes{0x2A, 0, 0, 0, 0}}));
}

TEST(TzxWriter, ReadWriteReadKeepsTheBlockList) {
    TBytes pureData{0x14};
    for (unsigned w : {800u, 1600u})
        PutU16(pureData, w);
    PutU8(pureData, 6);
    PutU16(pureData, 100);
    PutU24(pureData, 4);
    PutBytes(pureData, TBytes{1, 2, 3, 4});
    TBytes direct{0x15};
    PutU16(direct, 79);
    PutU16(direct, 0);
    PutU8(direct, 3);
    PutU24(direct, 2);
    PutBytes(direct, TBytes{0xAA, 0x55});
    TBytes c64rom{0x16};
    // The 32-bit length counts every field after it: 16 + 1 + 12 + 2 + 2 + 3 = 36 bytes of fields,
    // plus 2 data bytes.
    PutU32(c64rom, 36 + 2);
    for (int k = 0; k < 8; ++k)
        PutU16(c64rom, 100 + k);
    PutU8(c64rom, 1);
    for (int k = 0; k < 6; ++k)
        PutU16(c64rom, 200 + k);
    PutBytes(c64rom, TBytes{5, 1});
    PutU16(c64rom, 10);
    PutU24(c64rom, 2);
    PutBytes(c64rom, TBytes{9, 8});
    TBytes c64turbo{0x17};
    // The fields after the length add up to 2+2+1+2+1+1+1+2+1+2+3 = 18 bytes, plus one data byte.
    PutU32(c64turbo, 18 + 1);
    PutU16(c64turbo, 300);
    PutU16(c64turbo, 600);
    PutU8(c64turbo, 2 | 4 | 8);
    PutU16(c64turbo, 10);
    PutU8(c64turbo, 0x20);
    PutU8(c64turbo, 8);
    PutU8(c64turbo, 0);
    PutU16(c64turbo, 3);
    PutU8(c64turbo, 0x40);
    PutU16(c64turbo, 0);
    PutU24(c64turbo, 1);
    PutU8(c64turbo, 0x77);
    // Two hardware entries of three bytes each; type 20 and ID 7 have no names and show in hex as
    // (14) and (07).
    TBytes hardware{0x33, 2, 0, 1, 1, 20, 7, 3};
    TBytes message{0x31, 5};
    PutBytes(message, TzxText("wait"));
    TBytes snapshot{0x40, 1};
    PutU24(snapshot, 3);
    PutBytes(snapshot, TBytes{1, 2, 3});
    TBytes screen = TzxText("");
    PutU8(screen, 2);
    PutBytes(screen, Counting(6912));
    TBytes inkwell = TzxText("notes");
    PutText(inkwell, "text");
    TBytes gif{0};
    PutBytes(gif, TzxText("cover"));
    PutText(gif, "GIF89a");
    // Glue block: ID 5Ah followed by the rest of a TZX header after its first byte.
    TBytes glue{0x5A, 'X', 'T', 'a', 'p', 'e', '!', 0x1A, 1, 13};

    const TBytes tzx = Tzx({
        Standard(TapBlock(0, Header(0, "prog", 150, 10, 120)), 500),
        Standard(TapBlock(0xFF, Counting(150)), 0),
        Standard(TapBlock(0x42, Counting(3), 0x11)),
        Standard(TBytes{1, 0, 0x99}),
        Turbo(0xFF, Counting(10)),
        TBytes{0x12, 0x10, 0x02, 0x20, 0x03},
        TBytes{0x13, 2, 1, 0, 2, 0},
        pureData,
        direct,
        c64rom,
        c64turbo,
        TBytes{0x20, 0, 0},
        TBytes{0x20, 0xE8, 0x03},
        TBytes{0x21, 3, 'g', 'r', 'p'},
        TBytes{0x22},
        TBytes{0x24, 5, 0},
        TBytes{0x25},
        TBytes{0x27},
        TBytes{0x30, 2, 'h', 'i'},
        message,
        ArchiveBlock(),
        hardware,
        EmulationBlock(0x0203),
        PokesBlock(),
        Custom("Instructions", TBytes{'r', 'e', 'a', 'd'}),
        Custom("Spectrum Screen", screen),
        Custom("Inkwell document", inkwell),
        Custom("Picture", gif),
        Custom("MyOwnStuff", TBytes{7}),
        snapshot,
    });
    TSpectrumFile file;
    ASSERT_TRUE(LoadTzx(file, tzx));
    file.ExpandAll(true, true, true, true, FileTypeTzx);
    std::vector<std::string> hardwareRows;
    for (int i = 0; i < file.BlockCount(); ++i)
        if (file.GetBlockKind(i) == KindHardwareInfo)
            hardwareRows.push_back(file.BlockField(i, RecordTypeName) + "|" +
                                   file.BlockField(i, RecordInfo));
    EXPECT_EQ(hardwareRows,
              (std::vector<std::string>{
                  "  Hardware info \"Computer\"|\"ZX Spectrum 48k, Plus\";  \"runs & uses\"",
                  "  Hardware info \"(14)\"|\"(07)\";  \"doesn't run on\""}));
    bool notAllSaved;
    // Every block in this list has a TZX form, so the writer may leave nothing out.
    const TBytes out = Written(file, notAllSaved);
    EXPECT_FALSE(notAllSaved);
    TSpectrumFile again;
    ASSERT_TRUE(LoadTzx(again, out));
    again.ExpandAll(true, true, true, true, FileTypeTzx);
    // Both files are expanded with the same flags, so the row records and each row's data, or its
    // absence, must match one for one.
    EXPECT_EQ(Rows(again), Rows(file));
    for (int i = 0; i < file.BlockCount(); ++i) {
        const std::vector<uint8_t>* a = file.GetBlockData(i);
        const std::vector<uint8_t>* b = again.GetBlockData(i);
        ASSERT_EQ(a == nullptr, b == nullptr) << i;
        if (a) {
            EXPECT_EQ(*a, *b) << i;
        }
    }
    // Glue is written back as it was read, its version included; a new one gets ours.
    TSpectrumFile glued;
    ASSERT_TRUE(LoadTzx(glued, Tzx({glue})));
    EXPECT_EQ(glued.GetBlockKind(0), KindGlue);
    EXPECT_EQ(Written(glued, notAllSaved), Tzx({glue}));
    EXPECT_FALSE(notAllSaved);
    TSpectrumFile fresh;
    fresh.AddMarkerBlock(KindGlue);
    // A glue block made from scratch is the writer's own TZX header with its first byte replaced
    // by the ID 5Ah.
    TBytes ours = TzxHeader();
    ours[0] = 0x5A;
    EXPECT_EQ(Written(fresh, notAllSaved), Tzx({ours}));
}

TEST(TzxWriter, OffsetsCrossingABlockLeftOutAreRecomputed) {
    // Blocks 1..6: jump +4, call -1 and +2 (group 2), a block with no TZX form (3), select +2
    // and -3 (4), a group end (5) and a jump -5 (6) to block 1.
    TSpectrumFile file;
    // Adds one row with an absolute target. When join is set, the new row's block number is
    // lowered by one so it shares the previous row's block, which makes the two calls one block
    // and the two selects one block.
    auto add = [&](int kind, const TFormatArgs& args, bool join = false) {
        file.AddBlockFormatted(kind, args, -1, -1, std::nullopt);
        if (join)
            file.ShiftLastBlockNumber(-1);
    };
    add(KindJump, {int64_t(5)});
    add(KindCall, {int64_t(1)});
    add(KindCall, {int64_t(4)}, true);
    add(KindNone, {});
    add(KindSelect, {int64_t(6), std::string("a")});
    add(KindSelect, {int64_t(1), std::string("b")}, true);
    add(KindGroupEnd, {});
    add(KindJump, {int64_t(1)});
    bool notAllSaved;
    const TBytes out = Written(file, notAllSaved, true);
    // Block 3 has no TZX form, so the write succeeds but reports notAllSaved.
    EXPECT_TRUE(notAllSaved);
    TSpectrumFile again;
    ASSERT_TRUE(LoadTzx(again, out));
    // Without block 3 the targets are 4 (was 5), 1, 3 (was 4), 5 (was 6) and 1.
    const std::vector<std::string> expected = {
        "  Jump to block 0004", "  Call block 0001", "  Call block 0003",   "  Select block 0005",
        "  Select block 0001",  "Group End",         "  Jump to block 0001"};
    ASSERT_EQ(again.BlockCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < again.BlockCount(); ++i)
        EXPECT_EQ(again.BlockField(i, RecordTypeName), expected[static_cast<size_t>(i)]) << i;
}

TEST(TzxReader, PokeRowsShowUnknownValues) {
    TSpectrumFile file;
    ASSERT_TRUE(LoadTzx(file, Tzx({PokesBlock()})));
    // Four rows, with the trainer at row 1 and one row per poke after it.
    ASSERT_EQ(file.BlockCount(), 4);
    EXPECT_EQ(file.BlockField(1, RecordTypeName), "  Trainer 1");
    EXPECT_EQ(file.BlockField(2, RecordTypeName), "  - POKE 32768,5");
    EXPECT_EQ(file.BlockField(2, RecordInfo), "RAM page:3;  Old value:0");
    // Flags 0x08 and 0x20 mark the page and old value as unknown, and both show as question marks.
    EXPECT_EQ(file.BlockField(3, RecordInfo), "RAM page:?;  Old value:?");
    bool notAllSaved;
    EXPECT_EQ(Written(file, notAllSaved), Tzx({PokesBlock()}));
}
