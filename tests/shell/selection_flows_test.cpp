// Save Selection and New File from Selection, run headless with scripted answers.
#include "common/file_io.h"
#include "common/korvane.h"
#include "pictures/picture_formats.h"
#include "scripted_dialogs.h"
#include "shell/file_flows.h"
#include "tools/selection_commands.h"

#include "document_fixture.h"
#include "scratch_folder.h"
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace tessera;
using tessera::test::ChangePicture;
using tessera::test::TScriptedDialogs;
namespace fs = std::filesystem;

namespace {

class SelectionFlowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tessera::test::MakeScratchFolder("tessera-selflows");
        ChangePicture(document, [](TSpectrumPicture& picture) {
            for (int y = 0; y < 192; ++y)
                for (int x = 0; x < 256; ++x)
                    picture.Pixels.Set(x, y, (x ^ y) % 3 != 0);
            for (size_t i = 0; i < picture.Attributes.size(); ++i)
                picture.Attributes[i] = static_cast<uint8_t>(i);
        });
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    void Select(TRect r) {
        document.SetMode(TSelectionMode::None);
        document.SetRectangle(r);
        document.SetMode(TSelectionMode::Selection);
    }
    bool Load(const std::string& name, TSpectrumPicture& picture) {
        std::string message;
        return LoadPictureFile(Path(name), *FindPictureReader(FileExtLower(name)), picture,
                               message);
    }

    fs::path dir;
    TDocument document;
    TScriptedDialogs dialogs;
    TFileFlows flows{document, dialogs};
};

class TChooser : public TNewFileChooser {
public:
    TFileKindSet offered = 0;
    bool sizeShown = true;
    bool ChooseNewFile(TFileKindSet kinds, bool showSize, TNewFileChoice& choice) override {
        offered = kinds;
        sizeShown = showSize;
        choice.type = "tes";
        return true;
    }
};

} // namespace

TEST_F(SelectionFlowsTest, SizeRulesDecideWhatIsWritten) {
    struct Case {
        TRect selection;
        const char* name;
        TPictureFileKind kind;
        bool written;
    };
    const Case cases[] = {
        {{0, 0, 100, 40}, "a.scr", TPictureFileKind::Scr, false},
        {{0, 0, 128, 128}, "b.ch8", TPictureFileKind::Ch8, true},
        {{8, 0, 136, 128}, "c.scr", TPictureFileKind::Scr, false},
        {{8, 8, 48, 24}, "d.tes", TPictureFileKind::Tes, true},
        {{3, 8, 43, 24}, "e.tes", TPictureFileKind::Tes, false}, // not on whole cells
    };
    for (const Case& c : cases) {
        Select(c.selection);
        EXPECT_EQ(flows.SaveSelectionToFile(Path(c.name), c.kind), c.written) << c.name;
        EXPECT_EQ(fs::exists(Path(c.name)), c.written) << c.name;
    }
    EXPECT_TRUE(dialogs.messages.empty()) << "size refusals are quiet";

    TSpectrumPicture saved;
    ASSERT_TRUE(Load("d.tes", saved));
    ASSERT_EQ(saved.Width(), 40);
    ASSERT_EQ(saved.Height(), 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(saved.Pixels.Get(x, y), document.Picture().Pixels.Get(8 + x, 8 + y));
    EXPECT_EQ(saved.AttributeAt(0, 0), document.Picture().AttributeAt(1, 1));
    EXPECT_EQ(saved.AttributeAt(4, 1), document.Picture().AttributeAt(5, 2));
}

TEST_F(SelectionFlowsTest, ColourOverlayIsWrittenWithItsFrameAndTransparentOneNot) {
    Select({3, 5, 20, 9});
    CreateOverlay(document, TSelectionMode::ColourOverlay);
    document.SetRectangle({64, 64, 0, 0});
    ASSERT_TRUE(flows.SaveSelectionToFile(Path("o.tes"), TPictureFileKind::Tes));
    TSpectrumPicture saved;
    ASSERT_TRUE(Load("o.tes", saved));
    EXPECT_EQ(saved.Width(), 24);
    EXPECT_EQ(saved.Pixels.Get(3, 5), document.Overlay().pixels.Get(0, 0));
    EXPECT_EQ(saved.Attributes, document.Overlay().attributes);

    DeleteOverlay(document);
    CreateOverlay(document, TSelectionMode::TransparentOverlay);
    EXPECT_FALSE(flows.SaveSelectionToFile(Path("t.tes"), TPictureFileKind::Tes));
    EXPECT_FALSE(fs::exists(Path("t.tes")));
}

TEST_F(SelectionFlowsTest, ExistingFileIsOverwrittenOnlyOnYes) {
    Select({0, 0, 8, 8});
    ASSERT_TRUE(flows.SaveSelectionToFile(Path("x.tes"), TPictureFileKind::Tes));
    dialogs.answers = {TAnswer::No};
    EXPECT_FALSE(flows.SaveSelectionToFile(Path("x.tes"), TPictureFileKind::Tes));
    EXPECT_EQ(dialogs.questions.back(), "File already exists. Overwrite it?");
}

TEST_F(SelectionFlowsTest, NewFromSelectionWidensToCellsAndKeepsPixelsAndColours) {
    const TSpectrumPicture before = document.Picture();
    Select({3, 5, 20, 9});
    TChooser chooser;
    flows.NewFromSelectionCommand(chooser);
    EXPECT_FALSE(chooser.sizeShown);
    EXPECT_FALSE(HasKind(chooser.offered, TPictureFileKind::Scr));
    EXPECT_EQ(document.Picture().Width(), 24);
    EXPECT_EQ(document.Picture().Height(), 16);
    EXPECT_EQ(document.Picture().Pixels.Get(23, 15), before.Pixels.Get(23, 15));
    EXPECT_EQ(document.Picture().AttributeAt(2, 1), before.AttributeAt(2, 1));
    EXPECT_EQ(document.file.type, "tes");
    EXPECT_TRUE(document.file.modified);
    EXPECT_EQ(document.SelectionMode(), TSelectionMode::None);
}

TEST_F(SelectionFlowsTest, CodeExportOfASelectionAsksItsOptionsAndWritesOnlyTheSelectedCells) {
    Select({8, 16, 24, 24}); // cells 1 and 2 of cell row 2
    std::vector<int> askedWidths;
    bool confirm = false;
    flows.SetSaveOptionsQuestion("bin", [&](const TMonoBitmap& pixels, TSaveOptions& options) {
        askedWidths.push_back(pixels.Width());
        options.code.order = TCodeByteOrder::Cells;
        options.code.mask = TCodeMask::Interleaved;
        options.code.attributes = TCodeAttributes::Interleaved;
        return confirm;
    });
    std::string error;
    ASSERT_TRUE(WriteFileSafely(Path("s.bin"), std::string("old"), error));
    EXPECT_FALSE(flows.SaveSelectionToFile(Path("s.bin"), TPictureFileKind::Bin));
    EXPECT_TRUE(dialogs.questions.empty()) << "a cancelled options dialog asks nothing more";
    confirm = true;
    dialogs.answers = {TAnswer::Yes};
    ASSERT_TRUE(flows.SaveSelectionToFile(Path("s.bin"), TPictureFileKind::Bin));
    EXPECT_EQ(askedWidths, (std::vector<int>{16, 16}));
    std::vector<uint8_t> written;
    ASSERT_TRUE(ReadWholeFile(Path("s.bin"), written, error)) << error;
    // Per cell: 8 pairs of mask (the layer byte) and pixels (ink bits), then the attribute.
    std::vector<uint8_t> expected;
    for (int cx = 1; cx <= 2; ++cx) {
        for (int y = 16; y < 24; ++y) {
            const uint8_t layer = document.Picture().Pixels.Row(y)[cx];
            expected.push_back(layer);
            expected.push_back(static_cast<uint8_t>(~layer));
        }
        expected.push_back(document.Picture().AttributeAt(cx, 2));
    }
    EXPECT_EQ(written, expected);
}

TEST_F(SelectionFlowsTest, AnAttributeFileBesideIsOverwrittenOnlyWhenConfirmed) {
    Select({0, 0, 16, 8});
    flows.SetSaveOptionsQuestion("h", [](const TMonoBitmap&, TSaveOptions& options) {
        options.code.attributes = TCodeAttributes::Separate;
        return true;
    });
    std::string error;
    ASSERT_TRUE(WriteFileSafely(Path("t_attr.h"), std::string("mine"), error));
    dialogs.answers = {TAnswer::No};
    EXPECT_FALSE(flows.SaveSelectionToFile(Path("t.h"), TPictureFileKind::H));
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{"File already exists. Overwrite it?"});
    EXPECT_FALSE(fs::exists(Path("t.h")));
    std::vector<uint8_t> kept;
    ASSERT_TRUE(ReadWholeFile(Path("t_attr.h"), kept, error));
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "mine");

    dialogs.answers = {TAnswer::Yes};
    ASSERT_TRUE(flows.SaveSelectionToFile(Path("t.h"), TPictureFileKind::H));
    ASSERT_TRUE(ReadWholeFile(Path("t_attr.h"), kept, error));
    EXPECT_NE(std::string(kept.begin(), kept.end()).find("const unsigned char t_attr[]"),
              std::string::npos);
}
