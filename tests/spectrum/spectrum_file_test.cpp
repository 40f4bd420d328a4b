/*
 * These tests check the block list of TSpectrumFile. Blocks carry numbers, and consecutive blocks
 * that share a number form one group: inserting, deleting, moving, copying and pasting keep groups
 * whole and renumber the rest without gaps. Each block's row is a record of NUL-ended text fields
 * whose CRC is worked out from the data the record was made with, on the first read. Formatted
 * texts can be parsed back into values joined by \x01. Tape blocks are classified by flag, header
 * type and parity, and selection goes through an attached TBlockListView.
 */
#include "spectrum/parse_by_format.h"
#include "spectrum/spectrum_file.h"
#include "spectrum/tape_block_record.h"
#include "tape_builder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tessera;
using namespace tessera::test;

namespace {

// Block numbers in list order; repeated values show which blocks form a group.
std::vector<int> Numbers(const TSpectrumFile& file) {
    std::vector<int> numbers;
    for (int i = 0; i < file.BlockCount(); ++i)
        numbers.push_back(file.GetBlockNumber(i));
    return numbers;
}

std::vector<int> Kinds(const TSpectrumFile& file) {
    std::vector<int> kinds;
    for (int i = 0; i < file.BlockCount(); ++i)
        kinds.push_back(file.GetBlockKind(i));
    return kinds;
}

// Blocks with numbers 1, 2, 2: three marker rows, the last joined to the second.
void MakeOneTwoTwo(TSpectrumFile& file) {
    file.AddMarkerBlock(KindText);
    file.AddMarkerBlock(KindText);
    file.AddMarkerBlock(KindText);
    // Lowering the third block's number from 3 to 2 joins it to the second block's group.
    file.ShiftLastBlockNumber(-1);
}

// A negative checksum stores the correct parity from TapeChecksum. Any other value is stored as
// given, which lets tests build a block whose parity does not match.
int AddHeaderBlock(TSpectrumFile& file, const TBytes& header, int checksum = -1) {
    TTapeBlock block;
    block.flag = HeaderFlag;
    block.data = header;
    block.checksum = checksum < 0 ? TapeChecksum(HeaderFlag, header) : checksum;
    return AddTapeBlockRecord(file, block, -1);
}

} // namespace

TEST(BlockNumbers, AppendingAndJoining) {
    TSpectrumFile file;
    // Numbering starts at 1, and ClearAll resets it, so the next blocks are numbered from 1 again.
    EXPECT_EQ(file.AddMarkerBlock(KindText), 1);
    file.ClearAll();
    MakeOneTwoTwo(file);
    EXPECT_EQ(Numbers(file), (std::vector<int>{1, 2, 2}));
    // Block numbers are shown as four zero-padded digits, and the next number follows the last
    // group's number, not the block count.
    EXPECT_EQ(file.GetBlockNumberText(1), "0002");
    EXPECT_EQ(file.NextBlockNumber(), 3);
}

TEST(BlockNumbers, InsertBeforeGroupOrInsideIt) {
    struct TCase {
        int position;
        std::vector<int> numbers;
    };
    // Position 0 or 1 inserts before a group, so the new block takes the next number and later
    // groups move up. Position 2 lies inside the group 2,2, so the new block joins it. Position -1
    // appends a new number.
    for (const TCase& c : {TCase{1, {1, 2, 3, 3}}, TCase{2, {1, 2, 2, 2}}, TCase{0, {1, 2, 3, 3}},
                           TCase{-1, {1, 2, 2, 3}}}) {
        TSpectrumFile file;
        MakeOneTwoTwo(file);
        file.InsertBlockAt(c.position, KindPause, -1, -1, std::nullopt);
        EXPECT_EQ(Numbers(file), c.numbers) << "position " << c.position;
    }
}

TEST(BlockNumbers, DeletingKeepsNumbersWithoutGaps) {
    TSpectrumFile file;
    for (int i = 0; i < 3; ++i)
        file.AddMarkerBlock(KindText);
    // Removing the middle block of 1,2,3 renumbers the last block to 2.
    file.DeleteBlock(1);
    EXPECT_EQ(Numbers(file), (std::vector<int>{1, 2}));

    TSpectrumFile grouped;
    MakeOneTwoTwo(grouped);
    // Removing one member of the group 2,2 leaves a single 2 and changes no other numbers.
    grouped.DeleteBlock(2);
    EXPECT_EQ(Numbers(grouped), (std::vector<int>{1, 2}));
    grouped.DeleteBlock(5); // out of range: nothing
    EXPECT_EQ(grouped.BlockCount(), 2);
}

TEST(BlockRecord, LengthAndCrcFields) {
    TSpectrumFile file;
    // A block with no data shows neither length nor CRC, while empty data shows length 0 but still
    // no CRC. The nine digits 123456789 give CBF43926, the CRC-32 check value.
    file.AddBlock(KindText, std::nullopt, -1, -1);
    file.AddBlock(KindStandardData, TBytes{}, 0, 0);
    file.AddBlock(KindStandardData, TBytes{'1', '2', '3', '4', '5', '6', '7', '8', '9'}, 9, 1000);
    EXPECT_EQ(file.BlockField(0, RecordLength), "");
    EXPECT_EQ(file.BlockField(0, RecordCrc), "");
    EXPECT_EQ(file.BlockField(1, RecordLength), "0");
    EXPECT_EQ(file.BlockField(1, RecordCrc), "");
    EXPECT_EQ(file.BlockField(2, RecordCrc), "CBF43926");
    EXPECT_EQ(file.BlockField(2, RecordPause), "1000");
    // A block that was never given an address reports -1.
    EXPECT_EQ(file.GetBlockAddress(2), -1);
    // Ten fields, each ended by NUL.
    const std::string& record = file.Blocks().Record(2);
    EXPECT_EQ(std::count(record.begin(), record.end(), '\0'), RecordFieldCount);
    EXPECT_EQ(record.back(), '\0');
}

TEST(BlockRecord, CrcIsOfTheDataTheRecordWasMadeWith) {
    // The CRC is worked out when a record is first read; what happened to the block before
    // that read must not change what it shows.
    const TBytes digits{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    const TBytes abc{'a', 'b', 'c'};
    struct TCase {
        const char* what;
        std::function<void(TSpectrumFile&)> change;
        std::string crc;
    };
    // SetBlockData leaves the CRC of the original digits, while ReplaceBlockData rebuilds the
    // record so the CRC becomes that of abc, 352441C2. Changing the number, info or pause leaves
    // the CRC alone.
    const TCase cases[] = {
        {"nothing", [](TSpectrumFile&) {}, "CBF43926"},
        {"data set", [&](TSpectrumFile& f) { f.SetBlockData(0, abc); }, "CBF43926"},
        {"data replaced", [&](TSpectrumFile& f) { f.ReplaceBlockData(0, abc); }, "352441C2"},
        {"fields changed",
         [](TSpectrumFile& f) {
             f.SetBlockNumber(0, 7);
             f.SetBlockInfo(0, "x");
             f.SetBlockPauseText(0, "5");
         },
         "CBF43926"},
    };
    // Each way of reading the CRC, as the first read of the record.
    const std::function<std::string(const TSpectrumFile&)> readers[] = {
        [](const TSpectrumFile& f) { return f.BlockField(0, RecordCrc); },
        [](const TSpectrumFile& f) { return RecordField(f.Blocks().Record(0), RecordCrc); },
        [](const TSpectrumFile& f) {
            // List subitems start at the type name field, so a record field index is turned into a
            // subitem index by subtracting RecordTypeName.
            return f.FillListItem(0).subItems[RecordCrc - RecordTypeName];
        },
        [](const TSpectrumFile& f) {
            TSpectrumFile copy;
            f.CopyBlockToEnd(copy, 0, false, false);
            return copy.BlockField(0, RecordCrc);
        },
    };
    for (const TCase& c : cases)
        for (size_t r = 0; r < std::size(readers); ++r) {
            // A fresh file for each case and reader pair makes each reader's call the first read
            // of that record.
            TSpectrumFile file;
            file.AddBlock(KindStandardData, digits, 9, 1000);
            c.change(file);
            EXPECT_EQ(readers[r](file), c.crc) << c.what << ", reader " << r;
        }
}

TEST(BlockRecord, ReadingTheCrcFirstKeepsViewsOfTheOtherFieldsValid) {
    TSpectrumFile file;
    file.AddBlock(KindStandardData, TBytes{'1', '2', '3', '4', '5', '6', '7', '8', '9'}, 9, 1000);
    // These views are taken before the CRC is first filled in and must still show their text
    // afterwards, so filling the CRC may not move the record's other fields.
    const std::string_view typeName = file.BlockFieldView(0, RecordTypeName);
    const std::string_view pause = file.BlockFieldView(0, RecordPause);
    EXPECT_EQ(file.BlockFieldView(0, RecordCrc), "CBF43926");
    EXPECT_EQ(typeName, "  Standard data");
    EXPECT_EQ(pause, "1000");
}

TEST(BlockRecord, ArgumentsLoseTheirNuls) {
    TSpectrumFile file;
    file.AddInfoBlock(KindText, {std::string("a\0b", 3)});
    // An embedded NUL would split the NUL-separated record, so it is removed from the argument
    // before quoting.
    EXPECT_EQ(file.BlockField(0, RecordInfo), "\"ab\"");
}

TEST(ParseByFormat, ReadsBackWhatFormattingWrote) {
    const std::string text =
        FormatTemplate(BlockTemplate(KindProgramLine),
                       {std::string("abc"), int64_t(10), int64_t(120), int64_t(30)});
    // The expected text is given an explicit length of 38 because it contains a NUL between the
    // type text and the info text.
    EXPECT_EQ(text, std::string("PROGR \"abc\" LINE 10\0Prog:120;  Vars:30", 38));
    std::string values;
    EXPECT_TRUE(ParseByFormat(BlockTemplate(KindProgramLine), text, values));
    EXPECT_EQ(values, "abc\x01"
                      "10\x01"
                      "120\x01"
                      "30");
}

TEST(ParseByFormat, Cases) {
    struct TCase {
        std::string format, text;
        bool ok;
        std::string values;
    };
    const TCase cases[] = {
        {"A:%d", "A:1234567890", false, ""},                // ten digits are too many
        {"A:%2.2x B", "A: ff B", true, "FF"},               // blanks dropped, upper case
        {"A:%d;B:%d", "A:5;C:6", false, "5"},               // values before a failure delivered
        {"N \"%s\" X", "N \"a\" \"b\" X", true, "a\" \"b"}, // up to the last literal
        {"%s", "", false, ""},                              // empty text consumes nothing
        {"100%", "100%", true, ""},                         // a lone percent is literal
    };
    for (const TCase& c : cases) {
        std::string values;
        EXPECT_EQ(ParseByFormat(c.format, c.text, values), c.ok) << c.format << " / " << c.text;
        EXPECT_EQ(values, c.values) << c.format;
    }
    // ParsePause reads the leading number and ignores text after it such as ms; empty text gives
    // -1.
    EXPECT_EQ(ParsePause("1000"), 1000);
    EXPECT_EQ(ParsePause("250 ms"), 250);
    EXPECT_EQ(ParsePause(""), -1);
}

TEST(TapeBlockRecord, HeadersByTypeAndParity) {
    TSpectrumFile file;
    // A type 3 header of 6912 bytes at 16384 is classed as a screen header.
    AddHeaderBlock(file, Header(3, "screen", 6912, 16384, 32768));
    EXPECT_EQ(file.GetBlockKind(0), KindScreenHeader);
    EXPECT_EQ(file.BlockField(0, RecordTypeName), "BYTES \"screen    \" SCREEN$");

    AddHeaderBlock(file, Header(3, "screen", 6912, 16384, 32768), 0x55);
    EXPECT_EQ(file.GetBlockKind(1), KindBrokenHeader);
    std::string values;
    EXPECT_TRUE(file.GetBlockValuesOnly(1, values));
    // Field 6 of the values holds the stored parity, 0x55, written in decimal as 85.
    EXPECT_EQ(ValueAt(values, 6), "85");

    AddHeaderBlock(file, Header(0, "prog", 150, 32768, 120));
    AddHeaderBlock(file, Header(0, "prog", 150, 10, 120));
    EXPECT_EQ(file.GetBlockKind(2), KindProgram);
    EXPECT_EQ(file.GetBlockKind(3), KindProgramLine);
    EXPECT_TRUE(file.GetBlockValuesOnly(3, values));
    EXPECT_EQ(values, "prog      \x01"
                      "10\x01"
                      "120\x01"
                      "30");

    AddHeaderBlock(file, Header(1, "arr", 40, 0x4100, 0));
    EXPECT_EQ(file.BlockField(4, RecordInfo), "a();  Len:40");
    AddHeaderBlock(file, Header(3, "code", 100, 32768, 0));
    EXPECT_EQ(file.BlockField(5, RecordTypeName), "BYTES \"code      \" CODE 32768,100");
    // Control characters in names become "?".
    AddHeaderBlock(file, Header(3,
                                std::string("a\x01"
                                            "b"),
                                1, 1, 0));
    EXPECT_EQ(file.BlockField(6, RecordTypeName).substr(0, 10), "BYTES \"a?b");
}

TEST(TapeBlockRecord, DataBlocksByFlagAndParity) {
    TSpectrumFile file;
    const TBytes data = Counting(5);
    struct TCase {
        uint8_t flag;
        int checksum;
        int kind;
        std::string info;
    };
    // Wrong parities of 0x42 show as 66, and flag 0x12 as 18. A flag other than 0xFF makes a
    // custom block, and a wrong parity adds the broken kind on top of either class.
    const TCase cases[] = {{0xFF, -1, KindStandardData, ""},
                           {0xFF, 0x42, KindBrokenStandardData, "Parity:66"},
                           {0x12, -1, KindCustomData, "Flag:18"},
                           {0x12, 0x42, KindBrokenCustomData, "Flag:18;  Parity:66"},
                           {0x00, -1, KindCustomData, "Flag:0"}};
    for (const TCase& c : cases) {
        TTapeBlock block;
        block.flag = c.flag;
        block.data = data;
        block.checksum = c.checksum < 0 ? TapeChecksum(c.flag, data) : c.checksum;
        AddTapeBlockRecord(file, block, 500);
        const int i = file.BlockCount() - 1;
        EXPECT_EQ(file.GetBlockKind(i), c.kind);
        EXPECT_EQ(file.BlockField(i, RecordInfo), c.info);
        EXPECT_EQ(file.BlockField(i, RecordPause), "500");
        EXPECT_EQ(file.GetBlockLength(i), 5);
    }
}

TEST(RamPages, JoinTo48kNeedsAllThreePages) {
    TSpectrumFile file;
    file.AddRamPage(5, TBytes(16384, 5));
    file.AddRamPage(0, TBytes(16384, 0));
    // With page 2 missing the join fails and both pages stay as separate blocks.
    EXPECT_EQ(file.JoinPagesTo48k(5, 2, true, 0), nullptr);
    EXPECT_EQ(file.BlockCount(), 2);
    file.AddRamPage(2, TBytes(16384, 2));
    const std::vector<uint8_t>* memory = file.JoinPagesTo48k(5, 2, true, 0);
    ASSERT_NE(memory, nullptr);
    ASSERT_EQ(memory->size(), 49152u);
    // The joined memory takes pages 5, 2 and 0 in that order, so bytes at 0, 16384 and 32768 are
    // 5, 2 and 0. The three pages become one standard data block at 16384 with number 1.
    EXPECT_EQ((*memory)[0], 5);
    EXPECT_EQ((*memory)[16384], 2);
    EXPECT_EQ((*memory)[32768], 0);
    EXPECT_EQ(Kinds(file), (std::vector<int>{KindStandardData}));
    EXPECT_EQ(file.GetBlockAddress(0), 16384);
    EXPECT_EQ(file.GetBlockNumber(0), 1);
}

TEST(Information, FormattedEntries) {
    TSpectrumFile file;
    file.AddInfo("File type", "Simple tape file");
    file.AddInfoFormatted(InfoVersion, {int64_t(1), int64_t(13)});
    file.AddInfoFormatted(TInfoCode(129), {int64_t(0xAB)}); // code taken modulo 128
    file.AddRegisterInfo(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0x8000, -1, 1, -1);
    EXPECT_EQ(file.InfoName(1), "Version");
    // Version values 1 and 13 are shown joined as 1.13.
    EXPECT_EQ(file.InfoValue(1), "1.13");
    EXPECT_EQ(file.InfoName(2), "Registers");
    // Entry 2 is the code-129 entry shown as registers, with 0xAB in A and zeros for the values it
    // was not given. Entries 3 to 7 come from AddRegisterInfo, with PC:8000 at index 6.
    EXPECT_EQ(file.InfoValue(2), "A :ab  F :00  BC :0000  DE :0000  HL :0000");
    EXPECT_EQ(file.InfoValue(6), "PC:8000");
    EXPECT_EQ(file.InfoCount(), 8); // codes 1-4 and IFF1 only
    EXPECT_EQ(file.InfoName(7), "Interrupt flipflop 1");
}

TEST(Updates, OnChangeFiresOncePerBracket) {
    TSpectrumFile file;
    int changes = 0;
    file.OnChange = [&](TSpectrumFile&) { ++changes; };
    file.BeginUpdate();
    for (int i = 0; i < 5; ++i)
        file.AddMarkerBlock(KindText);
    file.EndUpdate();
    // Changes inside the Begin/EndUpdate bracket fire nothing, not even at EndUpdate. One change
    // outside the bracket fires exactly once.
    EXPECT_EQ(changes, 0);
    file.DeleteBlock(0);
    EXPECT_EQ(changes, 1);
}

class Selection : public ::testing::Test {
protected:
    void SetUp() override {
        // The list view holds the selection. Its item count is set after the blocks are added so
        // that indices match; each block's single byte is its index, 0 to 4.
        file.AttachListView(&view);
        // 1, 2, 2, 3, 4
        for (int i = 0; i < 5; ++i) {
            file.AddBlock(KindStandardData, TBytes(1, static_cast<uint8_t>(i)), 1, -1);
            if (i == 2)
                file.ShiftLastBlockNumber(-1);
        }
        view.SetItemCount(file.BlockCount());
    }
    uint8_t Byte(int index) const { return (*file.GetBlockData(index))[0]; }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out;
        for (int i = 0; i < file.BlockCount(); ++i)
            out.push_back(Byte(i));
        return out;
    }
    TBlockListView view;
    TSpectrumFile file;
};

TEST_F(Selection, DeleteSelectedRemovesEveryMarkedBlock) {
    view.SetSelected(1, true);
    view.SetSelected(3, true);
    EXPECT_EQ(file.DeleteSelected(true, true), 2);
    EXPECT_EQ(Bytes(), (std::vector<uint8_t>{0, 2, 4}));
    // After removing bytes 1 and 3, byte 2 loses its group partner and becomes number 2, giving
    // 1,2,3. One block stays selected, at index 1.
    EXPECT_EQ(Numbers(file), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(view.IsSelected(1));
    EXPECT_EQ(view.SelectedCount(), 1);
}

TEST_F(Selection, MoveDownStepsOverAWholeGroup) {
    file.SelectOnly(0);
    // Block 0 moves past the whole group of bytes 1 and 2 to index 2, and the returned value is
    // that new index. The group now takes number 1.
    EXPECT_EQ(file.MoveSelectionDown(), 2);
    EXPECT_EQ(Bytes(), (std::vector<uint8_t>{1, 2, 0, 3, 4}));
    EXPECT_EQ(Numbers(file), (std::vector<int>{1, 1, 2, 3, 4}));
    EXPECT_TRUE(view.IsSelected(2));
    EXPECT_EQ(file.MoveSelectionUp(), 2);
    EXPECT_EQ(Bytes(), (std::vector<uint8_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Numbers(file), (std::vector<int>{1, 2, 2, 3, 4}));
    file.SelectOnly(4);
    // A return of 0 here means nothing moved.
    EXPECT_EQ(file.MoveSelectionDown(), 0); // the last block cannot move down
}

TEST_F(Selection, CopyAndPasteKeepGroupsTogether) {
    TSpectrumFile target;
    file.SelectRange(1, 3);
    // The range 1 to 3 covers the whole group plus block 3, so it is contiguous. The copy keeps
    // the group, giving numbers 1,1,2.
    EXPECT_TRUE(file.CheckSelection(false, true));
    file.CopySelectedTo(target, true, false);
    EXPECT_EQ(Numbers(target), (std::vector<int>{1, 1, 2}));
    file.PasteFrom(target, 0, false, false, true);
    // Pasting at 0 puts the three copies before everything else, and the original numbers shift up
    // by 2 after the copy's 1,1,2.
    EXPECT_EQ(Bytes(), (std::vector<uint8_t>{1, 2, 3, 0, 1, 2, 3, 4}));
    EXPECT_EQ(Numbers(file), (std::vector<int>{1, 1, 2, 3, 4, 4, 5, 6}));
    EXPECT_EQ(view.SelectedCount(), 3);
    // Copies own their bytes.
    EXPECT_NE(target.GetBlockData(0), file.GetBlockData(0));
}

TEST_F(Selection, GapsAreNotContiguous) {
    view.SetSelected(0, true);
    view.SetSelected(2, true);
    // With blocks 0 and 2 selected, the gap fails the check when its second argument is true. A
    // range cannot be reported either.
    EXPECT_FALSE(file.CheckSelection(false, true));
    EXPECT_TRUE(file.CheckSelection(false, false));
    int first, last;
    EXPECT_FALSE(file.GetSelectionRange(false, first, last));
}

TEST(TurboSelection, PairsAreExtended) {
    TSpectrumFile file;
    TBlockListView view;
    file.AttachListView(&view);
    file.AddBlock(KindStandardData, TBytes(3, 1), 3, -1);
    file.AddInfoBlock(KindTurboTiming, {int64_t(2168)});
    file.ShiftLastBlockNumber(-1);
    file.AddBlock(KindStandardData, TBytes(3, 2), 3, -1);
    view.SetItemCount(3);
    view.SetSelected(1, true);
    // Selecting only the timing block deletes two blocks, because the selection extends to the
    // data block that shares its number. The remaining block is renumbered 1.
    EXPECT_EQ(file.DeleteSelected(false, true), 2);
    EXPECT_EQ(file.BlockCount(), 1);
    EXPECT_EQ(file.GetBlockNumber(0), 1);
}

TEST(RamPages, ReadFindAndRenumber) {
    TBytes bytes = Counting(16384 + 10);
    TByteReader reader(bytes);
    TSpectrumFile file;
    EXPECT_TRUE(file.ReadRamPage(reader, 3));
    // Each read takes 16384 bytes, so after the first page only 10 of the 16394 bytes are left;
    // the failed read adds no block.
    EXPECT_FALSE(file.ReadRamPage(reader, 4)); // only 10 bytes left
    EXPECT_EQ(file.BlockCount(), 1);
    EXPECT_EQ(file.BlockField(0, RecordTypeName), "  RAM page 3");
    int index;
    EXPECT_TRUE(file.FindRamPage(3, index));
    EXPECT_EQ(index, 0);
    file.RenumberRamPage(3, 7);
    EXPECT_FALSE(file.FindRamPage(3, index));
    EXPECT_TRUE(file.FindRamPage(7, index));
}

TEST(Groups, JoinDataGroupReplacesThePieces) {
    TSpectrumFile file;
    file.AddMarkerBlock(KindText);
    file.AddBlock(KindScreenData, Counting(4), 4, -1);
    file.SetBlockAddress(1, 16384);
    file.AddBlock(KindStandardData, Counting(2, 9), 2, 1500);
    file.ShiftLastBlockNumber(-1);
    file.AddMarkerBlock(KindText);
    int pause;
    TBytes data;
    // Block 0 is a text marker, not data, so there is nothing to join.
    EXPECT_FALSE(file.JoinDataGroup(0, true, pause, data));
    ASSERT_TRUE(file.JoinDataGroup(2, true, pause, data));
    // Index 2 is a member of the group formed by the screen data 0,1,2,3 and the standard data
    // 9,10. Joining gives one standard data block with the first piece's address and the last
    // piece's pause, 1500, and the trailing marker becomes number 3.
    EXPECT_EQ(pause, 1500);
    EXPECT_EQ(data, (TBytes{0, 1, 2, 3, 9, 10}));
    EXPECT_EQ(Kinds(file), (std::vector<int>{KindText, KindStandardData, KindText}));
    EXPECT_EQ(Numbers(file), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(file.GetBlockAddress(1), 16384);
    EXPECT_EQ(file.GetBlockPauseText(1), "1500");
    EXPECT_EQ(*file.GetBlockData(1), data);
    EXPECT_EQ(file.BlockField(1, RecordCrc).size(), 8u);
}
