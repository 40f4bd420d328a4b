// Copy and paste through the real clipboard of the offscreen platform, and the paste commands
// following its contents.
#include "../scripted_dialogs.h"
#include "shell/ui/clipboard_exchange.h"
#include "shell/ui/main_form.h"
#include "tools/selection_commands.h"

#include "document_fixture.h"
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace tessera;
using tessera::editor::Tmainform;
using tessera::test::ChangePicture;

namespace {

void Select(TDocument& doc, TRect r) {
    doc.SetMode(TSelectionMode::None);
    doc.SetRectangle(r);
    doc.SetMode(TSelectionMode::Selection);
}

} // namespace

TEST(ClipboardExchange, CopyPutsTextAndImageAndPasteRestoresPixelsAttributesAndMargins) {
    TDocument doc;
    ChangePicture(doc, [](TSpectrumPicture& picture) {
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x)
                picture.Pixels.Set(x, y, (x * 3 + y) % 4 != 0);
        for (size_t i = 0; i < picture.Attributes.size(); ++i)
            picture.Attributes[i] = static_cast<uint8_t>(i * 13);
    });
    const TSpectrumPicture before = doc.Picture();
    Select(doc, {3, 5, 20, 9});
    CreateOverlay(doc, TSelectionMode::ColourOverlay);
    const TPictureOverlay overlay = doc.Overlay();
    const TRect frame = doc.Selection();

    TClipboardExchange exchange;
    exchange.Copy(doc);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->text().startsWith(QStringLiteral("Tessera image")));
    const QImage image = qvariant_cast<QImage>(data->imageData());
    ASSERT_FALSE(image.isNull()) << "any image program can paste the copy";
    EXPECT_EQ(image.size(), QSize(24, 16));
    EXPECT_EQ(image.pixel(3, 5) & 0xFFFFFF, doc.PlainImage().Row(5)[3] & 0xFFFFFF);
    EXPECT_TRUE(exchange.CanPasteSpectrumGraphic());
    EXPECT_TRUE(exchange.CanPasteBitmap());

    // Into a fresh document: the overlay comes back exactly, at the copy position.
    TDocument other;
    other.placementPoint = doc.placementPoint;
    ASSERT_TRUE(exchange.PasteSpectrumGraphic(other));
    EXPECT_EQ(other.SelectionMode(), TSelectionMode::ColourOverlay);
    EXPECT_EQ(other.Overlay(), overlay);
    EXPECT_EQ(other.Selection(), frame);
    other.SetMode(TSelectionMode::None);
    for (int y = 5; y < 9; ++y)
        for (int x = 3; x < 20; ++x)
            ASSERT_EQ(other.Picture().Pixels.Get(x, y), before.Pixels.Get(x, y));
    EXPECT_EQ(other.Picture().AttributeAt(2, 1), before.AttributeAt(2, 1));
}

TEST(ClipboardExchange, PasteCommandsFollowTheClipboard) {
    Tmainform form;
    QAction* paste = form.findChild<QAction*>(QStringLiteral("internalpaste_action"));
    ASSERT_NE(paste, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("plain words"));
    EXPECT_FALSE(paste->isEnabled());

    Select(form.Document(), {0, 0, 8, 8});
    form.findChild<QAction*>(QStringLiteral("copy_action"))->trigger();
    EXPECT_TRUE(paste->isEnabled());

    QGuiApplication::clipboard()->setText(QStringLiteral("Tessera image\n\n01\n0\n"));
    EXPECT_TRUE(paste->isEnabled()) << "the title decides, as another program may write one";
    test::TScriptedDialogs dialogs;
    form.SetDialogs(&dialogs);
    paste->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "Error reading clipboard data!");
    EXPECT_EQ(form.Document().SelectionMode(), TSelectionMode::None);
    form.SetDialogs(nullptr);

    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    EXPECT_FALSE(paste->isEnabled());
}

TEST(ClipboardExchange, PastedBitmapIsConvertedAndFloatsAsColourOverlay) {
    Tmainform form;
    QAction* paste = form.findChild<QAction*>(QStringLiteral("externalpaste_action"));
    ASSERT_NE(paste, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("no picture"));
    EXPECT_FALSE(paste->isEnabled());
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::black);
    QGuiApplication::clipboard()->setImage(image);
    ASSERT_TRUE(paste->isEnabled()) << "a picture copied elsewhere enables the item at once";

    TDocument& doc = form.Document();
    doc.placementPoint = {24, 16};
    int given = 0;
    form.importPastedBitmap = [&](const TColourImage& source, TSpectrumPicture& result) {
        given = source.Width();
        result.NewPicture(16, 8);
        result.Pixels.Set(0, 0, false);
        result.Attributes = {0x47, 0x11};
        return true;
    };
    paste->trigger();
    EXPECT_EQ(given, 16);
    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::ColourOverlay);
    EXPECT_EQ(doc.Selection(), (TRect{24, 16, 40, 24}));
    EXPECT_EQ(doc.Overlay().attributes, (std::vector<uint8_t>{0x47, 0x11}));
    EXPECT_EQ(doc.Overlay().margins, TOverlayMargins{});
    doc.Undo();
    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::None) << "undo drops the pasted bitmap";
}
