// SZX snapshots assembled chunk by chunk, with zlib-compressed pages, and the refusals.
#include "snapshot_builder.h"
#include "spectrum/file_loader.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace tessera;
using namespace tessera::test;

namespace {

bool Load(const TBytes& bytes, TSpectrumFile& file) {
    TByteReader reader(bytes);
    int fileType;
    return file.LoadFromStream(reader, "x.szx", nullptr, 0, fileType,
                               static_cast<int64_t>(bytes.size()));
}

TBytes Filled(uint8_t value) {
    return TBytes(16384, value);
}

} // namespace

TEST(SzxReader, Snapshot48kJoinsPagesAndExpandsToTheScreen) {
    const TBytes screen = TestScreen(5);
    const TBytes memory = Memory48k(screen);
    TBytes z80r(37, 0);
    PutWordAt(z80r, 0, 0x1234); // AF: A 12, F 34
    PutWordAt(z80r, 22, 0xBEEF);
    TSzxBuilder szx(1);
    szx.Chunk("Z80R", z80r).Ramp(0, PageOf(memory, 2)).Ramp(5, PageOf(memory, 0));
    szx.Ramp(2, PageOf(memory, 1), false);
    TSpectrumFile file;
    ASSERT_TRUE(Load(szx.bytes, file));
    EXPECT_EQ(InfoValueOf(file, "Hardware type"), "48k");
    EXPECT_EQ(InfoValueOf(file, "Version"), "1.5");
    EXPECT_EQ(InfoValueOf(file, "Program counter"), "PC:beef");
    ASSERT_EQ(file.BlockCount(), 1);
    EXPECT_EQ(file.GetBlockAddress(0), 16384);
    EXPECT_EQ(*file.GetBlockData(0), memory);
    file.ExpandAll(true, true, true, true, FileTypeSzx);
    EXPECT_EQ(ScreenRow(file), screen);
}

TEST(SzxReader, Snapshot128kJoinsThePagedBankOnlyWithSpcr) {
    for (const bool withSpcr : {true, false}) {
        TSzxBuilder szx(2);
        if (withSpcr)
            szx.Spcr(0x13);
        for (int page = 0; page < 8; ++page)
            szx.Ramp(page, Filled(static_cast<uint8_t>(page)));
        TSpectrumFile file;
        ASSERT_TRUE(Load(szx.bytes, file));
        ASSERT_EQ(file.BlockCount(), withSpcr ? 9 : 8);
        for (int page = 0; page < 8; ++page)
            EXPECT_EQ(file.GetBlockKind(page), KindRamPage0 + page);
        if (withSpcr) {
            const TBytes& joined = *file.GetBlockData(8);
            EXPECT_EQ(joined[0], 5);
            EXPECT_EQ(joined[16384], 2);
            EXPECT_EQ(joined[32768], 3);
            EXPECT_EQ(InfoValueOf(file, "OUT 7FFDh value"), "13");
        }
    }
}

TEST(SzxReader, ChunksBecomeEntriesAndRows) {
    TBytes longKeyb = {1, 0, 0, 0, 3, 0xAA, 0xBB, 0xCC}; // three bytes of a later revision
    TBytes tape(28, 0);
    PutWordAt(tape, 0, 7);
    PutWordAt(tape, 2, 1); // embedded, not compressed
    tape[8] = 3;           // compressed size = the rest
    std::copy_n("tzx  ", 5, tape.begin() + 12);
    PutBytes(tape, TBytes{1, 2, 3});
    TBytes creator(36, 0);
    std::copy_n("Maker", 5, creator.begin());
    creator[32] = 2;
    creator[34] = 7;
    TSzxBuilder szx(1);
    szx.Chunk("XYZW", TBytes{1, 2, 3}).Chunk("KEYB", longKeyb).Chunk("TAPE", tape);
    szx.Chunk("CRTR", creator).Chunk("USPE", TBytes{1}).Chunk("DRUM", TBytes{9});
    TSpectrumFile file;
    ASSERT_TRUE(Load(szx.bytes, file));
    EXPECT_EQ(InfoValueOf(file, "Unknown block"), "XYZW");
    EXPECT_EQ(InfoValueOf(file, "Keyboard"), "Issue 2?:Yes;  Joystick Emulation:Sinclair 1");
    EXPECT_EQ(InfoValueOf(file, "Microspeech"), "Paged?:Yes");
    EXPECT_EQ(InfoValueOf(file, "SpecDrum"), "Volume:9");
    ASSERT_EQ(file.BlockCount(), 2);
    EXPECT_EQ(file.GetBlockKind(0), 69);
    EXPECT_EQ(file.BlockField(0, RecordInfo), "Ext:\"tzx\";  Current block:7");
    EXPECT_EQ(*file.GetBlockData(0), (TBytes{1, 2, 3}));
    EXPECT_EQ(file.BlockField(1, RecordInfo), "Name:\"Maker\";  Version:2.7");
}

TEST(SzxReader, KeyboardOfVersion10HasNoJoystickByte) {
    TSzxBuilder szx(1, 1, 0);
    szx.Chunk("KEYB", TBytes{0, 0, 0, 0});
    TSpectrumFile file;
    ASSERT_TRUE(Load(szx.bytes, file));
    EXPECT_EQ(InfoValueOf(file, "Keyboard"), "Issue 2?:No;  Joystick Emulation:Default");
}

TEST(SzxReader, RefusesBadFiles) {
    TBytes badSignature = TSzxBuilder(1).bytes;
    badSignature[0] = 'Y';
    TBytes pastEnd = TSzxBuilder(1).Chunk("DRUM", TBytes{9}).bytes;
    pastEnd[12] = 2; // length 2, one byte present
    const TBytes cases[] = {
        TBytes{'Z', 'X', 'S', 'T', 1},
        badSignature,
        TSzxBuilder(17).bytes, // beyond the machines the format defines
        pastEnd,
        TSzxBuilder(1).Ramp(5, TBytes(16383, 1)).bytes,
        TSzxBuilder(1).Ramp(5, TBytes(16385, 1)).bytes,
        TSzxBuilder(1).Ramp(5, TBytes(16383, 1), false).bytes,
        TSzxBuilder(14).Ramp(64, Filled(1)).bytes, // beyond the largest machine's pages
        TSzxBuilder(1).Chunk("RAMP", TBytes{1, 0, 5, 0x78, 0x9C, 0xFF, 0xFF}).bytes,
        TSzxBuilder(1).Chunk("AMXM", TBytes{3, 0, 0, 0, 0, 0, 0}).bytes,
        TSzxBuilder(1).Chunk("JOY", TBytes{0, 0, 0, 0, 9, 0}).bytes,
        TSzxBuilder(1).Chunk("USPE", TBytes{2}).bytes,
        TSzxBuilder(1).Chunk("MFCE", TBytes{2, 0}).bytes,
        TSzxBuilder(1).Chunk("Z80R", TBytes(36, 0)).bytes,
        // A ROM that claims far more than its compressed bytes can hold.
        TSzxBuilder(1).Chunk("ROM", TBytes{1, 0, 0, 0, 0, 0x40, 0x78, 0x9C, 0x03, 0}).bytes,
    };
    for (const TBytes& bytes : cases) {
        TSpectrumFile file;
        EXPECT_FALSE(Load(bytes, file)) << bytes.size();
    }
}

TEST(SzxReader, ChunksCannotAddUpToMoreThanASnapshotHolds) {
    // Each compressed page takes a few dozen bytes; together they would expand a thousandfold.
    TSzxBuilder many(1);
    const TBytes page = Filled(0);
    TBytes body = {1, 0, 0};
    PutBytes(body, Deflate(page));
    for (int i = 0; i < 5000; ++i)
        many.Chunk("RAMP", body);
    TSpectrumFile file;
    EXPECT_FALSE(Load(many.bytes, file)) << "5000 pages of 16 KiB";
    EXPECT_LT(many.bytes.size(), size_t(1) << 20);

    TSzxBuilder real(2);
    for (int i = 0; i < 8; ++i)
        real.Ramp(i, page);
    TSpectrumFile loaded;
    EXPECT_TRUE(Load(real.Spcr(0).bytes, loaded)) << "a 128K machine's eight pages";
}

TEST(SzxReader, EveryMachineOfTheFormatOpensWithItsName) {
    const char* const names[] = {"16k",
                                 "48k",
                                 "128k",
                                 "+2",
                                 "+2A",
                                 "+3",
                                 "+3E",
                                 "Pentagon 128k",
                                 "TC2048",
                                 "TC2068",
                                 "Scorpion ZS-256",
                                 "ZX Spectrum SE",
                                 "TS2068",
                                 "Pentagon 512k",
                                 "Pentagon 1024k",
                                 "48k NTSC",
                                 "128Ke"};
    const TBytes screen = TestScreen(8);
    const TBytes memory = Memory48k(screen);
    for (int machine = 0; machine < 17; ++machine) {
        SCOPED_TRACE(names[machine]);
        TSzxBuilder szx(machine);
        szx.Spcr(0x10).Ramp(5, PageOf(memory, 0));
        if (machine != 0)
            szx.Ramp(2, PageOf(memory, 1)).Ramp(0, PageOf(memory, 2));
        for (int page : {1, 3, 4, 6, 7, 40})
            if (machine >= 2 && (page < 8 || machine == 14))
                szx.Ramp(page, Filled(static_cast<uint8_t>(page)));
        TSpectrumFile file;
        ASSERT_TRUE(Load(szx.bytes, file));
        EXPECT_EQ(InfoValueOf(file, "Hardware type"), names[machine]);
        file.ExpandAll(true, true, true, true, FileTypeSzx);
        EXPECT_EQ(ScreenRow(file), screen);
    }
}

TEST(SzxReader, ShadowScreenComesFirstWhenDisplayed) {
    const TBytes normal = TestScreen(6), shadow = TestScreen(200);
    for (const uint8_t port : {0x08, 0x00}) {
        SCOPED_TRACE(int(port));
        TSzxBuilder szx(2);
        szx.Spcr(port);
        for (int page = 0; page < 8; ++page) {
            TBytes data = Filled(static_cast<uint8_t>(page));
            if (page == 5 || page == 7)
                std::copy_n((page == 5 ? normal : shadow).begin(), 6912, data.begin());
            szx.Ramp(page, data);
        }
        TSpectrumFile file;
        ASSERT_TRUE(Load(szx.bytes, file));
        file.ExpandAll(true, true, true, true, FileTypeSzx);
        std::vector<TBytes> screens;
        for (int i = 0; i < file.BlockCount(); ++i)
            if (file.GetBlockKind(i) == KindScreenData)
                screens.push_back(*file.GetBlockData(i));
        EXPECT_EQ(screens, port ? (std::vector<TBytes>{shadow, normal})
                                : (std::vector<TBytes>{normal, shadow}));
    }
}
