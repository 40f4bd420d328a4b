// The block list session: loads that keep or empty the list, the empty block offered for a
// file with nothing editable, the add options, deleting and moving around the edited block,
// storing the editor's bytes back, and progress over a long load.
#include "spectrum/block_list_session.h"

#include "../shell/scripted_dialogs.h"
#include "common/file_io.h"
#include "recording_progress.h"
#include "scratch_folder.h"
#include "tape_builder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tessera;
using namespace tessera::test;
namespace fs = std::filesystem;

namespace {

TBytes ScreenTap(uint8_t start) {
    return Join(
        {TapBlock(0, Header(3, "pic", 6912, 16384, 32768)), TapBlock(0xFF, Counting(6912, start))});
}

TBytes CutShort(TBytes bytes) {
    bytes.resize(bytes.size() - 50);
    return bytes;
}

// A TZX with a text block and nothing the editor can show.
TBytes TextOnlyTzx() {
    return Join({TzxHeader(), TBytes{0x30}, TzxText("hi")});
}

// The editor of 6912-byte screens, as a plain buffer.
class BlockListSession : public ::testing::Test {
protected:
    void SetUp() override {
        TBlockListHost host;
        host.canStoreBack = [] { return true; };
        host.isCompatible = [](int, const std::vector<uint8_t>* data, int length) {
            return data && length == 6912;
        };
        host.getEditedData = [this] { return editor; };
        host.loadIntoEditor = [this](const std::vector<uint8_t>& bytes) {
            editor = bytes;
            ++loads;
            return true;
        };
        host.setHostModified = [this](bool modified) { hostModified = modified; };
        session.Configure(ScreenTools, host);
        session.File().AttachListView(&view);
    }
    void TearDown() override { session.File().AttachListView(nullptr); }

    TLoadResult Load(const TBytes& bytes, const std::string& name, TFailedLoad failed) {
        return session.Load(bytes, static_cast<int64_t>(bytes.size()), name, failed);
    }
    TBytes Data(int index) { return *session.File().GetBlockData(index); }

    TScriptedDialogs dialogs;
    TBlockListSession session{dialogs};
    TBlockListView view;
    TBytes editor;
    int loads = 0;
    bool hostModified = false;
};

} // namespace

// Every load starts from a list with one screen being edited.
TEST_F(BlockListSession, LoadsReplaceKeepOrEmptyTheList) {
    struct Case {
        const char* name;
        TBytes bytes;
        const char* fileName;
        TFailedLoad failed;
        std::optional<TAnswer> answer; // to the empty-block question, when it is asked
        TLoadResult result;
        int blocks;
        int edited;
        uint8_t editorFirst; // the first byte the editor holds afterwards
    };
    const Case cases[] = {
        {"another tape",
         ScreenTap(9),
         "b.tap",
         TFailedLoad::KeepsList,
         {},
         TLoadResult::Loaded,
         2,
         1,
         9},
        {"cut tape kept",
         CutShort(ScreenTap(9)),
         "c.tap",
         TFailedLoad::KeepsList,
         {},
         TLoadResult::Unreadable,
         2,
         1,
         1},
        {"cut tape emptied",
         CutShort(ScreenTap(9)),
         "c.tap",
         TFailedLoad::EmptiesList,
         {},
         TLoadResult::Unreadable,
         0,
         -1,
         1},
        {"unknown kind",
         ScreenTap(9),
         "c.xyz",
         TFailedLoad::KeepsList,
         {},
         TLoadResult::Unreadable,
         2,
         1,
         1},
        {"declined kept", TextOnlyTzx(), "t.tzx", TFailedLoad::KeepsList, TAnswer::Cancel,
         TLoadResult::NothingEditable, 2, 1, 1},
        {"declined emptied", TextOnlyTzx(), "t.tzx", TFailedLoad::EmptiesList, TAnswer::No,
         TLoadResult::NothingEditable, 0, -1, 1},
        // Text, the header named "blank" and the empty screen, which is edited.
        {"empty screen added", TextOnlyTzx(), "t.tzx", TFailedLoad::KeepsList, TAnswer::Yes,
         TLoadResult::Loaded, 3, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Load(ScreenTap(1), "a.tap", TFailedLoad::EmptiesList), TLoadResult::Loaded);
        ASSERT_EQ(session.EditedIndex(), 1);
        dialogs.questions.clear();
        if (c.answer) {
            dialogs.answers = {*c.answer};
            dialogs.inputs = {std::string("blank")};
        }
        hostModified = false;

        EXPECT_EQ(Load(c.bytes, c.fileName, c.failed), c.result);
        EXPECT_EQ(dialogs.questions.size(), c.answer ? 1u : 0u);
        EXPECT_EQ(session.File().BlockCount(), c.blocks);
        EXPECT_EQ(session.EditedIndex(), c.edited);
        EXPECT_EQ(view.ItemCount(), c.blocks) << "the bound list follows";
        ASSERT_EQ(editor.size(), 6912u);
        EXPECT_EQ(editor[0], c.editorFirst);
        EXPECT_EQ(session.LastError().empty(), c.result == TLoadResult::Loaded)
            << session.LastError();
        EXPECT_FALSE(hostModified) << "a load is not an edit";
        dialogs.inputs.clear();
    }
    // The added screen has white paper and the header the typed name.
    EXPECT_EQ(session.File().GetBlockKind(1), KindScreenHeader);
    EXPECT_EQ(editor[6144], 56);
}

TEST_F(BlockListSession, OpenReadsTheFileOnceAndEditsItsFirstScreen) {
    const fs::path dir = tessera::test::MakeScratchFolder("tessera-session");
    const std::string path = (dir / "two.tap").string();
    std::string error;
    ASSERT_TRUE(WriteFileSafely(path, Join({ScreenTap(3), ScreenTap(4)}), error)) << error;
    EXPECT_EQ(session.Open(path, TFailedLoad::KeepsList), TLoadResult::Loaded);
    EXPECT_EQ(session.File().BlockCount(), 4);
    EXPECT_EQ(session.EditedIndex(), 1);
    EXPECT_EQ(loads, 1) << "the editor gets the screen once";
    EXPECT_EQ(editor, Counting(6912, 3));

    EXPECT_EQ(session.Open((dir / "missing.tap").string(), TFailedLoad::KeepsList),
              TLoadResult::Unreadable);
    EXPECT_FALSE(session.LastError().empty());
    EXPECT_EQ(session.File().BlockCount(), 4);
    fs::remove_all(dir);
}

TEST_F(BlockListSession, AddOptionsSayWhatIsAdded) {
    struct Case {
        const char* name;
        TAddOptions options;
        std::optional<std::string> typed; // the header name box's answer when it opens
        std::vector<int> kinds;           // the list afterwards
        int edited;
        bool modified;
    };
    const Case cases[] = {
        {"new tape",
         {.clearList = true, .askHeaderName = true, .addEmptyBlock = true},
         "cover",
         {KindScreenHeader, KindScreenData},
         1,
         false},
        {"header button",
         {.askHeaderName = true, .markModified = true},
         "more",
         {KindScreenHeader, KindScreenData, KindScreenHeader},
         1,
         true},
        {"header cancelled",
         {.askHeaderName = true, .markModified = true},
         std::nullopt,
         {KindScreenHeader, KindScreenData},
         1,
         false},
        {"block button",
         {.addEmptyBlock = true, .markModified = true},
         {},
         {KindScreenHeader, KindScreenData, KindScreenData},
         2,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Load(ScreenTap(1), "a.tap", TFailedLoad::EmptiesList), TLoadResult::Loaded);
        hostModified = false;
        dialogs.inputCaptions.clear();
        if (c.options.askHeaderName)
            dialogs.inputs = {c.typed};
        session.AddHeaderAndBlock(TBlockFamily::Screen, c.options);
        std::vector<int> kinds;
        for (int i = 0; i < session.File().BlockCount(); ++i)
            kinds.push_back(session.File().GetBlockKind(i));
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(session.EditedIndex(), c.edited);
        EXPECT_EQ(hostModified, c.modified);
        EXPECT_EQ(dialogs.inputCaptions,
                  c.options.askHeaderName ? std::vector<std::string>{"Enter SCREEN$ header name..."}
                                          : std::vector<std::string>{});
    }
}

TEST_F(BlockListSession, DeleteAndMoveKeepTrackOfTheEditedBlock) {
    // Text, header, screen, header, screen: the first screen is edited.
    const TBytes tzx = Join({TzxHeader(), TBytes{0x30}, TzxText("a"), TBytes{0x10, 0, 0},
                             TapBlock(0, Header(3, "one", 6912, 16384, 32768)), TBytes{0x10, 0, 0},
                             TapBlock(0xFF, Counting(6912, 1)), TBytes{0x10, 0, 0},
                             TapBlock(0xFF, Counting(6912, 2))});
    ASSERT_EQ(Load(tzx, "m.tzx", TFailedLoad::EmptiesList), TLoadResult::Loaded);
    ASSERT_EQ(session.EditedIndex(), 2);
    EXPECT_TRUE(session.CanMoveUp());
    session.File().SelectOnly(0);
    EXPECT_TRUE(session.CanDelete());
    EXPECT_FALSE(session.CanMoveUp()) << "only the selected edited block moves";
    EXPECT_FALSE(session.CanMoveDown());

    session.File().SelectOnly(2);
    session.DeleteSelected();
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Edited block cannot be deleted!"});
    EXPECT_EQ(session.File().BlockCount(), 4);
    EXPECT_FALSE(hostModified);

    ASSERT_TRUE(session.CanMoveDown());
    session.MoveEditedDown();
    EXPECT_EQ(session.EditedIndex(), 3);
    EXPECT_EQ(Data(3), Counting(6912, 1));
    EXPECT_TRUE(hostModified);
    EXPECT_FALSE(session.CanMoveDown()) << "it is last";
    session.MoveEditedUp();
    EXPECT_EQ(session.EditedIndex(), 2);

    session.File().SelectRange(0, 1);
    session.DeleteSelected();
    EXPECT_EQ(session.EditedIndex(), 0);
    EXPECT_EQ(Data(0), Counting(6912, 1));
    EXPECT_EQ(session.File().BlockCount(), 2);
}

TEST_F(BlockListSession, SwitchingAndSavingStoreTheEditorsBytesBack) {
    ASSERT_EQ(Load(Join({ScreenTap(1), ScreenTap(2)}), "a.tap", TFailedLoad::EmptiesList),
              TLoadResult::Loaded);
    editor.assign(6912, 0xAA);
    session.SelectItem(3);
    EXPECT_EQ(Data(1), TBytes(6912, 0xAA));
    EXPECT_EQ(editor, Counting(6912, 2));
    session.SelectItem(2); // a header: the editor keeps the screen
    EXPECT_EQ(session.EditedIndex(), 3);

    const fs::path dir = tessera::test::MakeScratchFolder("tessera-save");
    editor.assign(6912, 0xBB);
    EXPECT_TRUE(session.Save((dir / "out.tap").string()));
    TBytes written;
    std::string error;
    ASSERT_TRUE(ReadWholeFile((dir / "out.tap").string(), written, error)) << error;
    EXPECT_EQ(TBytes(written.end() - 6913, written.end() - 1), TBytes(6912, 0xBB));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(session.Save((dir / "out.scr").string())) << "not a tape";
    fs::remove_all(dir);
}

TEST(BlockListSessionProgram, StoringAProgramUpdatesItsHeadersLength) {
    TScriptedDialogs dialogs;
    TBlockListSession session(dialogs);
    TBytes program{1, 2, 3};
    TBlockListHost host;
    host.canStoreBack = [] { return true; };
    host.isCompatible = [](int kind, const std::vector<uint8_t>*, int) {
        return kind == KindProgramData;
    };
    host.getEditedData = [&] { return program; };
    host.loadIntoEditor = [](const std::vector<uint8_t>&) { return true; };
    session.Configure(ProgramTools, host);
    dialogs.inputs = {std::string("prog")};
    session.AddHeaderAndBlock(TBlockFamily::Program,
                              {.clearList = true, .askHeaderName = true, .addEmptyBlock = true});
    ASSERT_EQ(session.EditedIndex(), 1);
    int length = -1, variables = -1;
    ASSERT_TRUE(session.File().GetProgramLengths(0, length, variables));
    EXPECT_EQ(length, 0);
    session.StoreEditedBlock();
    ASSERT_TRUE(session.File().GetProgramLengths(0, length, variables));
    EXPECT_EQ(length, 3);
    EXPECT_EQ(variables, 0);
}

// A tape of 50,000 header and data pairs (1.4 MB): the display moves in many small steps,
// forward only, through reading and expanding, and ends full.
namespace {

// 50,000 header and data pairs with a screen at the end: 1.4 MB.
TBytes LongTape() {
    TBytes tape;
    const TBytes pair =
        Join({TapBlock(0, Header(3, "part", 3, 32768, 0)), TapBlock(0xFF, TBytes{1, 2, 3})});
    const int pairs = 50000;
    tape.reserve(pair.size() * pairs + ScreenTap(0).size());
    for (int i = 0; i < pairs; ++i)
        PutBytes(tape, pair);
    PutBytes(tape, ScreenTap(5));
    return tape;
}

} // namespace

TEST_F(BlockListSession, LongLoadReportsProgressInSteps) {
    const TBytes tape = LongTape();
    const int pairs = 50000;
    ASSERT_GT(tape.size(), 1'400'000u);

    TRecordingProgress progress;
    ASSERT_EQ(session.Load(tape, static_cast<int64_t>(tape.size()), "big.tap",
                           TFailedLoad::EmptiesList, &progress),
              TLoadResult::Loaded);
    EXPECT_GE(session.File().BlockCount(), 2 * pairs + 2);
    EXPECT_EQ(session.EditedIndex(), session.File().BlockCount() - 1);
    ASSERT_GT(progress.maximum, 0);
    ASSERT_GE(progress.positions.size(), 100u) << "steps, not a jump";
    EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
    EXPECT_EQ(progress.positions.back(), progress.maximum);
    // Both halves move: reading, then expanding.
    const auto half = std::find_if(progress.positions.begin(), progress.positions.end(),
                                   [&](int64_t p) { return p >= progress.maximum / 2; });
    EXPECT_GT(std::distance(progress.positions.begin(), half), 20);
    EXPECT_GT(std::distance(half, progress.positions.end()), 20);
}

// The progress display is told the load is over before the question about an empty block is
// asked, so that its dialog does not stand over the question.
TEST_F(BlockListSession, ProgressIsOverBeforeTheEmptyBlockQuestion) {
    struct TQuestionWatch : TRecordingProgress {
        const TScriptedDialogs* dialogs = nullptr;
        int questionsWhenFinished = -1;
        void Finished() override {
            questionsWhenFinished = static_cast<int>(dialogs->questions.size());
        }
    };
    TQuestionWatch progress;
    progress.dialogs = &dialogs;
    dialogs.answers.push_back(TAnswer::No);
    const TBytes tape = TextOnlyTzx();
    EXPECT_EQ(session.Load(tape, static_cast<int64_t>(tape.size()), "t.tzx", TFailedLoad::KeepsList,
                           &progress),
              TLoadResult::NothingEditable);
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(progress.questionsWhenFinished, 0);
}

// A cancelled load leaves everything as it was, whether the list would keep or empty itself on
// failure; while the tape is read, it stops at the next report.
TEST_F(BlockListSession, CancelledLoadLeavesTheListAndTheEditorAsTheyWere) {
    const TBytes tape = LongTape();
    struct Case {
        const char* when;
        int cancelAfter; // reports; reading makes the first 1000 steps, expanding the rest
        bool stopsAtOnce;
    };
    const Case cases[] = {{"before reading", 1, true},
                          {"while reading", 500, true},
                          {"while expanding", 1500, false}};
    for (const TFailedLoad failed : {TFailedLoad::EmptiesList, TFailedLoad::KeepsList})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.when);
            ASSERT_EQ(Load(ScreenTap(1), "one.tap", TFailedLoad::EmptiesList), TLoadResult::Loaded);
            const TBytes editorBefore = editor;
            const int loadsBefore = loads;
            hostModified = false;
            TRecordingProgress progress;
            progress.cancelAfter = c.cancelAfter;
            EXPECT_EQ(
                session.Load(tape, static_cast<int64_t>(tape.size()), "big.tap", failed, &progress),
                TLoadResult::Cancelled);
            EXPECT_EQ(session.File().BlockCount(), 2);
            EXPECT_EQ(view.ItemCount(), 2);
            EXPECT_EQ(session.EditedIndex(), 1);
            EXPECT_EQ(Data(1), Counting(6912, 1));
            EXPECT_EQ(editor, editorBefore);
            EXPECT_EQ(loads, loadsBefore);
            EXPECT_FALSE(hostModified);
            EXPECT_TRUE(dialogs.questions.empty());
            EXPECT_TRUE(dialogs.messages.empty());
            if (c.stopsAtOnce)
                EXPECT_EQ(progress.positions.size(), static_cast<size_t>(c.cancelAfter));
        }
}
