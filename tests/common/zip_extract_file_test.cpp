#include "common/zip_extract_file.h"
#include "zip_test_support.h"

#include <gtest/gtest.h>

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
