// tessera-cli convert writes what the editor's save writes, and refuses as the editor does.
#include "common/file_io.h"
#include "pictures/code_export.h"
#include "pictures/hex_dump.h"
#include "pictures/tes_text.h"
#include "scripted_dialogs.h"
#include "shell/file_flows.h"
#include "spectrum/tape_block.h"

#include "document_fixture.h"
#include "scratch_folder.h"
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tessera;
using tessera::test::ChangePicture;
namespace fs = std::filesystem;

namespace {

const std::string Cli = TESSERA_BINARY_DIR "/bin/tessera-cli";

struct TRun {
    int status = -1;
    std::string errors;
};

class ConvertCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tessera::test::MakeScratchFolder("tessera-convert");
        ASSERT_TRUE(fs::exists(Cli)) << "build tessera-cli first: " << Cli;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    static std::string Quote(const std::string& s) { return "'" + s + "'"; }

    TRun Run(const std::vector<std::string>& args) {
        std::string command = Quote(Cli) + " convert";
        for (const std::string& arg : args)
            command += " " + Quote(arg);
        command += " 2>" + Quote(Path("stderr.txt")) + " >/dev/null";
        TRun run;
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.errors = Text("stderr.txt");
        return run;
    }
    std::vector<uint8_t> Bytes(const std::string& name) {
        std::vector<uint8_t> bytes;
        std::string error;
        ReadWholeFile(Path(name), bytes, error);
        return bytes;
    }
    std::string Text(const std::string& name) {
        const std::vector<uint8_t> bytes = Bytes(name);
        return {bytes.begin(), bytes.end()};
    }
    void Put(const std::string& name, const std::string& text) {
        std::string error;
        ASSERT_TRUE(WriteFileSafely(Path(name), text, error)) << error;
    }

    fs::path dir;
};

// A picture with ink and colour everywhere, so a wrong byte order shows.
void Pattern(TDocument& document, int width, int height) {
    document.NewPicture(width, height);
    ChangePicture(document, [&](TSpectrumPicture& picture) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((x * 3 + y * 5) % 7 == 0)
                    picture.Pixels.Set(x, y, false);
        for (size_t i = 0; i < picture.Attributes.size(); ++i)
            picture.Attributes[i] = static_cast<uint8_t>(i * 13);
    });
}

} // namespace

TEST_F(ConvertCliTest, WritesWhatTheEditorSaves) {
    struct Case {
        const char* extension;
        int width, height;
    };
    const Case cases[] = {{"scr", 256, 192}, {"tes", 40, 24},   {"ikw", 40, 24},
                          {"tap", 256, 192}, {"tzx", 256, 192}, {"chr", 128, 128},
                          {"ch8", 128, 128}, {"ch6", 128, 128}, {"ch4", 128, 128}};
    for (const Case& c : cases) {
        TDocument document;
        Pattern(document, c.width, c.height);
        Put("source.tes", WriteTesText(document.Picture().Pixels, document.Picture().Attributes));
        // The editor's save of the same picture.
        test::TScriptedDialogs dialogs;
        dialogs.inputs = {std::string("SCREEN")};
        TFileFlows flows(document, dialogs);
        const std::string extension = c.extension;
        ASSERT_TRUE(flows.SaveToFile(Path("editor." + extension), false)) << extension;

        const TRun run =
            Run({Path("source.tes"), "-o", Path("cli." + extension), "--name", "SCREEN"});
        EXPECT_EQ(run.status, 0) << extension << ": " << run.errors;
        EXPECT_EQ(Bytes("cli." + extension), Bytes("editor." + extension)) << extension;
        EXPECT_FALSE(Bytes("cli." + extension).empty());
    }
}

TEST_F(ConvertCliTest, HexDumpAndRoundTripsBackToTheSource) {
    TDocument document;
    Pattern(document, 256, 192);
    Put("source.tes", WriteTesText(document.Picture().Pixels, document.Picture().Attributes));
    ASSERT_EQ(Run({Path("source.tes"), "-o", Path("a.hex")}).status, 0);
    EXPECT_EQ(Text("a.hex"), WriteHexDump(document.Picture().Pixels));
    // tes -> scr -> tes gives the source text back; chr -> ch6 keeps the bytes.
    ASSERT_EQ(Run({Path("source.tes"), "-o", Path("a.scr")}).status, 0);
    ASSERT_EQ(Run({Path("a.scr"), "-o", Path("back.tes")}).status, 0);
    EXPECT_EQ(Text("back.tes"), Text("source.tes"));
    std::string font(2048, '\0');
    for (size_t i = 0; i < font.size(); ++i)
        font[i] = static_cast<char>(i * 7);
    Put("f.chr", font);
    ASSERT_EQ(Run({Path("f.chr"), "-o", Path("f.ch6")}).status, 0);
    EXPECT_EQ(Text("f.ch6"), font);
}

TEST_F(ConvertCliTest, RefusalsPrintTheEditorsMessageAndExit1) {
    TDocument small;
    Pattern(small, 128, 128);
    Put("small.tes", WriteTesText(small.Picture().Pixels, small.Picture().Attributes));
    TDocument screen;
    Pattern(screen, 256, 192);
    Put("screen.tes", WriteTesText(screen.Picture().Pixels, screen.Picture().Attributes));
    Put("bad.tes", "Tessera image\r\n\r\n01x0\r\n");
    Put("short.scr", std::string(6911, '\0'));
    Put("old.scr", "previous");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{Path("small.tes"), "-o", Path("x.scr")},
         "Only a picture/selection with 256x192 pixels can be saved as SCR file!"},
        {{Path("small.tes"), "-o", Path("x.tzx"), "--name", "a"},
         "Only a picture/selection with 256x192 pixels can be saved as TZX file!"},
        {{Path("screen.tes"), "-o", Path("x.ch8")},
         "Only a picture/selection with 128x128 pixels can be saved as a character file!"},
        {{Path("bad.tes"), "-o", Path("x.scr")}, "Illegal TES file content!"},
        {{Path("short.scr"), "-o", Path("old.scr")}, "illegal SCR file format (wrong file size)"},
        {{Path("absent.scr"), "-o", Path("x.tes")}, "No such file or directory"},
        {{Path("screen.tes"), "-o", Path("short.scr/x.scr")}, "I/O error during saving file!"},
    };
    for (const Case& c : cases) {
        const TRun run = Run(c.args);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists(dir / "x.scr"));
        EXPECT_FALSE(fs::exists(dir / "x.tzx"));
        EXPECT_FALSE(fs::exists(dir / "x.ch8"));
    }
    EXPECT_EQ(Text("old.scr"), "previous");
}

TEST_F(ConvertCliTest, UsageErrorsExit2) {
    Put("s.scr", std::string(6912, '\0'));
    const std::vector<std::vector<std::string>> cases = {
        {},
        {Path("s.scr")},
        {Path("s.scr"), "-o"},
        {Path("s.scr"), "-o", Path("x.tap")},
        {Path("s.scr"), "-o", Path("x.tap"), "--name", ""},
        {Path("s.scr"), "-o", Path("x.txt")},
        {Path("s.ikw"), "-o", Path("x.scr")},
        {Path("s.scr"), "-o", Path("x.scr"), "--frobnicate", "1"},
        {Path("s.scr"), Path("t.scr"), "-o", Path("x.scr")},
        {Path("s.scr"), "-o", Path("x.scr"), "--loader"},
    };
    for (const std::vector<std::string>& args : cases) {
        const TRun run = Run(args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        EXPECT_NE(run.errors.find("Usage: tessera-cli convert"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(dir / "x.scr"));
    EXPECT_FALSE(fs::exists(dir / "x.tap"));
}

TEST_F(ConvertCliTest, TapesGiveTheirFirstScreenOrTheChosenBlock) {
    std::vector<uint8_t> screen(6912);
    for (size_t i = 0; i < screen.size(); ++i)
        screen[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> tap;
    ASSERT_TRUE(WriteScreenTap(tap, "pic", screen));
    Put("t.tap", std::string(tap.begin(), tap.end()));
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, std::vector<std::string>{"--block", "1"}}) {
        std::vector<std::string> args = {Path("t.tap"), "-o", Path("o.scr")};
        args.insert(args.end(), extra.begin(), extra.end());
        const TRun run = Run(args);
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(Bytes("o.scr"), screen);
        fs::remove(dir / "o.scr");
    }
    // Row 0 is the 17-byte header; row 5 does not exist.
    EXPECT_EQ(Run({Path("t.tap"), "-o", Path("o.scr"), "--block", "0"}).errors,
              "illegal SCR file format (wrong file size)\n");
    EXPECT_EQ(Run({Path("t.tap"), "-o", Path("o.scr"), "--block", "5"}).status, 1);
    EXPECT_EQ(Run({Path("t.tap"), "-o", Path("o.scr"), "--block", "-1"}).status, 2);
    EXPECT_FALSE(fs::exists(dir / "o.scr"));
}

// The attribute file's name is made from OUT's, never typed: a link found there is not followed.
TEST_F(ConvertCliTest, TheAttributeFileNeverFollowsALink) {
    TDocument document;
    Pattern(document, 40, 24);
    Put("source.tes", WriteTesText(document.Picture().Pixels, document.Picture().Attributes));
    Put("elsewhere.h", "kept");
    fs::create_symlink(dir / "elsewhere.h", dir / "tiles_attr.h");
    const TRun run = Run({Path("source.tes"), "-o", Path("tiles.h"), "--attributes", "separate"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("tiles_attr.h: a symbolic link"), std::string::npos) << run.errors;
    EXPECT_EQ(Text("elsewhere.h"), "kept");
    EXPECT_TRUE(fs::is_symlink(dir / "tiles_attr.h"));
}

TEST_F(ConvertCliTest, CodeExportTakesItsOptionsAndWritesTheAttributesBeside) {
    TDocument document;
    Pattern(document, 40, 24);
    Put("source.tes", WriteTesText(document.Picture().Pixels, document.Picture().Attributes));
    const TRun run =
        Run({Path("source.tes"), "-o", Path("tiles.h"), "--order", "cells", "--zigzag",
             "--attributes", "separate", "--mask", "interleaved", "--decimal", "--label", "tiles"});
    ASSERT_EQ(run.status, 0) << run.errors;
    TCodeExportOptions options;
    options.order = TCodeByteOrder::Cells;
    options.zigzag = true;
    options.attributes = TCodeAttributes::Separate;
    options.mask = TCodeMask::Interleaved;
    options.base = TNumberBase::Decimal;
    options.label = "tiles";
    TCodeExportFiles expected;
    std::string message;
    ASSERT_TRUE(ExportCode(document.Picture(), TCodeFormat::CHeader, options, expected, message));
    EXPECT_EQ(Bytes("tiles.h"), expected.main);
    EXPECT_EQ(Bytes("tiles_attr.h"), expected.attributes);

    // Without options a screen goes in screen order with its attributes: the SCR bytes.
    Pattern(document, 256, 192);
    Put("screen.tes", WriteTesText(document.Picture().Pixels, document.Picture().Attributes));
    ASSERT_EQ(Run({Path("screen.tes"), "-o", Path("screen.bin")}).status, 0);
    ASSERT_EQ(Run({Path("screen.tes"), "-o", Path("screen.scr")}).status, 0);
    EXPECT_EQ(Bytes("screen.bin"), Bytes("screen.scr"));

    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--order", "spiral"}, {"--label", "9lives"}})
        EXPECT_EQ(Run({Path("screen.tes"), "-o", Path("x.asm"), bad[0], bad[1]}).status, 2)
            << bad[0];
    // A layout that does not fit the picture is a failure with the reason.
    const TRun refused = Run({Path("source.tes"), "-o", Path("y.bin"), "--order", "screen"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.errors.find("screen order"), std::string::npos) << refused.errors;
    EXPECT_FALSE(fs::exists(Path("y.bin")));
}

TEST_F(ConvertCliTest, LoaderTapesStartWithTheBasicProgram) {
    std::vector<uint8_t> screen(6912);
    for (size_t i = 0; i < screen.size(); ++i)
        screen[i] = static_cast<uint8_t>(i * 7);
    Put("s.scr", std::string(screen.begin(), screen.end()));
    for (const std::string extension : {"tap", "tzx"}) {
        const std::string out = "o." + extension;
        const TRun run = Run({Path("s.scr"), "-o", Path(out), "--name", "pic", "--loader"});
        EXPECT_EQ(run.status, 0) << run.errors;
        std::vector<uint8_t> expected;
        ASSERT_TRUE(extension == "tap"
                        ? WriteScreenTap(expected, "pic", screen, TTapeLoader::Basic)
                        : WriteScreenTzx(expected, "pic", screen, TTapeLoader::Basic));
        EXPECT_EQ(Bytes(out), expected) << extension;
    }
}

TEST_F(ConvertCliTest, SnapshotOutputTakesTheScreenIntoTheExistingFile) {
    std::vector<uint8_t> screen(6912);
    for (size_t i = 0; i < screen.size(); ++i)
        screen[i] = static_cast<uint8_t>(i * 7);
    Put("s.scr", std::string(screen.begin(), screen.end()));
    std::string sna(27 + 49152, '\x5A');
    Put("game.sna", sna);
    const TRun run = Run({Path("s.scr"), "-o", Path("game.sna")});
    EXPECT_EQ(run.status, 0) << run.errors;
    std::copy(screen.begin(), screen.end(), sna.begin() + 27);
    EXPECT_EQ(Text("game.sna"), sna);

    const TRun missing = Run({Path("s.scr"), "-o", Path("none.z80")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.errors.rfind("Cannot save the screen into " + Path("none.z80"), 0), 0u)
        << missing.errors;
    EXPECT_FALSE(fs::exists(dir / "none.z80"));
    EXPECT_EQ(Run({Path("s.scr"), "-o", Path("game.sna"), "--loader"}).status, 2);
}

// The output picks the mode (.mlt 8 x 1 ...) unless --mode names one; .mlt and .shc hold the
// same picture, so one converts to the other exactly and back.
TEST_F(ConvertCliTest, OutputsPickTheirModeAndModesConvertBetweenFiles) {
    TDocument document;
    Pattern(document, 256, 192);
    Put("source.tes", WriteTesText(document.Picture().Pixels, document.Picture().Attributes));
    const struct {
        std::vector<std::string> args;
        size_t size;
    } cases[] = {
        {{"source.tes", "-o", "a.mlt"}, 12288},
        {{"a.mlt", "-o", "a.shc"}, 12288},
        {{"a.shc", "-o", "b.mlt"}, 12288},
        {{"source.tes", "-o", "a.ifl"}, 9216},
        {{"source.tes", "-o", "a.shr"}, 12289},
        {{"source.tes", "-o", "u.scr", "--mode", "ulaplus"}, 6976},
        {{"a.mlt", "-o", "hc.scr"}, 12288},
        {{"a.mlt", "-o", "m.tes"}, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args[0] = Path(args[0]);
        args[2] = Path(args[2]);
        const TRun run = Run(args);
        ASSERT_EQ(run.status, 0) << c.args[2] << ": " << run.errors;
        if (c.size)
            EXPECT_EQ(Bytes(c.args[2]).size(), c.size) << c.args[2];
    }
    EXPECT_EQ(Bytes("b.mlt"), Bytes("a.mlt"));
    EXPECT_EQ(Bytes("hc.scr"), Bytes("a.shc")) << "a 12288-byte .scr is the hi-colour layout";
    EXPECT_NE(Text("m.tes").find("Mode 8x1"), std::string::npos);
    // Splitting 8 x 8 cells loses nothing: back to 8 x 8 gives the source screen.
    ASSERT_EQ(Run({Path("a.mlt"), "-o", Path("back.scr"), "--mode", "8x8"}).status, 0);
    ASSERT_EQ(Run({Path("source.tes"), "-o", Path("direct.scr")}).status, 0);
    EXPECT_EQ(Bytes("back.scr"), Bytes("direct.scr"));

    EXPECT_EQ(Run({Path("a.mlt"), "-o", Path("x.tap"), "--name", "X"}).status, 1)
        << "a tape holds only 8 x 8";
    EXPECT_EQ(Run({Path("source.tes"), "-o", Path("x.scr"), "--mode", "8x3"}).status, 2);
}

TEST_F(ConvertCliTest, InfoNamesEachModeWithItsCells) {
    TDocument document;
    Pattern(document, 256, 192);
    Put("source.tes", WriteTesText(document.Picture().Pixels, document.Picture().Attributes));
    const struct {
        const char* file;
        const char* modeOption;
        const char* mode;
    } cases[] = {{"i.scr", "8x8", "8x8"},
                 {"i.mlt", "8x1", "8x1 multicolour"},
                 {"i.ifl", "8x2", "8x2 multicolour"},
                 {"i.shc", "8x1", "Timex hi-colour, 8x1 cells"},
                 {"i.shr", "timex-hires", "Timex hi-res 512x192"},
                 {"u.scr", "ulaplus", "ULAplus"},
                 {"u.tes", "8x4", "8x4 multicolour"}};
    for (const auto& c : cases) {
        ASSERT_EQ(Run({Path("source.tes"), "-o", Path(c.file), "--mode", c.modeOption}).status, 0)
            << c.file;
        const std::string command =
            Quote(Cli) + " info " + Quote(Path(c.file)) + " >" + Quote(Path("info.txt"));
        ASSERT_EQ(std::system(command.c_str()), 0) << c.file;
        EXPECT_NE(Text("info.txt").find(std::string("Mode\t") + c.mode + "\n"), std::string::npos)
            << c.file << ": " << Text("info.txt");
    }
}
