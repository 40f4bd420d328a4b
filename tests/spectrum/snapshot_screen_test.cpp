// An edited screen written back into Z80, SZX and SNA snapshots: after unpacking, the new file
// differs from the old one only in the displayed screen, and it opens with that screen first.
#include "common/file_io.h"
#include "external_tool.h"
#include "fixtures.h"
#include "snapshot_builder.h"
#include "spectrum/screen_block.h"
#include "spectrum/snapshot_screen.h"
#include "spectrum/z80_format.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using namespace tessera;
using namespace tessera::test;

namespace {

// One 16K RAM page: the unit in which every Z80 page, SZX RAMP chunk and 128K SNA bank below is
// built and unpacked.
constexpr size_t Page = 16384;

// Bank contents of a 128K machine: bank 5 holds a 48K image's display and system variables,
// every other bank its own filler, and the screen given for bank 7 at its start.
std::vector<TBytes> Banks128k(const TBytes& screen5, const TBytes& screen7) {
    std::vector<TBytes> banks;
    for (int bank = 0; bank < 8; ++bank)
        banks.emplace_back(Page, static_cast<uint8_t>(0x40 + bank));
    // The filler value differs for each bank, so a screen written into the wrong bank changes
    // bytes that the later comparison checks.
    banks[5] = PageOf(Memory48k(screen5), 0);
    std::copy(screen7.begin(), screen7.end(), banks[7].begin());
    return banks;
}

// When paged is false this builds a 30-byte 1.45 header. Otherwise it builds 32 fixed bytes plus
// the extension bytes, with the extension length stored at offset 30. The compressed flag sets bit
// 5 of byte 12, which Unpacked reads back to decide whether a 1.45 body needs expanding.
TBytes Z80Header(bool paged, int additional, int hardware, uint8_t port7ffd, bool compressed) {
    TBytes header(30, 0);
    header[12] = compressed ? 32 : 0;
    PutWordAt(header, 8, 0x8000); // SP
    // A nonzero word at offset 6 keeps the 1.45 layout. Paged files leave it zero and put PC at
    // offset 32, because Unpacked treats a zero word there as the sign of an extended header.
    if (!paged) {
        PutWordAt(header, 6, 0x1234); // PC: a 1.45 file
        return header;
    }
    header.resize(32 + static_cast<size_t>(additional), 0);
    PutWordAt(header, 30, static_cast<unsigned>(additional));
    PutWordAt(header, 32, 0x1234);
    // The hardware byte and the paging port value sit at offsets 34 and 35, inside the extension;
    // the smallest extension used here is 23 bytes, so both always fit.
    header[34] = static_cast<uint8_t>(hardware);
    header[35] = port7ffd;
    return header;
}

// Each page is a length word, a page number and the data. A plain page uses the length 0xFFFF
// followed by 16384 raw bytes, which Unpacked recognises. The page number is the bank plus 3, so
// bank 5 is written as page 8.
void PutZ80Page(TBytes& file, int bank, const TBytes& data, bool compressed) {
    const TBytes packed = compressed ? Z80Compress(data) : data;
    PutU16(file, compressed ? static_cast<unsigned>(packed.size()) : 0xFFFF);
    PutU8(file, static_cast<unsigned>(bank + 3));
    PutBytes(file, packed);
}

TBytes Z80V1(const TBytes& screen, bool compressed) {
    TBytes file = Z80Header(false, 0, 0, 0, compressed);
    const TBytes memory = Memory48k(screen);
    PutBytes(file, compressed ? Z80Compress(memory) : memory);
    if (compressed)
        file.insert(file.end(), {0x00, 0xED, 0xED, 0x00});
    return file;
}

TBytes Z80Paged48k(const TBytes& screen, int additional) {
    TBytes file = Z80Header(true, additional, 0, 0, true);
    const TBytes memory = Memory48k(screen);
    // Banks 1, 5 and 2 become page numbers 4, 8 and 5. Memory page 0, which holds the screen, goes
    // under bank 5. The last page is stored plain, so a single file mixes packed and unpacked
    // pages.
    PutZ80Page(file, 1, PageOf(memory, 1), true);
    PutZ80Page(file, 5, PageOf(memory, 0), true);
    PutZ80Page(file, 2, PageOf(memory, 2), false);
    return file;
}

TBytes Z80Paged128k(const std::vector<TBytes>& banks, int additional, uint8_t port,
                    bool compressed) {
    // The hardware byte is 3 with a 23-byte extension and 4 otherwise. The compressed argument
    // only chooses how the pages are stored; the header's bit 5 is always set.
    TBytes file = Z80Header(true, additional, additional == 23 ? 3 : 4, port, true);
    for (int bank = 0; bank < 8; ++bank)
        PutZ80Page(file, bank, banks[static_cast<size_t>(bank)], compressed);
    return file;
}

TBytes Szx48k(const TBytes& screen, bool compressed) {
    const TBytes memory = Memory48k(screen);
    // Memory pages 0, 1 and 2 become banks 5, 2 and 0, the banks a 48K machine maps from 0x4000
    // upward.
    TSzxBuilder szx(1);
    szx.Chunk("Z80R", TBytes(37, 0));
    szx.Ramp(5, PageOf(memory, 0), compressed).Ramp(2, PageOf(memory, 1), compressed);
    szx.Ramp(0, PageOf(memory, 2), compressed);
    return szx.bytes;
}

TBytes Szx128k(const std::vector<TBytes>& banks, uint8_t port, bool compressed) {
    TSzxBuilder szx(2);
    szx.Chunk("Z80R", TBytes(37, 0)).Spcr(port);
    // Banks are written from 7 down to 0, so they do not appear in number order and the screen
    // bank cannot be located by its position.
    for (int bank = 7; bank >= 0; --bank)
        szx.Ramp(bank, banks[static_cast<size_t>(bank)], compressed);
    return szx.bytes;
}

TBytes SnaHeader() {
    TBytes header(27, 0);
    PutWordAt(header, 23, 0x8000); // SP
    return header;
}

TBytes Sna48k(const TBytes& screen) {
    TBytes file = SnaHeader();
    PutBytes(file, Memory48k(screen));
    return file;
}

TBytes Sna128k(const std::vector<TBytes>& banks, uint8_t port) {
    TBytes file = SnaHeader();
    // Bits 0 to 2 of the port give the bank paged in at 0xC000, which is stored third after banks
    // 5 and 2. Next come PC 0x1234 (low byte first), the port value and a zero byte, then the
    // remaining banks in ascending order. With port 0x0B bank 3 is the paged bank, so bank 7 ends
    // up among the trailing banks.
    const int paged = port & 7;
    for (int bank : {5, 2, paged})
        PutBytes(file, banks[static_cast<size_t>(bank)]);
    file.insert(file.end(), {0x34, 0x12, port, 0});
    for (int bank = 0; bank < 8; ++bank)
        if (bank != paged && bank != 2 && bank != 5)
            PutBytes(file, banks[static_cast<size_t>(bank)]);
    return file;
}

// The file with every packed page unpacked in place (page lengths left out), so two files
// compare byte for byte whatever their packing.
TBytes Unpacked(TSnapshotKind kind, const TBytes& file) {
    TByteReader stream(file);
    TBytes out;
    std::span<const uint8_t> bytes;
    // SNA data is never packed, so the file already compares byte for byte.
    if (kind == TSnapshotKind::Sna)
        return file;
    if (kind == TSnapshotKind::Z80) {
        // A zero PC word marks the extended header. Its length word at offset 30 is added to the
        // 32 fixed bytes; for example, 54 gives 86 header bytes, which are copied unchanged.
        const bool paged = file[6] == 0 && file[7] == 0;
        const size_t header = paged ? 32 + (file[30] | file[31] << 8) : 30;
        stream.Bytes(header, bytes);
        PutBytes(out, bytes);
        if (!paged) {
            TBytes memory(3 * Page);
            // A 1.45 body is expanded only when bit 5 of byte 12 marks it as packed; a plain body
            // is copied as it stands.
            ExpandZ80Data(stream.Rest(), (file[12] & 32) != 0, memory);
            PutBytes(out,
                     (file[12] & 32) ? memory : TBytes(stream.Rest().begin(), stream.Rest().end()));
            return out;
        }
        uint16_t length;
        uint8_t number;
        // Each page's length word is dropped and only its number and the 16384 expanded bytes are
        // kept, so a page re-packed to a different length still compares equal. A length of 0xFFFF
        // means the page is stored raw.
        while (stream.U16(length) && stream.U8(number)) {
            TBytes page(Page);
            stream.Bytes(length == 0xFFFF ? Page : length, bytes);
            if (length == 0xFFFF)
                page.assign(bytes.begin(), bytes.end());
            else
                ExpandZ80Data(bytes, false, page);
            PutU8(out, number);
            PutBytes(out, page);
        }
        return out;
    }
    // The 8-byte file header is copied unchanged. After it, each chunk keeps its id and body but
    // loses its 32-bit length, since a re-packed RAMP changes that length.
    stream.Bytes(8, bytes);
    PutBytes(out, bytes);
    std::span<const uint8_t> id, body;
    uint32_t length;
    while (stream.Bytes(4, id) && stream.U32(length) && stream.Bytes(length, body)) {
        PutBytes(out, id);
        // Bit 0 of a RAMP's first byte marks zlib data behind a 3-byte chunk header. That header
        // is kept and the page is inflated to 16384 bytes, so pages are compared by content and
        // not by their packed form.
        if (std::string(id.begin(), id.end()) == "RAMP" && (body[0] & 1)) {
            TBytes page(Page);
            uLongf size = Page;
            EXPECT_EQ(uncompress(page.data(), &size, body.data() + 3, body.size() - 3), Z_OK);
            PutBytes(out, body.subspan(0, 3));
            PutBytes(out, page);
        } else {
            PutBytes(out, body);
        }
    }
    return out;
}

// The emulator library's dump of a snapshot file, less the line with its name.
std::vector<std::string> DumpLines(const std::string& folder, const TBytes& bytes,
                                   const std::string& extension) {
    const std::string file = folder + "/dump." + extension;
    std::string error;
    // Every call writes to the same dump file name, overwriting the previous one; stderr is merged
    // into the captured text, so tool errors also show up as lines.
    EXPECT_TRUE(WriteFileSafely(file, bytes, error)) << error;
    std::vector<std::string> lines;
    std::string text = Output("snapdump '" + file + "' 2>&1");
    // Lines are split at newlines, and a last line without a newline is still taken. A trailing
    // newline ends the loop, because at then equals the text size, so no empty final line is
    // added.
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        if (text.compare(at, 9, "filename:") != 0)
            lines.push_back(text.substr(at, end - at));
    }
    return lines;
}

struct TCase {
    const char* name;
    TSnapshotKind kind;
    TBytes file;
};

} // namespace

TEST(SnapshotScreen, OnlyTheDisplayedScreenChangesInEveryFormatAndPacking) {
    const TBytes shown = TestScreen(1), other = TestScreen(2);
    // Runs of ED and a lone ED before a run try the packing's corner cases.
    TBytes edited = TestScreen(9);
    const TBytes tricky = {0xED, 0, 0, 0, 0, 0, 0, 0xED, 0xED, 0xED, 0xED, 0x11, 0xED};
    std::copy(tricky.begin(), tricky.end(), edited.begin());
    // A run of 600 ED bytes is longer than one packed run can count, so the packer has to split it
    // into several runs.
    std::fill(edited.begin() + 100, edited.begin() + 700, 0xED);
    // page5Shown holds shown in bank 5 and other in bank 7, and page7Shown holds the reverse. Bit
    // 3 of the port value is set in exactly the cases whose names say page 7, which makes bank 7
    // the displayed one.
    const std::vector<TBytes> page5Shown = Banks128k(shown, other);
    const std::vector<TBytes> page7Shown = Banks128k(other, shown);
    const std::vector<TCase> cases = {
        {"z80 1.45 packed", TSnapshotKind::Z80, Z80V1(shown, true)},
        {"z80 1.45 plain", TSnapshotKind::Z80, Z80V1(shown, false)},
        {"z80 2.01 48K", TSnapshotKind::Z80, Z80Paged48k(shown, 23)},
        {"z80 3.05 48K", TSnapshotKind::Z80, Z80Paged48k(shown, 54)},
        {"z80 2.01 128K page 5", TSnapshotKind::Z80, Z80Paged128k(page5Shown, 23, 0x10, true)},
        {"z80 3.05 128K page 7", TSnapshotKind::Z80, Z80Paged128k(page7Shown, 54, 0x18, true)},
        {"z80 3.05 128K page 7 plain", TSnapshotKind::Z80,
         Z80Paged128k(page7Shown, 55, 0x1B, false)},
        {"szx 48K packed", TSnapshotKind::Szx, Szx48k(shown, true)},
        {"szx 48K plain", TSnapshotKind::Szx, Szx48k(shown, false)},
        {"szx 128K page 7 packed", TSnapshotKind::Szx, Szx128k(page7Shown, 0x18, true)},
        {"szx 128K page 5 plain", TSnapshotKind::Szx, Szx128k(page5Shown, 0x10, false)},
        {"sna 48K", TSnapshotKind::Sna, Sna48k(shown)},
        {"sna 128K page 5", TSnapshotKind::Sna, Sna128k(page5Shown, 0x01)},
        {"sna 128K page 7 paged in", TSnapshotKind::Sna, Sna128k(page7Shown, 0x0F)},
        {"sna 128K page 7 elsewhere", TSnapshotKind::Sna, Sna128k(page7Shown, 0x0B)},
    };
    // With the emulator library's snapdump installed, it checks the files too.
    std::string dumpFolder;
    // Without snapdump, dumpFolder stays empty, and that empty string is what skips both the
    // cross-check and the cleanup. mkdtemp replaces the XXXXXX inside the string's own buffer.
    if (ToolInstalled("snapdump")) {
        dumpFolder = (std::filesystem::temp_directory_path() / "tessera-snap-XXXXXX").string();
        ASSERT_NE(::mkdtemp(dumpFolder.data()), nullptr);
    }
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TBytes written;
        std::string reason;
        ASSERT_TRUE(PutScreenIntoSnapshot(c.kind, c.file, edited, written, reason)) << reason;
        TBytes expected = Unpacked(c.kind, c.file);
        // The two test screens differ, and bank filler never matches them, so the first match of
        // shown in the unpacked original is the displayed copy. Overwriting it there gives exactly
        // what the written file must unpack to.
        const auto at = std::search(expected.begin(), expected.end(), shown.begin(), shown.end());
        ASSERT_NE(at, expected.end());
        std::copy(edited.begin(), edited.end(), at);
        EXPECT_EQ(Unpacked(c.kind, written), expected);

        TSpectrumFile file;
        TByteReader reader(written);
        int fileType;
        const std::string name = std::string("x.") + (c.kind == TSnapshotKind::Z80   ? "z80"
                                                      : c.kind == TSnapshotKind::Szx ? "szx"
                                                                                     : "sna");
        // The written file must also load and expand through the ordinary reader, and the block
        // bytes read with index -1 must equal the edited screen.
        ASSERT_TRUE(file.LoadFromStream(reader, name, nullptr, 0, fileType,
                                        static_cast<int64_t>(written.size())));
        file.ExpandAll(true, true, true, true, fileType);
        std::vector<uint8_t> first;
        ASSERT_TRUE(GetBlockBytes(file, -1, first, reason)) << reason;
        EXPECT_EQ(first, edited) << "the machine shows the new screen";

        // The emulator library sees the same machine with one RAM page changed.
        if (!dumpFolder.empty()) {
            const std::string extension = name.substr(2);
            const auto before = DumpLines(dumpFolder, c.file, extension);
            const auto after = DumpLines(dumpFolder, written, extension);
            // Both dumps must have the same number of lines and exactly one line may differ. That
            // line must start with the RAM page holding the displayed screen; rfind at position 0
            // tests for that prefix.
            ASSERT_EQ(before.size(), after.size());
            std::vector<std::string> changed;
            for (size_t i = 0; i < before.size(); ++i)
                if (before[i] != after[i])
                    changed.push_back(after[i]);
            ASSERT_EQ(changed.size(), 1u) << ::testing::PrintToString(changed);
            const bool page7 = std::string(c.name).find("page 7") != std::string::npos;
            EXPECT_EQ(changed[0].rfind(page7 ? "ram_page_7 " : "ram_page_5 ", 0), 0u) << changed[0];
        }
    }
    if (!dumpFolder.empty())
        std::filesystem::remove_all(dumpFolder);
}

TEST(SnapshotScreen, FilesWithoutTheScreenMemoryAreRefused) {
    const TBytes screen = TestScreen(3);
    // This is a paged 48K header with a single page, bank 1 (page 4), so no page holds the screen.
    TBytes z80NoPage5 = Z80Header(true, 23, 0, 0, true);
    PutZ80Page(z80NoPage5, 1, TBytes(Page, 1), true);
    // Dropping the last byte leaves the final page, which is bank 2 stored plain, one byte short
    // of 16384.
    TBytes cutShort = Z80Paged48k(screen, 23);
    cutShort.pop_back();
    TSzxBuilder szxNoPage5(1);
    szxNoPage5.Ramp(2, TBytes(Page, 1));
    // 29 bytes is one short of the 30-byte Z80 header, 8 zero bytes lack the SZX signature, and
    // 49180 bytes is one more than a 27-byte SNA header plus 48K.
    const std::vector<TCase> cases = {
        {"z80 too short", TSnapshotKind::Z80, TBytes(29, 0)},
        {"z80 without page 5", TSnapshotKind::Z80, z80NoPage5},
        {"z80 page cut short", TSnapshotKind::Z80, cutShort},
        {"szx without page 5", TSnapshotKind::Szx, szxNoPage5.bytes},
        {"szx not a snapshot", TSnapshotKind::Szx, TBytes(8, 0)},
        {"sna of another size", TSnapshotKind::Sna, TBytes(49180, 0)},
    };
    for (const TCase& c : cases) {
        TBytes written;
        std::string reason;
        EXPECT_FALSE(PutScreenIntoSnapshot(c.kind, c.file, screen, written, reason)) << c.name;
        EXPECT_FALSE(reason.empty()) << c.name;
    }
    TBytes written;
    std::string reason;
    // A 6911-byte screen, one byte short of 6912, is refused even for a valid 48K SNA.
    EXPECT_FALSE(
        PutScreenIntoSnapshot(TSnapshotKind::Sna, Sna48k(screen), TBytes(6911), written, reason));
}

// Every snapshot made by other tools that offers a screen takes a new one and shows it first;
// the rest of what it offers stays.
TEST(SnapshotScreen, FixtureSnapshotsTakeTheScreenAndShowIt) {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"libspectrum", "libspectrum/szx-chunks"}) {
        const auto path = SharedFixture(folder);
        TESSERA_SKIP_WITHOUT(path);
        for (const auto& entry : std::filesystem::directory_iterator(path))
            if (entry.is_regular_file() && SnapshotKindOf(entry.path().string()))
                files.push_back(entry.path());
    }
    // Sorting gives the traces a fixed order. The size check stops a nearly empty fixture folder
    // from passing the count check trivially.
    std::sort(files.begin(), files.end());
    ASSERT_GT(files.size(), 30u);
    const TBytes edited = TestScreen(7);
    int written = 0;
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        TSpectrumFile original;
        int fileType;
        std::vector<uint8_t> bytes, screen;
        std::string reason;
        // Files that fail to load or give no block are skipped rather than failed, so only
        // snapshots that offer a screen reach the writer.
        if (!LoadAndExpand(path.string(), original, fileType, reason) ||
            !GetBlockBytes(original, -1, screen, reason))
            continue;
        ASSERT_TRUE(ReadWholeFile(path.string(), bytes, reason)) << reason;
        TBytes out;
        ASSERT_TRUE(
            PutScreenIntoSnapshot(*SnapshotKindOf(path.string()), bytes, edited, out, reason))
            << reason;
        TSpectrumFile again;
        TByteReader reader(out);
        ASSERT_TRUE(again.LoadFromStream(reader, path.filename().string(), nullptr, 0, fileType,
                                         static_cast<int64_t>(out.size())));
        again.ExpandAll(true, true, true, true, fileType);
        ASSERT_TRUE(GetBlockBytes(again, -1, screen, reason)) << reason;
        EXPECT_EQ(screen, edited);
        // An equal block count shows that writing the screen removed nothing else the snapshot
        // offered.
        EXPECT_EQ(again.BlockCount(), original.BlockCount());
        ++written;
    }
    // empty.z80, plus3.z80 (a 128K machine), empty.szx and random.szx hold a screen.
    EXPECT_EQ(written, 4);
}
