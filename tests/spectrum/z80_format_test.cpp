// Z80 snapshots built byte by byte in all three layouts, and the refusals.
#include "snapshot_builder.h"
#include "spectrum/file_loader.h"
#include "spectrum/z80_format.h"

#include <gtest/gtest.h>

using namespace tessera;
using namespace tessera::test;

namespace {

// The 30-byte main header with recognisable registers.
TBytes MainHeader(unsigned pc, uint8_t flags) {
    TBytes h(30, 0);
    h[0] = 0x12;             // A
    h[1] = 0x34;             // F
    PutWordAt(h, 2, 0x5678); // BC
    PutWordAt(h, 6, pc);
    PutWordAt(h, 8, 0xFF00); // SP
    h[11] = 0x05;            // R
    h[12] = flags;
    h[29] = 0x01 | 0x40; // IM 1, Kempston
    return h;
}

// A paged file: main header with PC 0, the additional header and the pages.
struct TZ80Builder {
    TBytes bytes;
    TZ80Builder(int additionalLength, int hardware, uint8_t port7ffd = 0) {
        bytes = MainHeader(0, 0x02 << 1); // border 2
        PutU16(bytes, static_cast<unsigned>(additionalLength));
        TBytes extra(static_cast<size_t>(additionalLength), 0);
        PutWordAt(extra, 0, 0x8000); // PC
        extra[2] = static_cast<uint8_t>(hardware);
        extra[3] = port7ffd;
        PutBytes(bytes, extra);
    }
    TZ80Builder& Page(int number, const TBytes& data, bool compressed = true) {
        const TBytes stored = compressed ? Z80Compress(data) : data;
        PutU16(bytes, compressed ? static_cast<unsigned>(stored.size()) : 0xFFFFu);
        PutU8(bytes, static_cast<unsigned>(number));
        PutBytes(bytes, stored);
        return *this;
    }
};

bool Load(const TBytes& bytes, TSpectrumFile& file, const std::string& name = "x.z80") {
    TByteReader reader(bytes);
    int fileType;
    return file.LoadFromStream(reader, name, nullptr, 0x1234, fileType,
                               static_cast<int64_t>(bytes.size()));
}

std::vector<int> Kinds(const TSpectrumFile& file) {
    std::vector<int> kinds;
    for (int i = 0; i < file.BlockCount(); ++i)
        kinds.push_back(file.GetBlockKind(i));
    return kinds;
}

} // namespace

TEST(Z80Compression, RunsEndMarkerAndShortTails) {
    const struct {
        TBytes in;
        bool honour;
        TBytes out;
    } cases[] = {
        {{0xED, 0xED, 0x05, 0xAA}, true, TBytes(5, 0xAA)},
        {{0xED, 0xED, 0x00, 0x11}, true, {}},
        {{0xED, 0x01, 0x02}, true, {0xED, 0x01, 0x02}},
        {{0x01, 0x00, 0xED, 0xED, 0x00, 0x07}, true, {0x01}},
        {{0x01, 0x00, 0xED, 0xED, 0x00, 0x07}, false, {0x01, 0x00}},
        // A run that would begin within the last three bytes is taken byte by byte.
        {{0x09, 0xED, 0xED, 0x03}, true, {0x09, 0xED, 0xED, 0x03}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CountZ80Data(c.in, c.honour), c.out.size());
        TBytes out(c.out.size() + 3, 0x5A);
        ExpandZ80Data(c.in, c.honour, std::span<uint8_t>(out.data(), c.out.size()));
        EXPECT_EQ(TBytes(out.begin(), out.begin() + static_cast<long>(c.out.size())), c.out);
        EXPECT_EQ(out.back(), 0x5A) << "wrote past the target";
    }
}

TEST(Z80Reader, Version145CompressedGivesScreenAfterExpansion) {
    const TBytes screen = TestScreen();
    TBytes bytes = MainHeader(0x1234, 0x20 | (3 << 1));
    PutBytes(bytes, Z80Compress(Memory48k(screen)));
    PutBytes(bytes, TBytes{0x00, 0xED, 0xED, 0x00, 0x99});
    TSpectrumFile file;
    ASSERT_TRUE(Load(bytes, file));
    EXPECT_EQ(InfoValueOf(file, "Version"), "1.45");
    EXPECT_EQ(InfoValueOf(file, "Format"), "Z80");
    EXPECT_EQ(InfoValueOf(file, "Program counter"), "PC:1234");
    EXPECT_EQ(InfoValueOf(file, "Border colour"), "3");
    EXPECT_EQ(InfoValueOf(file, "Joystick type"), "Kempston");
    ASSERT_EQ(file.BlockCount(), 1);
    EXPECT_EQ(file.GetBlockKind(0), KindStandardData);
    EXPECT_EQ(file.GetBlockAddress(0), 16384);
    file.ExpandAll(true, true, true, true, FileTypeZ80);
    EXPECT_EQ(ScreenRow(file), screen);
}

TEST(Z80Reader, Version145UncompressedNeedsExactLength) {
    TBytes bytes = MainHeader(0x1234, 0);
    PutBytes(bytes, Memory48k(TestScreen()));
    TSpectrumFile file;
    ASSERT_TRUE(Load(bytes, file));
    EXPECT_EQ(file.BlockCount(), 1);
    bytes.push_back(0);
    TSpectrumFile longer;
    ASSERT_TRUE(Load(bytes, longer)) << "accepted with entries only";
    EXPECT_EQ(longer.BlockCount(), 0);
    EXPECT_EQ(InfoValueOf(longer, "Version"), "1.45");
}

TEST(Z80Reader, Version201With48kPagesInAnyOrderJoinsThem) {
    const TBytes screen = TestScreen(9);
    const TBytes memory = Memory48k(screen);
    TZ80Builder z80(23, 0);
    z80.Page(5, PageOf(memory, 2)).Page(8, PageOf(memory, 0), false).Page(4, PageOf(memory, 1));
    TSpectrumFile file;
    ASSERT_TRUE(Load(z80.bytes, file));
    EXPECT_EQ(InfoValueOf(file, "Version"), "2.01");
    EXPECT_EQ(InfoValueOf(file, "Program counter"), "PC:8000");
    EXPECT_EQ(InfoValueOf(file, "Hardware mode"), "48k");
    EXPECT_EQ(InfoValueOf(file, "Double int. freq?"), "No");
    ASSERT_EQ(Kinds(file), std::vector<int>{KindStandardData});
    EXPECT_EQ(*file.GetBlockData(0), memory);
    file.ExpandAll(true, true, true, true, FileTypeZ80);
    EXPECT_EQ(ScreenRow(file), screen);
}

TEST(Z80Reader, Version305128kKeepsPagesAndJoinsPagedBank) {
    const TBytes screen = TestScreen(3);
    const TBytes memory = Memory48k(screen);
    TZ80Builder z80(54, 4, 0x13); // 128k, bank 3 at C000h
    for (int bank = 0; bank < 8; ++bank) {
        TBytes page(16384, static_cast<uint8_t>(0x40 + bank));
        if (bank == 5)
            page = PageOf(memory, 0);
        if (bank == 2)
            page = PageOf(memory, 1);
        if (bank == 3)
            page = PageOf(memory, 2);
        z80.Page(bank + 3, page);
    }
    TSpectrumFile file;
    ASSERT_TRUE(Load(z80.bytes, file));
    EXPECT_EQ(InfoValueOf(file, "Version"), "3.05");
    EXPECT_EQ(InfoValueOf(file, "Hardware mode"), "128k");
    EXPECT_EQ(InfoValueOf(file, "OUT 7FFDh value"), "13");
    ASSERT_EQ(file.BlockCount(), 9);
    for (int bank = 0; bank < 8; ++bank)
        EXPECT_EQ(file.GetBlockKind(bank), KindRamPage0 + bank);
    EXPECT_EQ(file.GetBlockAddress(5), 16384);
    EXPECT_EQ(file.GetBlockAddress(2), 32768);
    EXPECT_EQ(file.GetBlockAddress(3), 49152);
    EXPECT_EQ(*file.GetBlockData(8), memory);
    file.ExpandAll(true, true, true, true, FileTypeZ80);
    EXPECT_EQ(ScreenRow(file), screen);
}

TEST(Z80Reader, RefusesBrokenPagedFiles) {
    const TBytes page(16384, 0x11);
    auto valid = [&] { return std::move(TZ80Builder(23, 0).Page(4, page).Page(5, page)); };
    TBytes badLength = TZ80Builder(56, 0).Page(4, page).bytes;
    TBytes badNumber = valid().Page(11, page).bytes;
    TBytes shortPage = valid().Page(8, page).bytes;
    shortPage.pop_back();
    TBytes wrongSize = valid().Page(8, TBytes(16383, 0x22)).bytes;
    TBytes cutHeader = TZ80Builder(54, 0).bytes;
    cutHeader.resize(50);
    for (const TBytes* bytes : {&badLength, &badNumber, &shortPage, &wrongSize, &cutHeader}) {
        TSpectrumFile file;
        EXPECT_FALSE(Load(*bytes, file));
        EXPECT_EQ(file.BlockCount(), 0) << "a failed attempt adds nothing";
        EXPECT_EQ(InfoValueOf(file, "Version"), "(none)");
    }
}

namespace {

// The first and second 6912-byte screen rows after expansion.
std::vector<TBytes> ScreenRows(TSpectrumFile& file) {
    file.ExpandAll(true, true, true, true, FileTypeZ80);
    std::vector<TBytes> screens;
    for (int i = 0; i < file.BlockCount(); ++i)
        if (file.GetBlockKind(i) == KindScreenData && file.GetBlockLength(i) == 6912)
            screens.push_back(*file.GetBlockData(i));
    return screens;
}

// A page whose first 6912 bytes are screen (the rest zero), or filled with value.
TBytes ScreenPage(const TBytes& screen) {
    TBytes page(16384, 0);
    std::copy(screen.begin(), screen.end(), page.begin());
    return page;
}

} // namespace

TEST(Z80Reader, MachinesOfTheLaterLayoutsAndTheirPages) {
    const TBytes screen = TestScreen(4);
    const TBytes memory = Memory48k(screen);
    const struct {
        int additional, hardware;
        bool modified;
        std::string name;
        std::vector<int> pages; // page numbers as stored
    } cases[] = {
        {55, 7, false, "+3", {3, 4, 5, 6, 7, 8, 9, 10}},
        {55, 7, true, "+2A", {3, 4, 5, 6, 7, 8, 9, 10}},
        {55, 13, false, "+2A", {3, 4, 5, 6, 7, 8, 9, 10}},
        {54, 9, false, "Pentagon 128k", {3, 4, 5, 6, 7, 8, 9, 10}},
        {54, 12, false, "+2", {3, 4, 5, 6, 7, 8, 9, 10}},
        {54, 10, false, "Scorpion 256k", {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {54, 14, false, "TC2048", {4, 5, 8}},
        {55, 128, false, "TS2068", {4, 5, 8}},
        {54, 0, true, "16k", {8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TZ80Builder z80(c.additional, c.hardware);
        if (c.modified)
            z80.bytes[37] = 0x80;
        if (c.additional == 55)
            z80.bytes[86] = 0x04;
        // Every machine keeps the memory at 16384 in page 8 (bank 5).
        for (int number : c.pages)
            z80.Page(number,
                     number == 8 ? PageOf(memory, 0) : TBytes(16384, static_cast<uint8_t>(number)));
        TSpectrumFile file;
        ASSERT_TRUE(Load(z80.bytes, file));
        EXPECT_EQ(InfoValueOf(file, "Hardware mode"), c.name);
        if (c.additional == 55)
            EXPECT_EQ(InfoValueOf(file, "OUT 1FFDh value"), "04");
        const std::vector<TBytes> screens = ScreenRows(file);
        ASSERT_FALSE(screens.empty());
        EXPECT_EQ(screens.front(), screen);
    }
}

TEST(Z80Reader, ShadowScreenComesFirstWhenDisplayed) {
    const TBytes normal = TestScreen(6), shadow = TestScreen(200);
    const struct {
        uint8_t port;
        TBytes page7;
        std::vector<TBytes> screens;
    } cases[] = {
        {0x08, ScreenPage(shadow), {shadow, normal}},
        {0x0F, ScreenPage(shadow), {shadow, normal}},
        {0x00, ScreenPage(shadow), {normal, shadow}},
        {0x00, TBytes(16384, 0), {normal}},
        {0x08, TBytes(16384, 0), {TBytes(6912, 0), normal}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "port " << int(c.port));
        TZ80Builder z80(55, 7, c.port);
        for (int bank = 0; bank < 8; ++bank)
            z80.Page(bank + 3, bank == 5   ? PageOf(Memory48k(normal), 0)
                               : bank == 7 ? c.page7
                                           : TBytes(16384, static_cast<uint8_t>(bank)));
        TSpectrumFile file;
        ASSERT_TRUE(Load(z80.bytes, file));
        EXPECT_EQ(ScreenRows(file), c.screens);
    }
}
