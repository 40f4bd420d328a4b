// Files made to exhaust memory or time: rows of a few bytes each by the hundred thousand, files
// larger than any real tape or snapshot, and pipes. Each is refused early, saying why.
#include "scratch_folder.h"
#include "snapshot_builder.h"
#include "spectrum/file_loader.h"
#include "spectrum/snapshot_screen.h"
#include "tape_builder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tessera;
using namespace tessera::test;
namespace fs = std::filesystem;

namespace {

TBytes Repeated(TBytes bytes, const TBytes& unit, size_t count) {
    bytes.reserve(bytes.size() + unit.size() * count);
    for (size_t i = 0; i < count; ++i)
        PutBytes(bytes, unit);
    return bytes;
}

bool Load(const TBytes& bytes, const std::string& name, std::string& reason) {
    TByteReader reader(bytes);
    TSpectrumFile file;
    int fileType = 0;
    return file.LoadFromStream(reader, name, nullptr, 0, fileType,
                               static_cast<int64_t>(bytes.size()), &reason);
}

} // namespace

// Just below the limit a file loads; one unit more and it is refused as too large a list.
TEST(FileLimits, FilesOfTinyRowsAreRefusedPastTheRowLimit) {
    struct TCase {
        const char* name;
        const char* fileName;
        TBytes start;
        TBytes unit;
        size_t rowsPerUnit;
    };
    const TCase cases[] = {
        {"TZX group ends", "a.tzx", TzxHeader(), {0x22}, 1},
        {"TZX pulse sequences", "a.tzx", TzxHeader(), {0x13, 3, 1, 0, 2, 0, 3, 0}, 3},
        {"TAP empty blocks", "a.tap", {}, {0, 0}, 1},
        {"SZX unknown chunks", "a.szx", TSzxBuilder(1).bytes, {'X', 'Y', 'Z', '!', 0, 0, 0, 0}, 1},
        {"poke trainers", "a.pok", {}, {'N', 'x', 13}, 1},
    };
    // Room for the information entries each reader adds about the file.
    constexpr size_t Headroom = 64;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        const size_t under = (MaxFileRows - Headroom) / c.rowsPerUnit;
        EXPECT_TRUE(Load(Repeated(c.start, c.unit, under), c.fileName, reason)) << reason;
        const size_t over = MaxFileRows / c.rowsPerUnit + 1;
        EXPECT_FALSE(Load(Repeated(c.start, c.unit, over), c.fileName, reason));
        EXPECT_NE(reason.find("more blocks than any"), std::string::npos) << reason;
    }
}

// Sizes are taken from the file system before anything is read (the files are sparse): past
// its kind's limit a file is refused with the limit, at the limit it is read and judged.
TEST(FileLimits, FilesLargerThanTheirKindAreNotRead) {
    const fs::path dir = MakeScratchFolder("tessera-limits");
    constexpr uint64_t MiB = 1 << 20;
    const struct {
        const char* name;
        uint64_t limit;
        const char* said;
    } cases[] = {
        {"a.tzx", 32 * MiB, "TZX tape file (over 32 MiB)"},
        {"a.tap", 16 * MiB, "TAP tape file (over 16 MiB)"},
        {"a.z80", 8 * MiB, "Z80 snapshot file (over 8 MiB)"},
        {"a.szx", 8 * MiB, "SZX snapshot file (over 8 MiB)"},
        {"a.mdr", 1 * MiB, "Microdrive cartridge file (over 1 MiB)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / c.name;
        std::ofstream{file};
        TSpectrumFile loaded;
        int fileType = 0;
        std::string reason;
        fs::resize_file(file, c.limit + 1);
        EXPECT_FALSE(LoadSpectrumFile(file.string(), loaded, fileType, reason));
        EXPECT_NE(reason.find(std::string("larger than any ") + c.said), std::string::npos)
            << reason;
        fs::resize_file(file, c.limit);
        LoadSpectrumFile(file.string(), loaded, fileType, reason);
        EXPECT_EQ(reason.find("larger than"), std::string::npos) << reason;
    }
    // Writing a screen back into a snapshot reads it whole first: the same limit holds.
    fs::resize_file(dir / "a.z80", 8 * MiB + 1);
    std::string written;
    EXPECT_FALSE(SaveScreenIntoSnapshot((dir / "a.z80").string(), TBytes(6912), written));
    EXPECT_NE(written.find("too large"), std::string::npos) << written;
    ASSERT_EQ(::mkfifo((dir / "pipe.tzx").c_str(), 0600), 0);
    TSpectrumFile loaded;
    int fileType = 0;
    std::string reason;
    EXPECT_FALSE(LoadSpectrumFile((dir / "pipe.tzx").string(), loaded, fileType, reason));
    EXPECT_NE(reason.find("named pipe"), std::string::npos) << reason;
    fs::remove_all(dir);
}
