// Broken and hostile files opened in the main window: every kind the editor opens says why in
// one message, and the picture being worked on, its file and its unsaved state
// stay exactly as they were. No dialog of the import or the file blocks window appears.
#include "../scripted_dialogs.h"
#include "common/byte_reader.h"
#include "common/file_io.h"
#include "pictures/ui/import_picture_form.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_picture_files.h"
#include "spectrum/ui/file_list_form.h"

#include "document_fixture.h"
#include "scratch_folder.h"
#include <QTest>
#include <filesystem>

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

using namespace tessera;
using tessera::editor::Tmainform;
using tessera::test::ChangePicture;
using tessera::test::TScriptedDialogs;
namespace fs = std::filesystem;

namespace {

using TBytes = std::vector<uint8_t>;

TBytes Text(const std::string& text) {
    return TBytes(text.begin(), text.end());
}

TBytes Join(TBytes a, const TBytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A PNG signature and header chunk claiming the given size, and nothing after it.
TBytes PngHeaderOnly(uint32_t width, uint32_t height) {
    TBytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<uint8_t>(v >> shift));
    png.insert(png.end(), {8, 2, 0, 0, 0});
    const uLong crc = crc32(0, png.data() + 12, 17);
    for (int shift = 24; shift >= 0; shift -= 8)
        png.push_back(static_cast<uint8_t>(crc >> shift));
    return png;
}

// A BMP whose headers claim a picture far larger than the file.
TBytes BmpClaiming(int32_t width, int32_t height) {
    TBytes bmp = Text("BM");
    PutU32(bmp, 54 + 16);
    PutU32(bmp, 0);
    PutU32(bmp, 54);
    PutU32(bmp, 40);
    PutU32(bmp, static_cast<uint32_t>(width));
    PutU32(bmp, static_cast<uint32_t>(height));
    PutU16(bmp, 1);
    PutU16(bmp, 24);
    bmp.resize(54 + 16, 0); // uncompressed, with sixteen bytes of pixels
    return bmp;
}

// A TZX header followed by a standard-speed block whose length runs far past the file.
TBytes TzxWithLyingBlock() {
    TBytes tzx = Text("ZXTape!");
    tzx.insert(tzx.end(), {0x1A, 1, 20, 0x10, 0xE8, 0x03, 0xFF, 0xFF, 0x00, 0x01, 0x02});
    return tzx;
}

struct THostileCase {
    const char* name;
    TBytes bytes;
};

std::vector<THostileCase> HostileCases() {
    return {
        {"empty.scr", {}},
        {"short.scr", TBytes(6911, 0)},
        {"long.ch8", TBytes(2049, 0)},
        {"empty.tes", {}},
        {"binary.tes", TBytes{0, 1, 2, 0xFF, 0xFE}},
        {"lying.tes", Text("TES\r\n8192 8192\r\nFFFF\r\n")},
        {"cut.tzx", TzxWithLyingBlock()},
        {"signature.tzx", Text("ZXTape")},
        {"lying.tap", TBytes{0xFF, 0xFF, 0x00, 0x01, 0x02}},
        {"short.z80", TBytes(20, 0)},
        {"garbage.sna", TBytes(100, 0xAA)},
        {"garbage.szx", Text("ZXST\x01\x04\x00\x00CRTRZZZZ")},
        {"cut.mdr", TBytes(300, 0x11)},
        {"empty.png", {}},
        {"header.png", PngHeaderOnly(100000, 100000)},
        {"huge.bmp", BmpClaiming(1000000, 1000000)},
        {"negative.bmp", BmpClaiming(-16, 16)},
        {"soi.jpg", TBytes{0xFF, 0xD8}},
        {"cut.gif", Join(Text("GIF89a"), {0xFF, 0xFF, 0xFF, 0xFF, 0xF7, 0, 0})},
    };
}

class HostileFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tessera::test::MakeScratchFolder("tessera-hostile");
        form.SetDialogs(&dialogs);
        form.show();
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
    TScriptedDialogs dialogs;
    Tmainform form;
};

} // namespace

TEST_F(HostileFilesTest, EveryKindSaysWhyAndLeavesTheWorkAsItWas) {
    // Work in progress: a saved picture, then changed and not saved again.
    TDocument& document = form.Document();
    document.NewPicture(48, 24);
    ASSERT_TRUE(form.FileFlows().SaveToFile(Path("mine.tes"), false));
    {
        TEdit edit = document.BeginEdit("Test");
        for (int x = 0; x < 48; x += 5)
            edit.Pixels().Set(x, 11, false);
        edit.Picture().SetAttributeAt(2, 1, 0x4A);
    }
    document.SetModified(true);
    const TSpectrumPicture before = document.Picture();
    TBytes savedBytes;
    std::string reason;
    ASSERT_TRUE(ReadWholeFile(Path("mine.tes"), savedBytes, reason));

    for (const THostileCase& c : HostileCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(c.name);
        ASSERT_TRUE(WriteFileSafely(path, c.bytes, reason)) << reason;
        dialogs.messages.clear();
        dialogs.answers = {TAnswer::No, TAnswer::No};
        form.FileFlows().OpenFile(path);
        QTest::qWait(1);

        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_GT(dialogs.messages[0].size(), 10u) << dialogs.messages[0];
        std::cout << c.name << ": " << dialogs.messages[0] << "\n";
        EXPECT_EQ(document.Picture().Pixels, before.Pixels);
        EXPECT_EQ(document.Picture().Attributes, before.Attributes);
        EXPECT_EQ(document.file.name, Path("mine.tes"));
        EXPECT_EQ(document.file.type, "tes");
        EXPECT_TRUE(document.file.modified) << "the unsaved change is still unsaved";
        EXPECT_FALSE(document.file.tapeMode);
        EXPECT_FALSE(form.FileListForm()->isVisible());
        EXPECT_FALSE(form.PictureFiles().ImportForm().isVisible());
    }
    TBytes after;
    ASSERT_TRUE(ReadWholeFile(Path("mine.tes"), after, reason));
    EXPECT_EQ(after, savedBytes) << "the saved file was not touched";
}
