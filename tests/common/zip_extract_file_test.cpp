#include "common/zip_extract_file.h"
#include "zip_test_support.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace tessera;
using namespace tessera::test;
namespace fs = std::filesystem;

TEST(ZipRelativePath, RefusesNamesThatLeaveTheFolder) {
    struct TCase {
        const char* name;
        bool safe;
        const char* relative;
    };
    const TCase cases[] = {
        {"a.txt", true, "a.txt"},
        {"sub\\b.txt", true, "sub/b.txt"},
        {"sub\\.\\c.txt", true, "sub/c.txt"},
        {"folder\\", true, "folder"},
        {"..\\evil.txt", false, ""},
        {"sub\\..\\..\\evil.txt", false, ""},
        {"sub\\..", false, ""},
        {"\\etc\\passwd", false, ""},
        {"C:\\boot.ini", false, ""},
        {"", false, ""},
        {".\\", false, ""},
    };
    for (const TCase& c : cases) {
        std::string relative = "x";
        EXPECT_EQ(ZipRelativePath(c.name, relative), c.safe) << c.name;
        EXPECT_EQ(relative, c.relative) << c.name;
    }
}

// An archive with hostile names writes nothing outside the target folder; good entries next
// to them still land inside.
TEST(ZipExtractToFolder, HostileNamesStayOutAndGoodOnesLand) {
    TScratchDir dir("zip-folder");
    const fs::path target = dir.Path() / "target";
    fs::create_directories(target);
    TBuiltEntry folder = StoredEntry("docs/", "");
    folder.attributes = 0x10;
    TBuiltEntry liar = StoredEntry("liar.bin", "abc");
    liar.method = 8;
    liar.size = 0x7FFFFFF0;
    TBuiltEntry broken = StoredEntry("broken.txt", "data");
    broken.crc ^= 1;
    WriteBytes(dir / "a.zip",
               BuildArchive({StoredEntry("../escape.txt", "x"), StoredEntry("/abs.txt", "x"),
                             folder, StoredEntry("docs/readme.txt", "hello"), liar, broken}));
    const int expected[] = {ZipUnsafeName, ZipUnsafeName,      ZipOk,
                            ZipOk,         ZipImplausibleSize, ZipCrcMismatch};
    TZipEntry entry;
    int index = 0;
    for (int walk = ZipFindFirst(dir / "a.zip", entry); walk == 0; walk = ZipFindNext(entry)) {
        std::string path;
        EXPECT_EQ(ZipExtractToFolder(dir / "a.zip", entry, target.string(), path),
                  expected[index++])
            << entry.name;
    }
    ZipFindClose(entry);
    EXPECT_EQ(index, 6);
    EXPECT_FALSE(fs::exists(dir.Path() / "escape.txt"));
    EXPECT_FALSE(fs::exists("/abs.txt"));
    EXPECT_EQ(ReadBytes((target / "docs/readme.txt").string()),
              std::vector<uint8_t>({'h', 'e', 'l', 'l', 'o'}));
    EXPECT_FALSE(fs::exists(target / "broken.txt")) << "a file that fails its CRC is not written";
    EXPECT_FALSE(fs::exists(target / "liar.bin"));
}

namespace {

int64_t PeakResidentBytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return int64_t(usage.ru_maxrss) * 1024;
}

int ExtractOnly(const std::string& archive, const std::string& folder) {
    TZipEntry entry;
    EXPECT_EQ(ZipFindFirst(archive, entry), 0);
    std::string path;
    const int result = ZipExtractToFolder(archive, entry, folder, path);
    ZipFindClose(entry);
    return result;
}

} // namespace

// Entries as streaming writers make them (sizes only in the directory and a descriptor),
// sizes the data does not fill, and methods this reader lacks, whatever size they claim.
TEST(ZipExtractToFolder, DirectorySizesDecideAndMethodsComeFirst) {
    TScratchDir dir("zip-sizes");
    const std::string zeros(1000000, '\0');
    const std::vector<uint8_t> zeroBytes(zeros.begin(), zeros.end());
    TBuiltEntry streamedZeros = StoredEntry("zeros.bin", zeros);
    streamedZeros.deferred = true;
    TBuiltEntry streamedText = StoredEntry("text.txt", "streamed text");
    streamedText.deferred = true;
    // The CRC fits the 13 bytes there are, the directory promises 20.
    TBuiltEntry promisesMore = StoredEntry("short.txt", "streamed text");
    promisesMore.method = 8;
    promisesMore.data = RawDeflate("streamed text");
    promisesMore.size = 20;
    TBuiltEntry bzip2 = StoredEntry("big.bz2", std::string(1000, 'b'));
    bzip2.method = 12;
    bzip2.size = 0x7FFFFFF0;
    struct TCase {
        TBuiltEntry entry;
        int result;
        std::optional<std::vector<uint8_t>> content;
    };
    const TCase cases[] = {
        {streamedZeros, ZipOk, zeroBytes},
        {streamedText, ZipOk,
         std::vector<uint8_t>{'s', 't', 'r', 'e', 'a', 'm', 'e', 'd', ' ', 't', 'e', 'x', 't'}},
        {promisesMore, ZipStructureError, std::nullopt},
        {bzip2, ZipUnsupportedMethod, std::nullopt},
    };
    for (const TCase& c : cases) {
        WriteBytes(dir / "a.zip", BuildArchive({c.entry}));
        EXPECT_EQ(ExtractOnly(dir / "a.zip", dir / "out"), c.result) << c.entry.name;
        const std::string written = dir / ("out/" + c.entry.name);
        EXPECT_EQ(fs::exists(written), c.content.has_value()) << c.entry.name;
        if (c.content)
            EXPECT_TRUE(ReadBytes(written) == *c.content) << c.entry.name;
    }
}

// Junk that claims a size it could only just expand to is streamed, never allocated whole.
TEST(ZipExtractToFolder, ClaimedSizeIsNeverAllocated) {
    TScratchDir dir("zip-claim");
    TBuiltEntry junk;
    junk.name = "junk.bin";
    junk.method = 8;
    junk.data.assign(256 * 1024, 0);
    uint32_t seed = 7;
    for (uint8_t& byte : junk.data) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<uint8_t>(seed >> 16);
    }
    junk.data[0] = 0x04; // a dynamic block, so the junk is read for a while before it fails
    junk.size = 256u << 20;
    WriteBytes(dir / "a.zip", BuildArchive({junk}));
    const int64_t before = PeakResidentBytes();
    const int result = ExtractOnly(dir / "a.zip", dir / "out");
    EXPECT_TRUE(result == ZipStructureError || result == ZipReadError) << result;
    EXPECT_LT(PeakResidentBytes() - before, int64_t(64) << 20);
    EXPECT_FALSE(fs::exists(dir / "out/junk.bin"));
}
