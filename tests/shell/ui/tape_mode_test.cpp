// Tape mode of the main window: tapes and other emulator files open into the file blocks
// window, the edited screen goes back into its block, the list is saved as TAP or TZX, and the
// showfilebutton and the window follow tape mode.
#include "../scripted_dialogs.h"
#include "common/file_io.h"
#include "model/picture.h"
#include "shell/sibling_parcel.h"
#include "shell/ui/main_form.h"
#include "shell/ui/new_file_form.h"
#include "spectrum/block_templates.h"
#include "spectrum/file_loader.h"
#include "spectrum/tape_block.h"
#include "spectrum/ui/file_list_form.h"

#include "document_fixture.h"
#include "scratch_folder.h"
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace tessera;
using namespace std::chrono_literals;
using tessera::editor::Tmainform;
using tessera::test::ChangePicture;
using tessera::test::TScriptedDialogs;
namespace fs = std::filesystem;

namespace {

using TBytes = std::vector<uint8_t>;

// A display image whose bytes differ from every other seed's.
TBytes Screen(int seed) {
    TBytes screen(ScreenImageSize);
    for (size_t i = 0; i < screen.size(); ++i)
        screen[i] = static_cast<uint8_t>(i * 7 + seed * 31 + i / 256);
    for (size_t i = 6144; i < screen.size(); ++i)
        screen[i] &= 0x7F; // no flash, so the picture shows what it holds
    return screen;
}

TBytes TapOf(std::initializer_list<TBytes> screens) {
    TBytes tap;
    int n = 0;
    for (const TBytes& screen : screens) {
        TBytes one;
        EXPECT_TRUE(WriteScreenTap(one, "pic" + std::to_string(++n), screen));
        tap.insert(tap.end(), one.begin(), one.end());
    }
    return tap;
}

// 50,000 code headers with their 3-byte blocks (1.4 MB), then the screen.
TBytes LongTape(const TBytes& screen) {
    const TBytes header = MakeTapeHeader(3, "part", 3, 32768, 0);
    const TBytes code{1, 2, 3};
    TBytes tape;
    for (int i = 0; i < 50000; ++i) {
        WriteTapeBlock(tape, HeaderFlag, TapeChecksum(HeaderFlag, header), false,
                       TTapeSizeClass::Short, header);
        WriteTapeBlock(tape, DataFlag, TapeChecksum(DataFlag, code), false, TTapeSizeClass::Short,
                       code);
    }
    const TBytes last = TapOf({screen});
    tape.insert(tape.end(), last.begin(), last.end());
    return tape;
}

// The 6912-byte blocks of a file as the blocks window lists them.
std::vector<TBytes> ScreensIn(const std::string& fileName) {
    TSpectrumFile file;
    int type = 0;
    std::string reason;
    EXPECT_TRUE(LoadSpectrumFile(fileName, file, type, reason)) << reason;
    file.ExpandAll(true, true, true, true, type);
    std::vector<TBytes> screens;
    for (int i = 0; i < file.BlockCount(); ++i)
        if (const TBytes* data = file.GetBlockData(i); data && data->size() == ScreenImageSize)
            screens.push_back(*data);
    return screens;
}

class TapeModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tessera::test::MakeScratchFolder("tessera-tapemode");
        form.SetDialogs(&dialogs);
        form.show();
        fileList = form.FileListForm();
        showFile = form.findChild<QToolButton*>("showfilebutton");
        ASSERT_TRUE(fileList && showFile);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const TBytes& bytes) {
        const std::string path = (dir / name).string();
        std::string error;
        EXPECT_TRUE(WriteFileSafely(path, bytes, error)) << error;
        return path;
    }
    QAction* Action(const char* name) { return form.findChild<QAction*>(name); }
    void Open(const std::string& path) {
        dialogs.fileNames = {path};
        Action("openfile_action")->trigger();
    }
    TBytes PictureBytes() {
        std::array<uint8_t, ScreenImageSize> image{};
        EXPECT_TRUE(
            EncodeScreen6912(Document().Picture().Pixels, Document().Picture().Attributes, image));
        return TBytes(image.begin(), image.end());
    }
    // Flips the first pixel of the picture as a drawing tool would, and of the expected bytes.
    void EditFirstPixel(TBytes& expected) {
        Document().BeginEdit("Test").Pixels().Invert(0, 0);
        expected[0] ^= 0x80;
    }
    TDocument& Document() { return form.Document(); }
    bool ButtonShown() { return Action("showfile_action")->isVisible(); }
    void ExpectTapeMode(bool on) {
        EXPECT_EQ(Document().file.tapeMode, on);
        EXPECT_EQ(ButtonShown(), on);
        EXPECT_EQ(showFile->isEnabled(), on);
        EXPECT_EQ(showFile->isChecked(), on);
        EXPECT_EQ(fileList->isVisible(), on);
    }

    fs::path dir;
    TScriptedDialogs dialogs;
    Tmainform form;
    Tfilelistform* fileList = nullptr;
    QToolButton* showFile = nullptr;
};

} // namespace

TEST_F(TapeModeTest, TapeEditsItsScreensAndSavesAsTzx) {
    TBytes a = Screen(1), b = Screen(2);
    const std::string tap = Write("two.tap", TapOf({a, b}));
    ExpectTapeMode(false);

    Open(tap);
    ExpectTapeMode(true);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(fileList->File().BlockCount(), 4); // header, screen, header, screen
    EXPECT_EQ(fileList->EditedIndex(), 1);
    EXPECT_EQ(PictureBytes(), a);
    EXPECT_EQ(Document().file.name, tap);
    EXPECT_EQ(Document().file.type, "tap");
    EXPECT_FALSE(Document().file.modified);

    // Picking the other screen stores the edit back and shows that screen.
    EditFirstPixel(a);
    fileList->SelectItem(3);
    EXPECT_EQ(*fileList->File().GetBlockData(1), a);
    EXPECT_EQ(PictureBytes(), b);
    EXPECT_TRUE(Document().file.modified) << "the tape still holds the edit";
    // A header cannot be edited: the screen stays.
    fileList->SelectItem(2);
    EXPECT_EQ(fileList->EditedIndex(), 3);
    EXPECT_EQ(PictureBytes(), b);

    // Save As stores the screen being edited, then writes the whole list.
    EditFirstPixel(b);
    const std::string tzx = (dir / "out.tzx").string();
    dialogs.fileNames = {tzx};
    Action("saveasfile_action")->trigger();
    EXPECT_EQ(dialogs.filters.back(), "Simple Tape files (*.tap)|*.tap|Complex Tape files "
                                      "(*.tzx)|*.tzx");
    EXPECT_EQ(ScreensIn(tzx), (std::vector<TBytes>{a, b}));
    EXPECT_EQ(Document().file.name, tzx);
    EXPECT_EQ(Document().file.type, "tzx");
    EXPECT_FALSE(Document().file.modified);
    ExpectTapeMode(true);
    EXPECT_EQ(ScreensIn(tap), (std::vector<TBytes>{Screen(1), Screen(2)})) << "source untouched";

    // Any other file ends tape mode and hides the list.
    const TBytes c = Screen(3);
    Open(Write("c.scr", c));
    ExpectTapeMode(false);
    EXPECT_EQ(PictureBytes(), c);
    EXPECT_EQ(Document().file.type, "scr");
}

TEST_F(TapeModeTest, ReceivedScreenEndsTapeMode) {
    Open(Write("one.tap", TapOf({Screen(1)})));
    ASSERT_TRUE(Document().file.tapeMode);
    const TBytes received = Screen(5);
    ASSERT_TRUE(LoadReceivedScreen(Document(), received));
    ExpectTapeMode(false);
    EXPECT_EQ(PictureBytes(), received);
    EXPECT_EQ(*fileList->File().GetBlockData(1), Screen(1)) << "the tape is not written into";
}

TEST_F(TapeModeTest, UnreadableTapeChangesNothing) {
    const TBytes a = Screen(1);
    const TBytes good = TapOf({a});
    const std::string tap = Write("good.tap", good);
    Open(tap);
    ASSERT_TRUE(Document().file.tapeMode);

    // A file no reader takes gives its reason; one without a screen asks to add one, and
    // declining leaves everything as it was without a message.
    struct Case {
        const char* name;
        TBytes bytes;
        bool asks;
    };
    const Case cases[] = {
        {"cut.tap", TBytes(good.begin(), good.end() - 100), false},
        {"cut.tzx", TBytes(good.begin(), good.begin() + 5), false},
        {"empty.tap", TBytes{}, true},
    };
    for (const Case& c : cases) {
        dialogs.messages.clear();
        dialogs.questions.clear();
        if (c.asks)
            dialogs.answers = {TAnswer::Cancel};
        const std::string path = Write(c.name, c.bytes);
        Open(path);
        if (c.asks) {
            EXPECT_EQ(dialogs.questions,
                      (std::vector<std::string>{TBlockListSession::NoCompatibleBlocksQuestion}));
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1u) << c.name;
            EXPECT_EQ(dialogs.messages[0].rfind("Cannot read " + path + ": ", 0), 0u)
                << dialogs.messages[0];
        }
        EXPECT_EQ(Document().file.name, tap) << c.name;
        EXPECT_EQ(PictureBytes(), a) << c.name;
        EXPECT_EQ(fileList->File().BlockCount(), 2) << c.name;
        EXPECT_EQ(fileList->EditedIndex(), 1) << c.name;
        ExpectTapeMode(true);
    }
    // A missing file says why too.
    dialogs.messages.clear();
    Open((dir / "missing.tap").string());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("missing.tap"), std::string::npos);
    EXPECT_EQ(fileList->File().BlockCount(), 2);

    // Yes is asked once and adds a header and an empty screen, which is edited.
    dialogs.questions.clear();
    dialogs.answers = {TAnswer::Yes};
    dialogs.inputs = {std::string("blank")};
    Open((dir / "empty.tap").string());
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(fileList->File().BlockCount(), 2);
    EXPECT_EQ(fileList->File().GetBlockKind(0), KindScreenHeader);
    EXPECT_EQ(Document().file.name, (dir / "empty.tap").string());
    EXPECT_EQ(PictureBytes()[6144], 56);
}

TEST_F(TapeModeTest, NewTapeFromTheNewFileDialog) {
    Tnewfileform* dialog = form.NewFileForm();
    QTimer::singleShot(0, dialog, [dialog] {
        auto* list = dialog->findChild<QListWidget*>("templates_ListView");
        const auto items = list->findItems("Simple Tape file (*.tap)", Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        list->setCurrentItem(items[0]);
        QTest::mouseClick(dialog->findChild<QPushButton*>("ok_Button"), Qt::LeftButton);
    });
    dialogs.inputs = {std::string("cover")};
    Action("newfile_action")->trigger();

    ExpectTapeMode(true);
    EXPECT_EQ(dialogs.inputCaptions, (std::vector<std::string>{"Enter SCREEN$ header name..."}));
    EXPECT_EQ(Document().file.name, "");
    EXPECT_EQ(Document().file.type, "tap");
    EXPECT_FALSE(Document().file.modified);
    ASSERT_EQ(fileList->File().BlockCount(), 2);
    EXPECT_EQ(fileList->File().GetBlockKind(0), KindScreenHeader);
    EXPECT_EQ(fileList->EditedIndex(), 1);
    TBytes empty(ScreenImageSize, 0);
    std::fill(empty.begin() + 6144, empty.end(), 56);
    EXPECT_EQ(PictureBytes(), empty);

    // Save asks for a name, then writes header and edited screen.
    EditFirstPixel(empty);
    const std::string path = (dir / "new.tap").string();
    dialogs.fileNames = {path};
    Action("savefile_action")->trigger();
    EXPECT_EQ(ScreensIn(path), (std::vector<TBytes>{empty}));
    EXPECT_EQ(Document().file.name, path);
    EXPECT_FALSE(Document().file.modified);
    TBytes header;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(path, header, error)) << error;
    EXPECT_EQ(std::string(header.begin() + 4, header.begin() + 14), "cover     ");
}

TEST_F(TapeModeTest, EmulatorFilesOpenIntoTheListAndSaveUnderATapeName) {
    const TBytes a = Screen(4);
    Open(Write("game.blk", TapOf({a})));
    const std::string& filter = dialogs.filters.back();
    EXPECT_NE(filter.find("|TAP tape files (*.blk)|*.blk"), std::string::npos) << filter;
    EXPECT_NE(filter.substr(0, filter.find('|')).find("*.blk"), std::string::npos) << filter;
    ExpectTapeMode(true);
    EXPECT_EQ(Document().file.type, "blk");
    EXPECT_EQ(PictureBytes(), a);

    // Save never writes the block list under the source's own extension.
    TBytes edited = a;
    EditFirstPixel(edited);
    const std::string tap = (dir / "game.tap").string();
    dialogs.fileNames = {tap};
    Action("savefile_action")->trigger();
    EXPECT_EQ(dialogs.offeredNames.back(), (dir / "game").string());
    EXPECT_EQ(ScreensIn(tap), (std::vector<TBytes>{edited}));
    EXPECT_EQ(ScreensIn((dir / "game.blk").string()), (std::vector<TBytes>{a}));
    EXPECT_EQ(Document().file.name, tap);

    // Picture kinds the blocks window also reads go to their import, not into the list.
    dialogs.messages.clear();
    Open(Write("pic.gif", {'G', 'I', 'F', '8', '9', 'a'}));
    EXPECT_EQ(Document().file.name, tap);
    EXPECT_EQ(fileList->File().BlockCount(), 2);
    // The import's decoder refuses the broken GIF before its dialog would show.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("not a valid GIF file"), std::string::npos)
        << dialogs.messages[0];
}

TEST_F(TapeModeTest, SavingIntoASnapshotListsTheSavedScreenAndItsCrc) {
    // A 48K SNA: the register record (the stack in RAM, interrupt mode 1), then the memory
    // from 16384 on, the screen first.
    TBytes sna(27 + 49152);
    sna[24] = 0xFF;
    sna[25] = 1;
    const TBytes a = Screen(5);
    std::copy(a.begin(), a.end(), sna.begin() + 27);
    const std::string path = Write("game.sna", sna);
    Open(path);
    ExpectTapeMode(true);
    ASSERT_EQ(PictureBytes(), a);
    const int row = fileList->EditedIndex();
    const std::string before = fileList->File().BlockField(row, RecordCrc);

    TBytes edited = a;
    EditFirstPixel(edited);
    Action("savefile_action")->trigger();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(Document().file.modified);
    ASSERT_EQ(ScreensIn(path), (std::vector<TBytes>{edited}));
    ASSERT_NE(fileList->File().GetBlockData(row), nullptr);
    EXPECT_EQ(*fileList->File().GetBlockData(row), edited);
    // The list shows the CRC a fresh load of the saved file shows.
    TSpectrumFile saved;
    int type = 0;
    std::string reason;
    ASSERT_TRUE(LoadSpectrumFile(path, saved, type, reason)) << reason;
    saved.ExpandAll(true, true, true, true, type);
    ASSERT_EQ(saved.BlockCount(), fileList->File().BlockCount());
    EXPECT_EQ(fileList->File().BlockField(row, RecordCrc), saved.BlockField(row, RecordCrc));
    EXPECT_NE(fileList->File().BlockField(row, RecordCrc), before);
}

TEST_F(TapeModeTest, ShowFileButtonMirrorsTheWindowAndClosingClosesIt) {
    Open(Write("one.tap", TapOf({Screen(1)})));
    ASSERT_TRUE(fileList->isVisible());
    QTest::mouseClick(showFile, Qt::LeftButton);
    EXPECT_FALSE(fileList->isVisible());
    EXPECT_FALSE(showFile->isChecked());
    QTest::mouseClick(showFile, Qt::LeftButton);
    EXPECT_TRUE(fileList->isVisible());
    fileList->close(); // the window's own close button
    EXPECT_FALSE(showFile->isChecked());
    QTest::mouseClick(showFile, Qt::LeftButton);
    ASSERT_TRUE(fileList->isVisible());

    EXPECT_TRUE(form.close());
    EXPECT_FALSE(fileList->isVisible());
}

// A load into the hidden list that takes longer than a moment shows its progress over the
// editor while it runs, moving in steps; a quick one shows none.
TEST_F(TapeModeTest, LongLoadShowsItsProgressOverTheEditor) {
    struct Case {
        const char* name;
        TBytes screen;
        TBytes tape;
        TProgressTiming timing;
        bool showsProgress;
        int blocks;
    };
    const Case cases[] = {
        {"long.tap",
         Screen(2),
         LongTape(Screen(2)),
         {.showAfter = 0ms, .refreshEvery = 0ms},
         true,
         100002},
        {"quick.tap", Screen(3), TapOf({Screen(3)}), {}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (fileList->isVisible())
            QTest::mouseClick(showFile, Qt::LeftButton);
        ASSERT_FALSE(fileList->isVisible());
        fileList->SetProgressTiming(c.timing);
        const std::string path = Write(c.name, c.tape);
        // Timers run while the load lets the windows paint: this one looks at the dialog.
        std::vector<int> values;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const auto* dialog = form.findChild<QProgressDialog*>("load_progress");
            if (dialog && dialog->isVisible() && dialog->parentWidget() == &form)
                values.push_back(dialog->value());
        });
        probe.start(0);
        Open(path);
        probe.stop();

        EXPECT_EQ(Document().file.name, path);
        EXPECT_EQ(PictureBytes(), c.screen);
        EXPECT_EQ(fileList->File().BlockCount(), c.blocks);
        if (c.showsProgress) {
            EXPECT_GE(values.size(), 10u) << "the dialog moves in steps";
            EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
            EXPECT_LT(values.front(), values.back());
        } else {
            EXPECT_TRUE(values.empty());
        }
        EXPECT_EQ(form.findChild<QProgressDialog*>(), nullptr) << "the dialog goes with the load";
        EXPECT_FALSE(fileList->findChild<QProgressBar*>("filelist_Progressbar")->isVisible());
        ExpectTapeMode(true);
    }
}

// Cancel on a long load's dialog stops it: the tape and the screen being edited stay, the
// status bar says so, and no message comes.
TEST_F(TapeModeTest, CancelledLoadLeavesTheTapeBeingEdited) {
    const TBytes a = Screen(1);
    const std::string first = Write("one.tap", TapOf({a}));
    Open(first);
    ASSERT_EQ(fileList->File().BlockCount(), 2);
    for (const bool listShown : {false, true}) {
        SCOPED_TRACE(listShown ? "list shown" : "list hidden");
        if (fileList->isVisible() != listShown)
            QTest::mouseClick(showFile, Qt::LeftButton);
        fileList->SetProgressTiming({.showAfter = 0ms, .refreshEvery = 0ms});
        const std::string path = Write("long.tap", LongTape(Screen(2)));
        // The list is a panel of the editor: the dialog stands over the editor either way.
        QWidget* const over = &form;
        bool pressed = false;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            auto* dialog = over->findChild<QProgressDialog*>("load_progress");
            if (pressed || !dialog || !dialog->isVisible())
                return;
            EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
            auto* cancel = dialog->findChild<QPushButton*>();
            ASSERT_NE(cancel, nullptr);
            QTest::mouseClick(cancel, Qt::LeftButton);
            pressed = true;
        });
        probe.start(0);
        Open(path);
        probe.stop();

        EXPECT_TRUE(pressed);
        EXPECT_EQ(Document().file.name, first);
        EXPECT_EQ(PictureBytes(), a);
        EXPECT_EQ(fileList->File().BlockCount(), 2);
        EXPECT_EQ(fileList->EditedIndex(), 1);
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(form.statusBar()->currentMessage(), "Loading cancelled");
        EXPECT_EQ(form.findChild<QProgressDialog*>(), nullptr);
        EXPECT_EQ(fileList->isVisible(), listShown);
    }
}
