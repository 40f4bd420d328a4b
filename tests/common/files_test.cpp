#include "common/file_io.h"
#include "common/korvane.h"
#include "common/zip_reader.h"
#include "file_size_limit.h"
#include "process_memory.h"
#include "scratch_folder.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tessera;
namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { dir = tessera::test::MakeScratchFolder("tessera-files"); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(FilesTest, SafeWriteReplacesAndReadsBack) {
    const std::string target = (dir / "a.scr").string();
    std::string error;
    ASSERT_TRUE(WriteFileSafely(target, std::string("old"), error)) << error;
    ASSERT_TRUE(WriteFileSafely(target, std::string("new bytes"), error)) << error;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(target, bytes, error));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new bytes");
    int64_t size = 0;
    EXPECT_TRUE(FileSizeOf(target, size, false));
    EXPECT_EQ(size, 9);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, FailedWriteKeepsThePreviousFile) {
    const std::string target = (dir / "keep.tes").string();
    std::string error;
    ASSERT_TRUE(WriteFileSafely(target, std::string("precious"), error));
    bool written = true;
    {
        const test::TFileSizeLimit limit(4);
        written = WriteFileSafely(target, std::string(100, 'x'), error);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(target, bytes, error));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "precious");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "the temporary file is removed";
}

TEST_F(FilesTest, WriteIntoMissingFolderGivesTheSystemReason) {
    std::string error;
    EXPECT_FALSE(WriteFileSafely((dir / "no" / "such.scr").string(), std::string("x"), error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(ReadWholeFile((dir / "absent").string(), bytes, error));
    int64_t size = 5;
    EXPECT_FALSE(FileSizeOf((dir / "absent").string(), size, false));
    EXPECT_EQ(size, 0);
}

// Pipes and devices are refused at once with what they are, instead of blocking the reader for
// ever: a pipe that has a writer (this test holds it open) would block the first read, one
// without would block the open.
TEST_F(FilesTest, OnlyRegularFilesAreRead) {
    const fs::path pipe = dir / "pipe.tap", held = dir / "held.zip";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(held.c_str(), 0600), 0);
    const int writer = ::open(held.c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    const struct {
        fs::path name;
        const char* reason;
    } cases[] = {
        {pipe, "named pipe"},
        {held, "named pipe"},
        {"/dev/zero", "device"},
        {dir, "directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(ReadWholeFile(c.name.string(), bytes, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        TZipEntry entry;
        EXPECT_EQ(ZipFindFirst(c.name.string(), entry), -1);
    }
    ::close(writer);
}

// A whole marker written as a literal would sit in this test program too, where the search of
// the program's own file could find it first; the test's marker is made at run time instead.
namespace {
volatile char markerShift = 1;
std::string Unshifted(std::string text) {
    for (char& c : text)
        c = static_cast<char>(c - markerShift);
    return text;
}
} // namespace

TEST_F(FilesTest, VersionMarker) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(FileVersionText(self), BuildVersionText());
    EXPECT_FALSE(BuildVersionText().empty());
    std::ofstream((dir / "plain.bin").string()) << "no version here";
    EXPECT_EQ(FileVersionText((dir / "plain.bin").string()), "");
    EXPECT_EQ(FileVersionText((dir / "absent").string()), "");
    // A bare copy of the search key before the marker, as an optimiser may leave in the
    // program, is passed over.
    std::ofstream((dir / "key-first.bin").string(), std::ios::binary)
        << std::string("\x01TSVER:\x48\x8b", 9) << std::string(1, '\0')
        << Unshifted("\x02UTWFS;2/3/1") << std::string(1, '\0');
    EXPECT_EQ(FileVersionText((dir / "key-first.bin").string()), "1.2.0");
}

// The marker is found wherever it lies in a large program file, across any boundary a piecewise
// search could cut it at, and the search holds only a small part of the file at a time.
TEST_F(FilesTest, VersionMarkerInALargeFile) {
    const std::string marker = Unshifted("\x02UTWFS;4/6/8") + std::string(1, '\0');
    const fs::path name = dir / "large.bin";
    for (size_t boundary : {size_t(1) << 16, size_t(1) << 20, size_t(1) << 22}) {
        for (size_t before : {size_t(1), size_t(5), marker.size() - 1, marker.size() + 3}) {
            std::ofstream(name, std::ios::binary) << std::string(boundary - before, 'x') << marker;
            EXPECT_EQ(FileVersionText(name.string()), "3.5.7") << boundary << " - " << before;
        }
    }
    constexpr int64_t Large = int64_t(48) << 20;
    {
        std::ofstream large(name, std::ios::binary);
        const std::string piece(size_t(1) << 20, '\0');
        for (int64_t written = 0; written < Large; written += int64_t(piece.size()))
            large << piece;
        large << marker;
    }
    const int64_t peakBefore = tessera::test::PeakResidentBytes();
    EXPECT_EQ(FileVersionText(name.string()), "3.5.7");
    EXPECT_LT(tessera::test::PeakResidentBytes() - peakBefore, Large / 4);
}

TEST(ProgramDirTest, KeepsOneTrailingSlash) {
    SetProgramDir("/opt/tessera/tessera");
    EXPECT_EQ(ProgramDir(), "/opt/tessera/");
    SetProgramDir("tessera");
    EXPECT_EQ(ProgramDir(), "");
}
