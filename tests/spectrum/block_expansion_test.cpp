#include "recording_progress.h"
#include "spectrum/file_loader.h"
#include "spectrum/parse_by_format.h"
#include "spectrum/tape_block_record.h"
#include "tape_builder.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace tessera;
using namespace tessera::test;

namespace {

void AddTape(TSpectrumFile& file, uint8_t flag, const TBytes& data, int pause = -1) {
    TTapeBlock block;
    block.flag = flag;
    block.data = data;
    block.checksum = TapeChecksum(flag, data);
    AddTapeBlockRecord(file, block, pause);
}

std::vector<int> Kinds(const TSpectrumFile& file) {
    std::vector<int> kinds;
    for (int i = 0; i < file.BlockCount(); ++i)
        kinds.push_back(file.GetBlockKind(i));
    return kinds;
}

std::vector<int> Lengths(const TSpectrumFile& file) {
    std::vector<int> lengths;
    for (int i = 0; i < file.BlockCount(); ++i)
        lengths.push_back(file.GetBlockLength(i));
    return lengths;
}

void PutWord(TBytes& memory, int address, int value) {
    memory[address - 16384] = static_cast<uint8_t>(value);
    memory[address - 16384 + 1] = static_cast<uint8_t>(value >> 8);
}

// 48K of memory from 16384 with system variables that describe a small program.
TBytes Memory48k(int prog, int vars) {
    TBytes memory = Counting(49152);
    std::fill(memory.begin() + (23296 - 16384), memory.begin() + (23734 - 16384), 0);
    PutWord(memory, 23635, prog);  // PROG
    PutWord(memory, 23627, vars);  // VARS
    PutWord(memory, 23641, 24000); // E_LINE
    PutWord(memory, 23730, 32767); // RAMTOP
    PutWord(memory, 23675, 65368); // UDG
    PutWord(memory, 23732, 65535); // P_RAMT
    return memory;
}

} // namespace

TEST(Expansion, ProgramSplitsIntoProgramAndVariables) {
    struct TCase {
        int program, variables;
        std::vector<int> kinds, lengths;
    };
    for (const TCase& c :
         {TCase{120, 30, {KindProgramLine, KindProgramData, KindVariablesData}, {17, 120, 30}},
          TCase{150, 0, {KindProgramLine, KindProgramData}, {17, 150}},
          TCase{100, 30, {KindProgramLine, KindStandardData}, {17, 150}}}) {
        TSpectrumFile file;
        AddTape(file, 0, Header(0, "p", c.program + c.variables, 10, c.program));
        AddTape(file, 0xFF, Counting(150), 700);
        file.ExpandAll(false, true, false, false, FileTypeTap);
        EXPECT_EQ(Kinds(file), c.kinds) << c.program;
        EXPECT_EQ(Lengths(file), c.lengths) << c.program;
        EXPECT_EQ(file.GetBlockNumber(file.BlockCount() - 1), 2);
        EXPECT_EQ(file.GetBlockPauseText(file.BlockCount() - 1), "700");
    }
}

TEST(Expansion, PiecesHoldTheBlockBytesInOrderAndShowTheirOwnCrc) {
    // Programs whose larger part comes first and last, and a memory block of many regions.
    struct TCase {
        int program, variables;
        bool memory;
    };
    for (const TCase& c : {TCase{120, 30, false}, TCase{30, 120, false}, TCase{0, 0, true}}) {
        TSpectrumFile file;
        TBytes whole;
        if (c.memory) {
            whole = Memory48k(23755, 23900);
            file.AddBlock(KindStandardData, whole, 49152, 20);
            file.SetBlockAddress(0, 16384);
        } else {
            whole = Counting(c.program + c.variables, 7);
            AddTape(file, 0, Header(0, "p", c.program + c.variables, 10, c.program));
            AddTape(file, 0xFF, whole);
        }
        ASSERT_GE(file.ExpandAll(true, true, true, true, FileTypeTap), 0) << c.program;
        TBytes joined;
        for (int i = c.memory ? 0 : 1; i < file.BlockCount(); ++i) {
            const TBytes& piece = *file.GetBlockData(i);
            EXPECT_EQ(static_cast<int>(piece.size()), file.GetBlockLength(i)) << i;
            char crc[9];
            std::snprintf(crc, sizeof crc, "%08X", Crc32Update(0xFFFFFFFFu, piece) ^ 0xFFFFFFFFu);
            EXPECT_EQ(file.BlockField(i, RecordCrc), crc) << c.program << ", piece " << i;
            joined.insert(joined.end(), piece.begin(), piece.end());
        }
        EXPECT_EQ(joined, whole) << c.program;
    }
}

TEST(Expansion, ScreenAndOneSystemVariableByte) {
    TSpectrumFile file;
    AddTape(file, 0, Header(3, "s", 6913, 16384, 0));
    AddTape(file, 0xFF, Counting(6913), 900);
    EXPECT_EQ(file.GetBlockKind(0), KindBytes);
    EXPECT_EQ(file.ExpandAll(true, true, true, true, FileTypeTap), 1);
    EXPECT_EQ(Kinds(file), (std::vector<int>{KindBytes, KindScreenData, KindStandardData}));
    EXPECT_EQ(Lengths(file), (std::vector<int>{17, 6912, 1}));
    EXPECT_EQ(file.GetBlockAddress(1), 16384);
    EXPECT_EQ(file.GetBlockPauseText(1), "");
    EXPECT_EQ(file.GetBlockPauseText(2), "900");
    EXPECT_EQ((*file.GetBlockData(2))[0], Counting(6913)[6912]);
}

TEST(Expansion, CodeOutsideEveryRegionStaysWhole) {
    TSpectrumFile file;
    AddTape(file, 0, Header(3, "c", 1000, 32768, 0));
    AddTape(file, 0xFF, Counting(1000));
    EXPECT_EQ(file.ExpandAll(true, true, true, true, FileTypeTap), -1);
    EXPECT_EQ(Kinds(file), (std::vector<int>{KindBytes, KindStandardData}));
}

TEST(Expansion, NothingWithoutPermissionOrForCustomFlags) {
    TSpectrumFile file;
    AddTape(file, 0, Header(3, "s", 6912, 16384, 0));
    AddTape(file, 0xFF, Counting(6912));
    EXPECT_EQ(file.ExpandAll(true, false, true, true, FileTypeTap), -1);
    TSpectrumFile custom;
    AddTape(custom, 0, Header(3, "s", 6912, 16384, 0));
    AddTape(custom, 0x44, Counting(6912));
    EXPECT_EQ(custom.ExpandAll(true, true, true, true, FileTypeTap), -1);
    EXPECT_EQ(custom.GetBlockKind(1), KindCustomData);
}

TEST(Expansion, MemoryBlockFollowsTheSystemVariables) {
    const TBytes memory = Memory48k(23755, 23900);
    TSpectrumFile file;
    file.AddBlock(KindStandardData, memory, 49152, 20);
    file.SetBlockAddress(0, 16384);
    EXPECT_EQ(file.ExpandAll(true, true, true, true, 6), 0);
    EXPECT_EQ(Kinds(file), (std::vector<int>{KindScreenData, KindSystemVariables, KindChannelInfo,
                                             KindProgramData, KindVariablesData, KindBasicStacks,
                                             KindMcode, KindUdg}));
    // Every region is bounded by the next one's start; UDG + 168 ends the memory.
    EXPECT_EQ(Lengths(file), (std::vector<int>{6912, 438, 23755 - 23734, 23900 - 23755,
                                               23999 - 23900, 32768 - 23999, 65368 - 32768, 168}));
    TBytes joined;
    for (int i = 0; i < file.BlockCount(); ++i) {
        EXPECT_EQ(file.GetBlockNumber(i), 1);
        joined.insert(joined.end(), file.GetBlockData(i)->begin(), file.GetBlockData(i)->end());
    }
    EXPECT_EQ(joined, memory);
    EXPECT_EQ(file.GetBlockAddress(0), 16384);
    EXPECT_EQ(file.GetBlockPauseText(file.BlockCount() - 1), "20");
}

TEST(Expansion, OverwrittenSystemVariablesStillGiveTheScreen) {
    // Whatever the system variables say, the display memory is cut out and the rest kept whole.
    TBytes overwritten = Memory48k(24000, 23800);
    const struct {
        const char* name;
        int start;
        TBytes memory;
        std::vector<int> lengths;
    } cases[] = {
        {"snapshot memory", 16384, overwritten, {6912, 49152 - 6912}},
        {"code of 16386 bytes", 16384, Counting(16386), {6912, 16386 - 6912}},
        {"code from below the display", 16000, Counting(10000), {384, 6912, 10000 - 384 - 6912}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSpectrumFile file;
        file.AddBlock(KindStandardData, c.memory, static_cast<int>(c.memory.size()), -1);
        file.SetBlockAddress(0, c.start);
        EXPECT_EQ(file.ExpandAll(true, true, true, true, FileTypeZ80), 0);
        EXPECT_EQ(Lengths(file), c.lengths);
        const int screen = c.start < 16384 ? 1 : 0;
        EXPECT_EQ(file.GetBlockKind(screen), KindScreenData);
        TBytes joined;
        for (int i = 0; i < file.BlockCount(); ++i)
            joined.insert(joined.end(), file.GetBlockData(i)->begin(), file.GetBlockData(i)->end());
        EXPECT_EQ(joined, c.memory);
    }
    TSpectrumFile tape;
    AddTape(tape, 0, Header(3, "s", 16386, 16384, 0));
    AddTape(tape, 0xFF, Counting(16386));
    tape.ExpandAll(true, true, true, true, FileTypeTap);
    EXPECT_EQ(Kinds(tape), (std::vector<int>{KindBytes, KindScreenData, KindStandardData}));
}

TEST(Expansion, SetProgramLengthsRewritesTheHeader) {
    TSpectrumFile file;
    AddTape(file, 0, Header(0, "prog", 150, 10, 120));
    EXPECT_TRUE(file.SetProgramLengths(0, 200, 30));
    int program, variables;
    ASSERT_TRUE(file.GetProgramLengths(0, program, variables));
    EXPECT_EQ(program, 200);
    EXPECT_EQ(variables, 30);
    const TBytes& header = *file.GetBlockData(0);
    EXPECT_EQ(header[11] | (header[12] << 8), 230);
    EXPECT_EQ(header[15] | (header[16] << 8), 200);
    EXPECT_EQ(file.BlockField(0, RecordTypeName), "PROGR \"prog      \" LINE 10");
    EXPECT_FALSE(file.SetProgramLengths(0, 65535, 1));
}

TEST(Expansion, ExpandAllMatchesExpandingEachBlockAndReportsProgress) {
    // Programs, screens, code, a custom flag and a header without its data, many times over.
    auto build = [](TSpectrumFile& file) {
        for (int n = 0; n < 40; ++n) {
            AddTape(file, 0, Header(0, "p", 150, 10, 100 + n));
            AddTape(file, 0xFF, Counting(150, static_cast<uint8_t>(n)), 500 + n);
            AddTape(file, 0, Header(3, "s", 6912, 16384, 0));
            AddTape(file, 0xFF, Counting(6912, static_cast<uint8_t>(n)));
            AddTape(file, 0, Header(3, "c", 100, 40000, 0));
            AddTape(file, 0xFF, Counting(100));
            AddTape(file, 0x44, Counting(20));
            AddTape(file, 0, Header(0, "lone", 10, 10, 10));
        }
    };
    TSpectrumFile all, each;
    build(all);
    build(each);
    TRecordingProgress progress;
    const int count = all.BlockCount();
    const int lastExpanded = all.ExpandAll(true, true, true, true, FileTypeTap, &progress);
    int expectedLast = -1;
    for (int i = 0; i < each.BlockCount();) {
        if (each.ExpandBlock(i))
            expectedLast = i;
        int first, last;
        each.GetGroupRange(i, first, last);
        i = last + 1;
    }
    EXPECT_EQ(lastExpanded, expectedLast);
    ASSERT_EQ(all.BlockCount(), each.BlockCount());
    for (int i = 0; i < all.BlockCount(); ++i) {
        EXPECT_EQ(all.Blocks().Record(i), each.Blocks().Record(i)) << i;
        EXPECT_EQ(all.Blocks().Data(i), each.Blocks().Data(i)) << i;
    }
    EXPECT_EQ(progress.maximum, count);
    ASSERT_FALSE(progress.positions.empty());
    EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
    EXPECT_EQ(progress.positions.back(), count);
}
