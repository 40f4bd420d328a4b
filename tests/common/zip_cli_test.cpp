// tessera-cli zip, run as a program: its lines, extraction and exit codes.
#include "fixtures.h"
#include "zip_test_support.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/wait.h>

using namespace tessera::test;
namespace fs = std::filesystem;

namespace {

struct TRun {
    int status = -1;
    std::string output;
};

TRun RunCli(const std::string& arguments) {
    const std::string program = std::string(TESSERA_BINARY_DIR) + "/bin/tessera-cli";
    TRun run;
    std::FILE* pipe = ::popen((program + " " + arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    while (size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe))
        run.output.append(buffer.data(), got);
    int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace

TEST(ZipCli, ListsExtractsAndReportsEveryEntry) {
    TESSERA_SKIP_WITHOUT(std::string(TESSERA_BINARY_DIR) + "/bin/tessera-cli");
    TScratchDir dir("zip-cli");
    TBuiltEntry folder = StoredEntry("sub/", "");
    folder.attributes = 0x10;
    WriteBytes(dir / "a.zip", BuildArchive({StoredEntry("one.txt", "one"), folder,
                                            StoredEntry("sub/two.txt", "two!")}));
    TRun list = RunCli("zip '" + (dir / "a.zip") + "'");
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.output, "one.txt\t3\t3\t0\t20\nsub\\\t0\t0\t0\t10\nsub\\two.txt\t4\t4\t0\t20\n");

    TRun extract = RunCli("zip '" + (dir / "a.zip") + "' --extract '" + (dir / "out") + "'");
    EXPECT_EQ(extract.status, 0);
    EXPECT_EQ(extract.output,
              "one.txt\t3\t3\t0\t20\t0\nsub\\\t0\t0\t0\t10\t0\nsub\\two.txt\t4\t4\t0\t20\t0\n");
    EXPECT_EQ(ReadBytes(dir / "out/sub/two.txt"), std::vector<uint8_t>({'t', 'w', 'o', '!'}));

    WriteBytes(dir / "bad.zip", BuildArchive({StoredEntry("../up.txt", "x")}));
    TRun refused = RunCli("zip '" + (dir / "bad.zip") + "' --extract '" + (dir / "out") + "'");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, "..\\up.txt\t1\t1\t0\t20\t10\n");
    EXPECT_FALSE(fs::exists(dir / "up.txt"));

    WriteText(dir / "text.txt", "not an archive");
    EXPECT_EQ(RunCli("zip '" + (dir / "text.txt") + "'").status, 1);
    EXPECT_EQ(RunCli("zip").status, 2);
    EXPECT_EQ(RunCli("zip a.zip --bogus").status, 2);
}

// Entry names come from the archive: the controls a terminal would act on are not printed.
TEST(ZipCli, EntryNamesCarryNoTerminalControls) {
    TESSERA_SKIP_WITHOUT(std::string(TESSERA_BINARY_DIR) + "/bin/tessera-cli");
    TScratchDir dir("zip-names");
    WriteBytes(dir / "n.zip", BuildArchive({StoredEntry("a\x1b]2;x\x07\x9b"
                                                        "b\x7f.txt",
                                                        "x")}));
    const TRun list = RunCli("zip '" + (dir / "n.zip") + "'");
    EXPECT_EQ(list.status, 0);
    EXPECT_EQ(list.output, "a?]2;x??b?.txt\t1\t1\t0\t20\n");
}
