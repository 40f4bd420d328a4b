// The snapshots and cartridges made by other people's tools: each opens with what it holds, or
// is refused with a reason and leaves the file empty.
#include "fixtures.h"
#include "snapshot_builder.h"
#include "spectrum/file_loader.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tessera;
using namespace tessera::test;

namespace {

// Loads and expands; false with an empty file and a reason when refused.
bool Open(const std::filesystem::path& path, TSpectrumFile& file) {
    int fileType;
    std::string reason;
    if (!LoadSpectrumFile(path.string(), file, fileType, reason)) {
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(file.BlockCount(), 0);
        EXPECT_EQ(file.InfoCount(), 0);
        return false;
    }
    file.ExpandAll(true, true, true, true, fileType);
    return true;
}

int FindKind(const TSpectrumFile& file, int kind) {
    for (int i = 0; i < file.BlockCount(); ++i)
        if (file.GetBlockKind(i) == kind)
            return i;
    return -1;
}

bool HasScreen(const TSpectrumFile& file) {
    const int i = FindKind(file, KindScreenData);
    return i >= 0 && file.GetBlockLength(i) == 6912;
}

} // namespace

TEST(SnapshotFixtures, OpenWithTheirContentOrAreRefused) {
    TESSERA_SKIP_WITHOUT(SharedFixture("libspectrum"));
    const struct {
        const char* file;
        bool opens;
        std::function<void(const TSpectrumFile&)> check;
    } cases[] = {
        // Their system variables are all zero: the display memory is cut out all the same.
        {"empty.z80", true, [](const TSpectrumFile& f) { EXPECT_TRUE(HasScreen(f)); }},
        {"plus3.z80", true,
         [](const TSpectrumFile& f) {
             EXPECT_EQ(InfoValueOf(f, "Hardware mode"), "+3");
             EXPECT_TRUE(HasScreen(f));
         }},
        // The stack pointer must lie inside RAM for PC to be taken from the stack.
        {"sp-2000.sna", false, nullptr},
        {"sp-ffff.sna", false, nullptr},
        {"empty.szx", true,
         [](const TSpectrumFile& f) {
             EXPECT_TRUE(HasScreen(f));
             EXPECT_EQ(InfoValueOf(f, "Hardware type"), "48k");
         }},
        {"random.szx", true,
         [](const TSpectrumFile& f) {
             EXPECT_TRUE(HasScreen(f));
             EXPECT_EQ(InfoValueOf(f, "ZX Printer Emulation?"), "Yes");
         }},
        {"invalid.szx", false, nullptr},
        {"szx-chunks/RAMP.szx", true,
         [](const TSpectrumFile& f) { EXPECT_GE(FindKind(f, KindRamPage0), 0); }},
        {"szx-chunks/RAMP-uncompressed.szx", true,
         [](const TSpectrumFile& f) { EXPECT_GE(FindKind(f, KindRamPage0), 0); }},
        {"szx-chunks/IF2R.szx", true,
         [](const TSpectrumFile& f) {
             const int i = FindKind(f, 71);
             ASSERT_GE(i, 0);
             EXPECT_EQ(f.GetBlockLength(i), 16384);
         }},
        {"szx-chunks/MFCE.szx", true,
         [](const TSpectrumFile& f) { EXPECT_GE(FindKind(f, 68), 0); }},
        {"szx-chunks/SPCR.szx", true,
         [](const TSpectrumFile& f) { EXPECT_EQ(InfoValueOf(f, "OUT 7FFDh value"), "6f"); }},
        {"szx-chunks/Z80R.szx", true,
         [](const TSpectrumFile& f) { EXPECT_EQ(InfoValueOf(f, "Program counter"), "PC:c81e"); }},
        {"szx-chunks/SCLD.szx", true,
         [](const TSpectrumFile& f) { EXPECT_EQ(InfoValueOf(f, "Hardware type"), "TC2048"); }},
        // Cut-down cartridge images are not read: only the full 137923 bytes are.
        {"writeprotected.mdr", false, nullptr},
        {"invalid-warajevo-blockoffset.tap", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto path = SharedFixture(std::string("libspectrum/") + c.file);
        if (!std::filesystem::exists(path))
            continue;
        TSpectrumFile file;
        ASSERT_EQ(Open(path, file), c.opens);
        if (c.check)
            c.check(file);
    }
}

TEST(SnapshotFixtures, EveryChunkFileOpensOrIsRefusedCleanly) {
    const auto folder = SharedFixture("libspectrum/szx-chunks");
    TESSERA_SKIP_WITHOUT(folder);
    int opened = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        TSpectrumFile file;
        if (Open(entry.path(), file)) {
            ++opened;
            EXPECT_EQ(InfoValueOf(file, "File type"), "Spectaculator file");
        }
    }
    EXPECT_GT(opened, 0);
}
