// What goes onto the clipboard and comes off it, without a clipboard.
#include "shell/clipboard.h"
#include "tools/selection_commands.h"

#include "document_fixture.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace tessera;
using tessera::test::ChangePicture;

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
    ChangePicture(doc, Pattern);
    const TSpectrumPicture before = doc.Picture();
    Select(doc, {3, 3, 15, 15});
    const TClipboardPicture copy = CopySelection(doc);
    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::Selection);
    EXPECT_EQ(doc.Selection(), (TRect{3, 3, 15, 15})) << "the copy leaves the selection";
    EXPECT_EQ(doc.Picture().Pixels, before.Pixels);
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
    ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.Pixels.Fill(true); });
    ASSERT_TRUE(PasteSpectrumText(doc, copy.text));
    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::ColourOverlay);
    EXPECT_EQ(doc.Selection(), (TRect{0, 0, 16, 16}));
    EXPECT_EQ(doc.Overlay().margins, (TOverlayMargins{3, 1, 3, 1}));
    doc.SetMode(TSelectionMode::None);
    for (int y = 3; y < 15; ++y)
        for (int x = 3; x < 15; ++x)
            ASSERT_EQ(doc.Picture().Pixels.Get(x, y), before.Pixels.Get(x, y)) << x << "," << y;
    EXPECT_TRUE(doc.Picture().Pixels.Get(0, 0)) << "margins stay transparent";
    EXPECT_EQ(doc.Picture().AttributeAt(1, 1), before.AttributeAt(1, 1));
}

TEST(Clipboard, TransparentOverlayPastesAsTransparentOverlayWithoutAttributes) {
    TDocument doc;
    ChangePicture(doc, Pattern);
    Select(doc, {8, 8, 13, 12});
    CreateOverlay(doc, TSelectionMode::TransparentOverlay);
    const TPictureOverlay overlay = doc.Overlay();
    const TClipboardPicture copy = CopySelection(doc);
    DeleteOverlay(doc);
    doc.placementPoint = {40, 50};
    ASSERT_TRUE(PasteSpectrumText(doc, copy.text));
    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::TransparentOverlay);
    EXPECT_EQ(doc.Selection(), (TRect{40, 50, 45, 54}));
    EXPECT_EQ(doc.Overlay().pixels, overlay.pixels);
    EXPECT_TRUE(doc.Overlay().attributes.empty());
}

TEST(Clipboard, BadTextSwitchesTheSelectionOffAndChangesNothingElse) {
    TDocument doc;
    ChangePicture(doc, Pattern);
    Select(doc, {0, 0, 8, 8});
    CreateOverlay(doc, TSelectionMode::ColourOverlay);
    doc.SetRectangle({16, 16, 0, 0});
    EXPECT_FALSE(PasteSpectrumText(doc, "Tessera image\n\n0101\n01\n"));
    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::None);
    EXPECT_EQ(doc.Picture().AttributeAt(2, 2), doc.Picture().AttributeAt(0, 0))
        << "the floating overlay was merged";
    EXPECT_FALSE(IsSpectrumClipboardText("tessera image"));
}

TEST(Clipboard, CutErasesPixelsAndCellsAndOneUndoBringsBothBack) {
    TDocument doc;
    ChangePicture(doc, Pattern);
    const TSpectrumPicture before = doc.Picture();
    Select(doc, {8, 8, 16, 16});
    CopySelection(doc);
    CutSelection(doc);
    EXPECT_TRUE(doc.Picture().Pixels.Get(8, 9));
    EXPECT_EQ(doc.Picture().AttributeAt(1, 1), CurrentAttribute(doc.drawing.colours));
    EXPECT_TRUE(doc.file.modified);
    doc.Undo();
    EXPECT_EQ(doc.Picture().Pixels, before.Pixels);
    EXPECT_EQ(doc.Picture().Attributes, before.Attributes);

    CreateOverlay(doc, TSelectionMode::ColourOverlay);
    doc.SetRectangle({64, 64, 0, 0});
    CutSelection(doc);
    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::Selection);
    EXPECT_EQ(doc.Picture().Attributes, before.Attributes) << "a cut overlay is not merged";
}

TEST(Clipboard, UndoAfterPastingWithoutSelectionDropsThePastedOverlay) {
    TDocument doc;
    ChangePicture(doc, Pattern);
    Select(doc, {0, 0, 8, 8});
    const std::string text = CopySelection(doc).text;
    doc.SetMode(TSelectionMode::None);
    doc.placementPoint = {32, 32};
    ASSERT_TRUE(PasteSpectrumText(doc, text));
    const std::vector<uint8_t> attributes = doc.Picture().Attributes;
    doc.Undo();
    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::None);
    EXPECT_EQ(doc.Selection(), (TRect{0, 0, 8, 8}));
    EXPECT_EQ(doc.Picture().Attributes, attributes) << "dropped, not merged";
    EXPECT_FALSE(doc.file.modified);
}
