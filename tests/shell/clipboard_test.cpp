// What goes onto the clipboard and comes off it, without a clipboard.
#include "shell/clipboard.h"
#include "tools/selection_commands.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace tessera;

namespace {

void Select(TDocument& doc, TRect r) {
    doc.SetMode(TSelectionMode::None);
    doc.SetRectangle(r);
    doc.SetMode(TSelectionMode::Selection);
}

void Pattern(TSpectrumPicture& picture) {
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.Pixels.Set(x, y, (x + 2 * y) % 3 != 0);
    for (size_t i = 0; i < picture.Attributes.size(); ++i)
        picture.Attributes[i] = static_cast<uint8_t>(i * 7);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(Clipboard, UnalignedSelectionCopiesWithMarginsAndPastesBackInPlace) {
    TDocument doc;
    Pattern(doc.picture);
    const TSpectrumPicture before = doc.picture;
    Select(doc, {3, 3, 15, 15});
    const TClipboardPicture copy = CopySelection(doc);
    EXPECT_EQ(doc.selectionMode, TSelectionMode::Selection);
    EXPECT_EQ(doc.selection, (TRect{3, 3, 15, 15})) << "the copy leaves the selection";
    EXPECT_EQ(doc.picture.Pixels, before.Pixels);
    EXPECT_EQ(copy.image.Width(), 12);
    EXPECT_EQ(copy.image.Height(), 12);
    EXPECT_EQ(copy.image.Row(0)[0], doc.PlainImage().Row(3)[3]);

    ASSERT_TRUE(IsSpectrumClipboardText(copy.text));
    const std::vector<std::string> lines = Lines(copy.text);
    int pixelLines = 0;
    for (const std::string& line : lines)
        if (line.size() == 16 && line.find_first_not_of("01*") == std::string::npos) {
            ++pixelLines;
            const bool margin = pixelLines <= 3 || pixelLines == 16;
            EXPECT_EQ(line.find_first_not_of('*') == std::string::npos, margin) << line;
            if (!margin) {
                EXPECT_EQ(line.substr(0, 3), "***");
                EXPECT_EQ(line.substr(15), "*");
            }
        }
    EXPECT_EQ(pixelLines, 16);

    // Pasted elsewhere after the picture changed: the same pixels and cells come back.
    doc.picture.Pixels.Fill(true);
    ASSERT_TRUE(PasteSpectrumText(doc, copy.text));
    EXPECT_EQ(doc.selectionMode, TSelectionMode::ColourOverlay);
    EXPECT_EQ(doc.selection, (TRect{0, 0, 16, 16}));
    EXPECT_EQ(doc.overlay.margins, (TOverlayMargins{3, 1, 3, 1}));
    doc.SetMode(TSelectionMode::None);
    for (int y = 3; y < 15; ++y)
        for (int x = 3; x < 15; ++x)
            ASSERT_EQ(doc.picture.Pixels.Get(x, y), before.Pixels.Get(x, y)) << x << "," << y;
    EXPECT_TRUE(doc.picture.Pixels.Get(0, 0)) << "margins stay transparent";
    EXPECT_EQ(doc.picture.AttributeAt(1, 1), before.AttributeAt(1, 1));
}

TEST(Clipboard, TransparentOverlayPastesAsTransparentOverlayWithoutAttributes) {
    TDocument doc;
    Pattern(doc.picture);
    Select(doc, {8, 8, 13, 12});
    CreateOverlay(doc, TSelectionMode::TransparentOverlay);
    const TPictureOverlay overlay = doc.overlay;
    const TClipboardPicture copy = CopySelection(doc);
    DeleteOverlay(doc);
    doc.placementPoint = {40, 50};
    ASSERT_TRUE(PasteSpectrumText(doc, copy.text));
    EXPECT_EQ(doc.selectionMode, TSelectionMode::TransparentOverlay);
    EXPECT_EQ(doc.selection, (TRect{40, 50, 45, 54}));
    EXPECT_EQ(doc.overlay.pixels, overlay.pixels);
    EXPECT_TRUE(doc.overlay.attributes.empty());
}

TEST(Clipboard, BadTextSwitchesTheSelectionOffAndChangesNothingElse) {
    TDocument doc;
    Pattern(doc.picture);
    Select(doc, {0, 0, 8, 8});
    CreateOverlay(doc, TSelectionMode::ColourOverlay);
    doc.SetRectangle({16, 16, 0, 0});
    EXPECT_FALSE(PasteSpectrumText(doc, "Tessera image\n\n0101\n01\n"));
    EXPECT_EQ(doc.selectionMode, TSelectionMode::None);
    EXPECT_EQ(doc.picture.AttributeAt(2, 2), doc.picture.AttributeAt(0, 0))
        << "the floating overlay was merged";
    EXPECT_FALSE(IsSpectrumClipboardText("tessera image"));
}

TEST(Clipboard, CutErasesPixelsAndCellsAndOneUndoBringsBothBack) {
    TDocument doc;
    Pattern(doc.picture);
    const TSpectrumPicture before = doc.picture;
    Select(doc, {8, 8, 16, 16});
    CopySelection(doc);
    CutSelection(doc);
    EXPECT_TRUE(doc.picture.Pixels.Get(8, 9));
    EXPECT_EQ(doc.picture.AttributeAt(1, 1), CurrentAttribute(doc.drawing.colours));
    EXPECT_TRUE(doc.file.modified);
    doc.RestoreUndo();
    EXPECT_EQ(doc.picture.Pixels, before.Pixels);
    EXPECT_EQ(doc.picture.Attributes, before.Attributes);

    CreateOverlay(doc, TSelectionMode::ColourOverlay);
    doc.SetRectangle({64, 64, 0, 0});
    CutSelection(doc);
    EXPECT_EQ(doc.selectionMode, TSelectionMode::Selection);
    EXPECT_EQ(doc.picture.Attributes, before.Attributes) << "a cut overlay is not merged";
}

TEST(Clipboard, UndoAfterPastingWithoutSelectionDropsThePastedOverlay) {
    TDocument doc;
    Pattern(doc.picture);
    Select(doc, {0, 0, 8, 8});
    const std::string text = CopySelection(doc).text;
    doc.SetMode(TSelectionMode::None);
    doc.SaveUndo();
    doc.placementPoint = {32, 32};
    ASSERT_TRUE(PasteSpectrumText(doc, text));
    const std::vector<uint8_t> attributes = doc.picture.Attributes;
    doc.RestoreUndo();
    EXPECT_EQ(doc.selectionMode, TSelectionMode::None);
    EXPECT_EQ(doc.selection, (TRect{0, 0, 8, 8}));
    EXPECT_EQ(doc.picture.Attributes, attributes) << "dropped, not merged";
    EXPECT_FALSE(doc.file.modified);
}
