// The smaller snapshot formats, each built in the test around the same 48K memory: every one
// opens, and after expansion its screen row holds the display image that was put in.
#include "snapshot_builder.h"
#include "spectrum/file_loader.h"
#include "spectrum/snapshot_formats.h"
#include "spectrum/z80_format.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tessera;
using namespace tessera::test;

namespace {

// The return address sits at memory offset 0xFF00 - 16384 = 0xBF00.
constexpr unsigned StackPointer = 0xFF00;

// Memory with a return address 0xABCD on the stack at StackPointer (R, F, A before it for PRG).
TBytes StackedMemory(const TBytes& screen) {
    TBytes memory = Memory48k(screen);
    // Stored low byte first, so 0xBF00 holds 0xCD and 0xBF01 holds 0xAB. Formats that pop PC from
    // the stack report PC:abcd and an SP two higher, ff02.
    PutWordAt(memory, StackPointer - 16384, 0xABCD);
    return memory;
}

// Takes the header by value, appends the body and returns the result, so nested calls build a file
// from front to back.
TBytes WithHeader(TBytes header, const TBytes& body) {
    PutBytes(header, body);
    return header;
}

TBytes Ach(const TBytes& memory) {
    TBytes h(256, 0);
    PutWordAt(h, 32, 0x1234); // PC
    h[156] = 4;               // border
    // A 256-byte header, then 16384 bytes of 0xC9, then the 48K memory: 256 + 65536 bytes in all.
    // One byte fewer is refused below.
    return WithHeader(WithHeader(h, TBytes(16384, 0xC9)), memory);
}

TBytes Sit(const TBytes& memory) {
    TBytes h(28, 0);
    PutWordAt(h, 14, 0x1234);
    h[27] = 4;
    // Same layout as Ach with a 28-byte header; 28 + 65535 bytes is refused.
    return WithHeader(WithHeader(h, TBytes(16384, 0xC9)), memory);
}

TBytes Snp(const TBytes& memory) {
    TBytes r(31, 0);
    PutWordAt(r, 10, 0x1234);
    // The memory comes first, then the 31-byte record; a file one byte short of 49152 + 31 is
    // refused.
    return WithHeader(memory, r);
}

TBytes Sem(const TBytes& memory) {
    TBytes r(34, 0);
    PutWordAt(r, 16, 0x1234);
    TBytes tail = {0x10, 0x27, 0x05, 0x00, 0x02, 0x00}; // POKE 10000,5; speed 2
    // A six-byte signature, then the memory, the 34-byte record and the tail. Replacing the
    // signature's S makes the file refused.
    return WithHeader(WithHeader(WithHeader({5, 'S', 'P', 'E', 'C', '1'}, memory), r), tail);
}

TBytes Snx(const TBytes& memory) {
    TBytes h(43, 0);
    std::copy_n("XSNA", 4, h.begin());
    // SP points at the stacked 0xABCD, so after PC is taken from the stack SP reads ff02.
    PutWordAt(h, 29, StackPointer);
    h[32] = 4;
    // One copy run of the whole memory: count C000h, a decider that is not FFh.
    return WithHeader(WithHeader(h, {0xC0, 0x00, 0x00}), memory);
}

TBytes SnaHeader(unsigned sp) {
    TBytes h(27, 0);
    // SP is written at offset 23. The 128K tests pass 0x4000 and 0x8000 here; 65534 is refused
    // while 65532 opens.
    PutWordAt(h, 23, sp);
    h[26] = 4;
    return h;
}

TBytes Sna(const TBytes& memory) {
    return WithHeader(SnaHeader(StackPointer), memory);
}

TBytes Sp(const TBytes& memory) {
    TBytes h(38, 0);
    h[0] = 'S';
    h[1] = 'P';
    // The length 49152 at offset 2 and the start 16384 at offset 4 must agree with the data:
    // raising the low length byte to make 49153 is refused.
    PutWordAt(h, 2, 49152);
    PutWordAt(h, 4, 16384);
    PutWordAt(h, 30, 0x1234);
    h[34] = 4;
    PutWordAt(h, 36, 0x20 | 1);
    return WithHeader(h, memory);
}

TBytes Zx(const TBytes& memory) {
    TBytes trailer(194, 0);
    trailer[180] = 0x12; // PC, high byte first
    trailer[181] = 0x34;
    // 132 filler bytes, the memory, then a 194-byte trailer whose zero bytes give SP 0000. Adding
    // six bytes at the end is refused.
    return WithHeader(WithHeader(TBytes(132, 0xC9), memory), trailer);
}

TBytes Prg(const TBytes& memory) {
    TBytes h(256, 0);
    // Setting 65530 here makes the file refused.
    PutWordAt(h, 240, StackPointer - 4); // R F A then PC at StackPointer
    return WithHeader(h, memory);
}

TBytes Raw(const TBytes& memory) {
    // The length 0xC000 at offset 1 and the start 0x4000 at offset 3 are stored low byte first. A
    // start of 0x4001 would end the 49152 bytes at 65537.
    TBytes h = {3, 0x00, 0xC0, 0x00, 0x40, 0, 0, 0, 0};
    return WithHeader(h, memory);
}

TBytes Slt(const TBytes& memory, const TBytes& levelScreen) {
    // A Z80 image: a 30-byte header, the word 23 and 23 more header bytes, then the three memory
    // thirds as compressed pages 8, 4 and 5, each led by its packed length and page number.
    TBytes z80(30, 0);
    PutU16(z80, 23);
    PutBytes(z80, TBytes(23, 0));
    for (const auto& [number, third] : {std::pair{8, 0}, {4, 1}, {5, 2}}) {
        const TBytes packed = Z80Compress(PageOf(memory, third));
        PutU16(z80, static_cast<unsigned>(packed.size()));
        PutU8(z80, static_cast<unsigned>(number));
        PutBytes(z80, packed);
    }
    // Three zero bytes and SLT mark the entry table; one test finds this marker and breaks it.
    PutBytes(z80, TBytes{0, 0, 0, 'S', 'L', 'T'});
    const TBytes level = Z80Compress(TBytes(300, 0x77));
    const TBytes screen = Z80Compress(levelScreen);
    const TBytes skipped = {1, 2, 3};
    // Each entry holds a type, a parameter and a data length; the data follow the zero entry, in
    // entry order.
    auto entry = [&](int type, int parameter, size_t length) {
        PutU16(z80, static_cast<unsigned>(type));
        PutU16(z80, static_cast<unsigned>(parameter));
        PutU32(z80, static_cast<uint32_t>(length));
    };
    // The level keeps parameter 2, which shows as Level:2, with its unpacked length of 300.
    entry(1, 2, level.size());
    entry(9, 0, skipped.size()); // a type that is passed over, its data skipped
    // The screen entry's parameter 5 shows as Colour:5 on a block of its own.
    entry(3, 5, screen.size());
    entry(0, 0, 0);
    return WithHeader(WithHeader(WithHeader(z80, level), skipped), screen);
}

struct TFormatCase {
    const char* name;
    TBytes bytes;
    int fileType;
    std::string format;
};

// The null pointer and 0 fill the middle arguments; the length is the exact byte count.
bool Load(const TBytes& bytes, const std::string& name, TSpectrumFile& file, int& fileType) {
    TByteReader reader(bytes);
    return file.LoadFromStream(reader, name, nullptr, 0, fileType,
                               static_cast<int64_t>(bytes.size()));
}

// Same as Load, for refusal checks that need nothing from the loaded file.
bool Loads(const TBytes& bytes, const std::string& name) {
    TSpectrumFile file;
    int fileType;
    return Load(bytes, name, file, fileType);
}

} // namespace

TEST(SnapshotFormats, EachOpensAndItsScreenSurvivesExpansion) {
    const TBytes screen = TestScreen(11);
    const TBytes memory = StackedMemory(screen);
    const TFormatCase cases[] = {
        {"a.ach", Ach(memory), FileTypeAch, "Archimedes"},
        {"a.sit", Sit(memory), FileTypeSit, "Sinclair"},
        {"a.snp", Snp(memory), FileTypeSnp, "SNP"},
        {"a.sem", Sem(memory), FileTypeSem, "SpecEmu"},
        {"a.snx", Snx(memory), FileTypeSnx, "Specci"},
        {"a.sna", Sna(memory), FileTypeSna, "Mirage Microdrive snapshot"},
        {"a.sp", Sp(memory), FileTypeSp, "Spanish Spectrum"},
        {"a.zx", Zx(memory), FileTypeZx, "WinSpecEm"},
        {"a.prg", Prg(memory), FileTypePrg, "SpecEm"},
        {"a.raw", Raw(memory), FileTypeRaw, "Raw data format"},
        {"A.SLT", Slt(memory, TestScreen(2)), FileTypeSlt, "(none)"},
        {"a.scr", screen, FileTypeScr, "(none)"},
    };
    for (const TFormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        TSpectrumFile file;
        int fileType;
        ASSERT_TRUE(Load(c.bytes, c.name, file, fileType));
        EXPECT_EQ(fileType, c.fileType);
        EXPECT_EQ(InfoValueOf(file, "Format"), c.format);
        file.ExpandAll(true, true, true, true, fileType);
        // ScreenRow takes the first 6912-byte screen row, so for SLT the display from memory, not
        // the level screen TestScreen(2), must come first.
        EXPECT_EQ(ScreenRow(file), screen);
    }
}

TEST(SnapshotFormats, RegistersFromRecordAndStack) {
    const TBytes memory = StackedMemory(TestScreen());
    const struct {
        const char* name;
        TBytes bytes;
        std::string pc, sp;
    } cases[] = {
        {"a.sna", Sna(memory), "PC:abcd", "ff02"}, {"a.snx", Snx(memory), "PC:abcd", "ff02"},
        {"a.prg", Prg(memory), "PC:abcd", "ff02"}, {"a.zx", Zx(memory), "PC:1234", "0000"},
        {"a.raw", Raw(memory), "PC:1bf4", "5cb2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSpectrumFile file;
        int fileType;
        ASSERT_TRUE(Load(c.bytes, c.name, file, fileType));
        EXPECT_EQ(InfoValueOf(file, "Program counter"), c.pc);
        bool found = false;
        // SP shares an entry with other registers, so any entry that contains SP : followed by the
        // value is accepted.
        for (int i = 0; i < file.InfoCount(); ++i)
            if (file.InfoValue(i).find("SP :" + c.sp) != std::string::npos)
                found = true;
        EXPECT_TRUE(found) << "SP " << c.sp;
    }
}

TEST(SnapshotFormats, FormatSpecificEntries) {
    const TBytes memory = StackedMemory(TestScreen());
    TSpectrumFile sem, sp, slt;
    int fileType;
    ASSERT_TRUE(Load(Sem(memory), "a.sem", sem, fileType));
    EXPECT_EQ(InfoValueOf(sem, "Speed factor"), "2");
    bool poke = false;
    for (int i = 0; i < sem.InfoCount(); ++i)
        poke = poke || sem.InfoName(i) == "POKE 10000 , 5";
    EXPECT_TRUE(poke);
    ASSERT_TRUE(Load(Sp(memory), "a.sp", sp, fileType));
    EXPECT_EQ(InfoValueOf(sp, "FLASHING?"), "Yes");
    EXPECT_EQ(InfoValueOf(sp, "Hardware type"), "48k");
    ASSERT_TRUE(Load(Slt(memory, TestScreen(2)), "a.slt", slt, fileType));
    // The Z80 memory block, the level data, and the loading screen with its border.
    ASSERT_EQ(slt.BlockCount(), 4);
    EXPECT_EQ(slt.BlockField(1, RecordInfo), "Level:2");
    EXPECT_EQ(slt.GetBlockLength(1), 300);
    EXPECT_EQ(*slt.GetBlockData(2), TestScreen(2));
    EXPECT_EQ(slt.BlockField(3, RecordInfo), "Colour:5");
    // The screen and its border colour share one block number.
    EXPECT_EQ(slt.GetBlockNumber(2), slt.GetBlockNumber(3));
}

TEST(SnapshotFormats, Sna128kNeedsExactlyTheRemainingBanks) {
    for (const int paged : {0, 5, 3}) {
        // The first 48K holds banks 5 and 2 and the paged bank. A paged bank of 2 or 5 repeats one
        // of those, leaving six of the eight banks to follow; otherwise five follow.
        const int needed = (paged == 2 || paged == 5) ? 6 : 5;
        for (const int banks : {needed - 1, needed, needed + 1}) {
            SCOPED_TRACE(testing::Message() << "paged " << paged << " banks " << banks);
            TBytes bytes = SnaHeader(0x4000);
            PutBytes(bytes, TBytes(3 * 16384, 0x11));
            // PC 0x1234 low byte first, then the port value, whose low three bits choose the paged
            // bank.
            PutBytes(bytes, TBytes{0x34, 0x12, static_cast<uint8_t>(paged), 0});
            PutBytes(bytes, TBytes(static_cast<size_t>(banks) * 16384, 0x22));
            TSpectrumFile file;
            int fileType;
            // One bank fewer or one more than needed makes the file refused.
            ASSERT_EQ(Load(bytes, "a.sna", file, fileType), banks == needed);
            if (banks != needed)
                continue;
            EXPECT_EQ(InfoValueOf(file, "Hardware type"), "128k");
            EXPECT_EQ(InfoValueOf(file, "Program counter"), "PC:1234");
            int index;
            EXPECT_TRUE(file.FindRamPage(paged, index));
            EXPECT_EQ(file.GetBlockKind(file.BlockCount() - 1), KindStandardData);
        }
    }
}

TEST(SnapshotFormats, Sna128kOffersTheDisplayedScreenFirst) {
    const TBytes normal = TestScreen(6), shadow = TestScreen(200);
    // 0x0F pages bank 7 with bit 3 set, 0x08 sets bit 3 with bank 0 paged, and 0x00 sets neither.
    for (const uint8_t port : {0x0F, 0x08, 0x00}) {
        SCOPED_TRACE(int(port));
        TBytes bytes = SnaHeader(0x8000);
        TBytes bank5(16384, 0);
        std::copy(normal.begin(), normal.end(), bank5.begin());
        TBytes bank7(16384, 0);
        std::copy(shadow.begin(), shadow.end(), bank7.begin());
        const int paged = port & 7;
        PutBytes(bytes, bank5);
        PutBytes(bytes, TBytes(16384, 2));
        // Bank 7's data sits in the third slot only when bank 7 is paged; otherwise it comes among
        // the remaining banks.
        PutBytes(bytes, paged == 7 ? bank7 : TBytes(16384, 0));
        PutBytes(bytes, TBytes{0x34, 0x12, port, 0});
        for (int bank : {0, 1, 3, 4, 6, 7})
            if (bank != paged)
                PutBytes(bytes, bank == 7 ? bank7 : TBytes(16384, static_cast<uint8_t>(bank)));
        TSpectrumFile file;
        int fileType;
        ASSERT_TRUE(Load(bytes, "a.sna", file, fileType));
        file.ExpandAll(true, true, true, true, fileType);
        std::vector<TBytes> screens;
        for (int i = 0; i < file.BlockCount(); ++i)
            if (file.GetBlockKind(i) == KindScreenData)
                screens.push_back(*file.GetBlockData(i));
        // With bit 3 of the port set, bank 7's screen is listed first; otherwise bank 5's screen
        // is.
        EXPECT_EQ(screens, port & 8 ? (std::vector<TBytes>{shadow, normal})
                                    : (std::vector<TBytes>{normal, shadow}));
    }
}

TEST(SnapshotFormats, RefusesFilesThatFailTheirTests) {
    const TBytes memory = StackedMemory(TestScreen());
    TBytes snaSp = WithHeader(SnaHeader(65534), memory);
    TBytes snaSpOk = WithHeader(SnaHeader(65532), memory);
    EXPECT_FALSE(Loads(snaSp, "a.sna"));
    EXPECT_TRUE(Loads(snaSpOk, "a.sna"));
    TBytes zx200 = Zx(memory);
    zx200.resize(zx200.size() + 6);
    TBytes snxShort = Snx(memory);
    snxShort.pop_back();
    snxShort[43] = 0xBF; // copy run of 48FFh bytes
    snxShort[44] = 0xFF;
    TBytes rawLong = Raw(memory);
    rawLong[3] = 0x01; // start 4001h: past 65536
    TBytes spBad = Sp(memory);
    spBad[2] = 0x01;
    TBytes prgSp = Prg(memory);
    PutWordAt(prgSp, 240, 65530);
    TBytes semSig = Sem(memory);
    semSig[1] = 'X';
    TBytes sltNoSig = Slt(memory, TestScreen());
    const TBytes signature = {0, 0, 0, 'S', 'L', 'T'};
    // Overwrites the L of the first match, so the marker is no longer found.
    std::search(sltNoSig.begin(), sltNoSig.end(), signature.begin(), signature.end())[4] = 'X';
    TBytes sltCut = Slt(memory, TestScreen());
    sltCut.pop_back(); // the screen entry's data one byte short
    const struct {
        const char* name;
        TBytes bytes;
    } cases[] = {
        {"a.scr", TBytes(6913, 0)},
        {"a.zx", zx200},
        {"a.snx", snxShort},
        {"a.snx", WithHeader(TBytes(43, 0), {0xF3, 0})},
        {"a.raw", rawLong},
        {"a.sp", spBad},
        {"a.prg", prgSp},
        {"a.sem", semSig},
        {"a.ach", TBytes(256 + 65535, 0)},
        {"a.sit", TBytes(28 + 65535, 0)},
        {"a.snp", TBytes(49152 + 30, 0)},
        {"a.slt", Z80Compress(memory)},
        {"a.slt", sltNoSig},
        {"a.slt", sltCut},
        {"a.sna", TBytes(27 + 2 * 16384, 0)},
    };
    // Each file is refused. A SCR file one byte over, exact-size formats one byte short, a broken
    // signature, and an SNA with only two banks are all among them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSpectrumFile file;
        int fileType;
        EXPECT_FALSE(Load(c.bytes, c.name, file, fileType));
    }
}

TEST(SnxUnpack, RunsAndLimits) {
    const struct {
        TBytes packed;
        bool good;
        TBytes out;
    } cases[] = {
        {{0xF3, 0x00}, true, TBytes(4, 0)},
        {{0xE1, 0x07, 0x08}, true, {0x07, 0x08}},
        {{0x01, 0x00, 0xFF, 0x20}, true, TBytes(256, 0x20)},
        {{0x00, 0x02, 0x00, 0x41, 0x42}, true, {0x41, 0x42}},
        {{0xE3, 0x01}, false, {}},          // copy run without its bytes
        {{0x01, 0x00}, false, {}},          // long run without its decider
        {{0xC0, 0x01, 0xFF, 0}, false, {}}, // beyond 49152 bytes
    };
    for (const auto& c : cases) {
        size_t length;
        // out is sized to the expected output; length must report exactly that many bytes
        // produced.
        TBytes out(c.out.size());
        ASSERT_EQ(SnxUnpack(c.packed, length, out), c.good);
        if (c.good) {
            EXPECT_EQ(length, c.out.size());
            EXPECT_EQ(out, c.out);
        }
    }
}
