// tessera-cli blocks and info print texts taken from the file: none of the control characters
// a terminal acts on gets through, whichever charset the locale names.
#include "../spectrum/snapshot_builder.h"
#include "../spectrum/tape_builder.h"
#include "common/file_io.h"
#include "scratch_folder.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

using namespace tessera;
using namespace tessera::test;
namespace fs = std::filesystem;

namespace {

std::string RunCli(const std::string& locale, const std::string& arguments) {
    const std::string command = "LC_ALL=" + locale + " '" TESSERA_BINARY_DIR "/bin/tessera-cli' " +
                                arguments + " 2>/dev/null";
    std::string output;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return output;
    std::array<char, 4096> buffer{};
    while (size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), got);
    EXPECT_EQ(::pclose(pipe), 0) << command;
    return output;
}

// The first byte a terminal would take for a control, or -1: C0 but the listing's own TAB and
// line feed, DEL, and C1 as bytes of their own or, for UTF-8, as encoded characters.
long FirstControl(const std::string& text, bool utf8) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<uint8_t>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<uint8_t>(text[i + 1]) : 0;
        const bool c0 = c < 0x20 && c != '\t' && c != '\n';
        const bool c1 = utf8 ? c == 0xC2 && next >= 0x80 && next <= 0x9F : c >= 0x80 && c <= 0x9F;
        if (c0 || c == 0x7F || c1)
            return static_cast<long>(i);
    }
    return -1;
}

} // namespace

TEST(ListingCli, TextsFromTheFileCarryNoTerminalControls) {
    const fs::path dir = MakeScratchFolder("tessera-listing");
    const std::string retitle = "\x1b]0;owned\x07";
    TBytes tzx = TzxHeader();
    PutBytes(tzx, TBytes{0x30});
    PutBytes(tzx, TzxText(retitle));
    PutBytes(tzx, TBytes{0x32, 0, 0, 1, 0x00});
    PutBytes(tzx, TzxText("\x9b"
                          "31m\xc2\x9b"
                          "2J"));
    PutBytes(tzx, TBytes{0x10, 0, 0});
    PutBytes(tzx, TapBlock(0, Header(3, "n\x7f\x1b[5m", 6912, 16384, 32768)));
    TBytes creator(32, 0);
    const std::string name = "Emu\x1b[41m\x07x";
    std::copy(name.begin(), name.end(), creator.begin());
    PutBytes(creator, TBytes{1, 0, 2, 0, 0, 0, 0, 0});
    const TBytes szx = TSzxBuilder(1)
                           .Chunk("CRTR", creator)
                           .Chunk("\x1b"
                                  "c\x07\x9b",
                                  {})
                           .bytes;
    std::string error;
    ASSERT_TRUE(WriteFileSafely((dir / "t.tzx").string(), tzx, error)) << error;
    ASSERT_TRUE(WriteFileSafely((dir / "s.szx").string(), szx, error)) << error;
    for (const auto& [locale, utf8] : {std::pair{"C", false}, std::pair{"C.UTF-8", true}}) {
        SCOPED_TRACE(locale);
        const std::string blocks = RunCli(locale, "blocks '" + (dir / "t.tzx").string() + "'");
        EXPECT_EQ(FirstControl(blocks, utf8), -1) << blocks;
        EXPECT_NE(blocks.find("?]0;owned?"), std::string::npos) << blocks;
        EXPECT_NE(blocks.find("n??[5m"), std::string::npos) << blocks;
        const std::string info = RunCli(locale, "info '" + (dir / "s.szx").string() + "'");
        EXPECT_EQ(FirstControl(info, utf8), -1) << info;
        EXPECT_NE(info.find("Unknown block\t?c??"), std::string::npos) << info;
        const std::string creatorBlocks =
            RunCli(locale, "blocks '" + (dir / "s.szx").string() + "'");
        EXPECT_NE(creatorBlocks.find("Emu?[41m?x"), std::string::npos) << creatorBlocks;
        EXPECT_EQ(FirstControl(creatorBlocks, utf8), -1) << creatorBlocks;
    }
    fs::remove_all(dir);
}
