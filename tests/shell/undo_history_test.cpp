// The undo history through the editing commands: every kind of edit undone and redone puts the
// pixels, attributes, selection and overlay back exactly; steps carry their names; the history
// is bounded by levels and by memory and starts anew with a loaded picture.
#include "../tools/selection_test_support.h"
#include "../tools/text_test_font.h"
#include "shell/clipboard.h"
#include "tools/area_operations.h"
#include "tools/document_edit.h"
#include "tools/selection_commands.h"
#include "tools/sinclair_text_tool.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tessera;
using tessera::test::FillPattern;
using tessera::test::Select;

namespace {

// Everything undo must restore.
struct TState {
    TMonoBitmap pixels;
    std::vector<uint8_t> attributes;
    TRect selection;
    TSelectionMode mode;
    TPictureOverlay overlay;
    bool operator==(const TState&) const = default;
};

TState StateOf(const TDocument& doc) {
    return {doc.Picture().Pixels, doc.Picture().Attributes, doc.Selection(), doc.SelectionMode(),
            IsOverlayMode(doc.SelectionMode()) ? doc.Overlay() : TPictureOverlay{}};
}

void Drag(TDocument& doc, std::vector<TPoint> points) {
    doc.MouseDown(points.front().x, points.front().y, false);
    for (size_t i = 1; i < points.size(); ++i)
        doc.MouseMove(points[i].x, points[i].y);
    doc.MouseUp(points.back().x, points.back().y);
}

// A patterned picture with a floating colour overlay moved away from where it was cut.
void FloatOverlay(TDocument& doc) {
    Select(doc, {8, 8, 40, 32});
    CreateOverlay(doc, TSelectionMode::ColourOverlay);
    doc.SetRectangle({64, 48, 0, 0});
}

struct TCommand {
    const char* name;
    std::function<void(TDocument&)> prepare;
    std::function<void(TDocument&)> run;
};

const TCommand Commands[] = {
    {"Freehand", [](TDocument&) {},
     [](TDocument& doc) {
         doc.SelectTool(FreehandTool);
         Drag(doc, {{3, 3}, {60, 20}, {90, 70}});
     }},
    {"Fill", [](TDocument&) {},
     [](TDocument& doc) {
         doc.SelectTool(FillTool);
         Drag(doc, {{2, 1}});
     }},
    {"Invert",
     [](TDocument& doc) {
         Select(doc, {16, 16, 80, 64});
     },
     [](TDocument& doc) { RunPixelOperation(doc, TAreaOperation::Invert); }},
    {"Flip Vertically", [](TDocument& doc) { FloatOverlay(doc); },
     [](TDocument& doc) { RunAttributeOperation(doc, TAreaOperation::FlipVertical); }},
    {"Merge Overlay", [](TDocument& doc) { FloatOverlay(doc); },
     [](TDocument& doc) { doc.SetMode(TSelectionMode::None); }},
    {"Rotate", [](TDocument& doc) { FloatOverlay(doc); },
     [](TDocument& doc) { RotateOverlayCommand(doc, 90); }},
    {"Text", [](TDocument&) {},
     [](TDocument& doc) {
         TSinclairTextTool text;
         text.SetOrigin({10, 12});
         text.buffer.Insert('A');
         text.buffer.Insert('b');
         doc.stroke.Begin(doc.drawing, false);
         TEdit edit = doc.BeginEdit("Text");
         text.Commit(edit.Pixels(), edit.StrokeMask(), tessera::test::MakeTestFonts(),
                     {false, false, true});
     }},
    {"Paste", [](TDocument& doc) { FloatOverlay(doc); },
     [](TDocument& doc) {
         const std::string text = CopySelection(doc).text;
         doc.placementPoint = {100, 100};
         ASSERT_TRUE(PasteSpectrumText(doc, text));
     }},
    {"Paste Image",
     [](TDocument& doc) {
         Select(doc, {0, 0, 16, 16});
     },
     [](TDocument& doc) {
         TSpectrumPicture converted;
         converted.NewPicture(16, 8);
         converted.Pixels.Fill(false);
         doc.placementPoint = {24, 40};
         PasteConvertedBitmap(doc, converted, "Paste Image");
     }},
    {"Cut",
     [](TDocument& doc) {
         Select(doc, {8, 8, 48, 40});
     },
     [](TDocument& doc) { CutSelection(doc); }},
};

TEST(UndoHistory, EveryCommandUndoesAndRedoesExactly) {
    for (const TCommand& command : Commands) {
        SCOPED_TRACE(command.name);
        TDocument doc;
        TSpectrumPicture patterned;
        FillPattern(patterned);
        doc.ReplacePicture(patterned);
        doc.drawing.colours = {2, 5, 1, 0};
        command.prepare(doc);
        const TState before = StateOf(doc);
        command.run(doc);
        const TState after = StateOf(doc);
        ASSERT_NE(after, before) << "the command changed something";
        EXPECT_EQ(doc.History().UndoName(), command.name);

        doc.Undo();
        EXPECT_EQ(StateOf(doc), before);
        EXPECT_EQ(doc.History().RedoName(), command.name);
        doc.Redo();
        EXPECT_EQ(StateOf(doc), after);
        doc.Undo();
        EXPECT_EQ(StateOf(doc), before) << "a second round trip";
    }
}

TEST(UndoHistory, ManyLevelsGoBackStepByStepAndANewEditDropsTheRedoSteps) {
    TDocument doc;
    doc.SelectTool(LineTool);
    std::vector<TState> states{StateOf(doc)};
    for (int i = 0; i < 5; ++i) {
        Drag(doc, {{0, 10 * i}, {200, 10 * i + 5}});
        states.push_back(StateOf(doc));
    }
    for (int i = 5; i > 0; --i) {
        doc.Undo();
        EXPECT_EQ(StateOf(doc), states[i - 1]) << "undo " << i;
    }
    doc.Undo();
    EXPECT_EQ(StateOf(doc), states[0]) << "nothing more to undo";
    doc.Redo();
    doc.Redo();
    EXPECT_EQ(StateOf(doc), states[2]);
    Drag(doc, {{5, 150}, {100, 150}});
    EXPECT_FALSE(doc.History().CanRedo());
    doc.Undo();
    EXPECT_EQ(StateOf(doc), states[2]);
}

TEST(UndoHistory, BoundedByLevelsAndMemoryOldestFirst) {
    TDocument doc;
    doc.SetUndoLevels(3);
    doc.SelectTool(LineTool);
    for (int i = 0; i < 6; ++i)
        Drag(doc, {{0, 10 * i}, {200, 10 * i}});
    const TState drawn = StateOf(doc);
    int undone = 0;
    for (; undone < 10 && doc.History().CanUndo(); ++undone)
        doc.Undo();
    EXPECT_EQ(undone, 3);
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(100, 20)) << "the third line was dropped";
    EXPECT_FALSE(doc.Picture().Pixels.IsInk(100, 30));
    while (doc.History().CanRedo())
        doc.Redo();
    EXPECT_EQ(StateOf(doc), drawn);

    // Whole-picture changes of a large picture: memory, not the count, limits them.
    TUndoHistory history;
    history.SetLimits(100, size_t{4} << 20);
    TSpectrumPicture picture;
    picture.NewPicture(2048, 2048);
    history.Reset(picture);
    for (int i = 0; i < 12; ++i) {
        history.Open("Invert", picture, {});
        for (uint8_t& byte : picture.Pixels.Bits())
            byte = static_cast<uint8_t>(~byte);
        history.Close(picture);
        EXPECT_LE(history.Bytes(), size_t{4} << 20);
    }
    EXPECT_GE(history.StepCount(), 1);
    EXPECT_LT(history.StepCount(), 12);
    EXPECT_EQ(history.UndoName(), "Invert") << "the newest step stays";
}

TEST(UndoHistory, StepsKeepOnlyTheChangedRectangle) {
    TDocument doc;
    ASSERT_TRUE(doc.NewPicture(2048, 2048));
    doc.SelectTool(LineTool);
    Drag(doc, {{100, 100}, {300, 100}});
    doc.Undo();
    doc.Redo();
    // 200 pixels of one row: a few dozen bytes of pixels and of cells, not 512 KiB.
    EXPECT_LT(doc.History().Bytes(), size_t{4096});
}

TEST(UndoHistory, LoadingStartsANewHistoryAndOneLevelActsAsASingleSnapshot) {
    TDocument doc;
    doc.SelectTool(LineTool);
    Drag(doc, {{0, 5}, {100, 5}});
    TSpectrumPicture loaded;
    FillPattern(loaded);
    doc.ReplacePicture(loaded);
    EXPECT_FALSE(doc.History().CanUndo());
    doc.Undo();
    EXPECT_EQ(doc.Picture().Pixels, loaded.Pixels) << "undo cannot go back past a load";

    doc.SetUndoLevels(1);
    Drag(doc, {{0, 50}, {100, 50}});
    const TState first = StateOf(doc);
    Drag(doc, {{0, 90}, {100, 90}});
    doc.Undo();
    EXPECT_EQ(StateOf(doc), first);
    doc.Undo();
    EXPECT_EQ(StateOf(doc), first) << "one level: undo twice gives the same state";
}

TEST(UndoHistory, ReturningToTheSavedStateClearsTheModifiedFlag) {
    TDocument doc;
    doc.SetUndoLevels(2);
    doc.SelectTool(LineTool);
    Drag(doc, {{0, 5}, {100, 5}});
    doc.SetModified(false); // saved here
    Drag(doc, {{0, 9}, {100, 9}});
    ASSERT_TRUE(doc.file.modified);
    doc.Undo();
    EXPECT_FALSE(doc.file.modified) << "back at the saved state";
    doc.Undo();
    EXPECT_TRUE(doc.file.modified) << "before the saved state";
    doc.Redo();
    EXPECT_FALSE(doc.file.modified);
    doc.Redo();
    EXPECT_TRUE(doc.file.modified);

    // Two levels: the step that led to the saved state is dropped, and the oldest state kept
    // is still known as the saved one.
    Drag(doc, {{0, 13}, {100, 13}});
    doc.Undo();
    doc.Undo();
    EXPECT_FALSE(doc.History().CanUndo());
    EXPECT_FALSE(doc.file.modified);

    // A change the history does not hold keeps every state modified until the next save.
    doc.Redo();
    doc.SetModified(false);
    Drag(doc, {{0, 20}, {100, 20}});
    doc.SetModified(true);
    doc.Undo();
    EXPECT_TRUE(doc.file.modified);
}

} // namespace
