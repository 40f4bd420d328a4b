// The largest picture the editor makes, through the main window: created, drawn on at zoom 8
// in its far corner (the display converting only the part in view), undone, saved as TES and
// exported at half size, while the process's memory stays within a few copies of what the
// picture and its display need.
#include "../scripted_dialogs.h"
#include "model/ui/picture_canvas.h"
#include "pictures/image_decode.h"
#include "pictures/picture_formats.h"
#include "process_memory.h"
#include "scratch_folder.h"
#include "shell/ui/main_form.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using namespace tessera;
using tessera::editor::Tmainform;
using tessera::test::PeakResidentBytes;
using tessera::test::ResidentBytes;
using tessera::test::TScriptedDialogs;
namespace fs = std::filesystem;

namespace {

constexpr int Side = 8192;

bool AllPaper(const TMonoBitmap& pixels) {
    for (int y = 0; y < pixels.Height(); ++y) {
        const uint8_t* row = pixels.Row(y);
        if (!std::all_of(row, row + pixels.Stride(), [](uint8_t b) { return b == 0xFF; }))
            return false;
    }
    return true;
}

std::vector<uint32_t> Region(const TDisplayRegion& display, const TRect& area) {
    std::vector<uint32_t> pixels;
    for (int y = area.top; y < area.bottom; ++y)
        pixels.insert(pixels.end(), display.Pixel(area.left, y), display.Pixel(area.right, y));
    return pixels;
}

bool SanitizedBuild() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
    return __has_feature(address_sanitizer);
#else
    return false;
#endif
}

} // namespace

TEST(HugePicture, DrawScrollUndoSaveAndExportAtTheLargestSize) {
    const fs::path dir = tessera::test::MakeScratchFolder("tessera-huge");
    TScriptedDialogs dialogs;
    Tmainform form;
    form.SetDialogs(&dialogs);
    form.resize(1000, 720);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const int64_t before = PeakResidentBytes();
    const int64_t residentBefore = ResidentBytes();
    const int64_t pictureBytes = int64_t(Side) * Side / 8 + int64_t(Side / 8) * (Side / 8);

    form.FileFlows().StartNewPicture("tes", Side, Side);
    const TSpectrumPicture& picture = form.Document().Picture();
    ASSERT_EQ(picture.Pixels.Width(), Side);
    ASSERT_EQ(picture.Pixels.Height(), Side);
    QTest::qWait(20);
    // The new picture, its undo base and stroke mask: the shown window converts only the
    // part in view, never a colour image of the whole picture (256 MiB at this size).
    const int64_t newPictureGrowth = ResidentBytes() - residentBefore;
    std::cout << "a new picture grew resident memory by " << newPictureGrowth / (1 << 20)
              << " MiB\n";
    if (!SanitizedBuild()) {
        EXPECT_LT(newPictureGrowth, 4 * pictureBytes);
    }

    // Zoom 8 makes the canvas 65536 pixels a side; only the part in view is painted.
    form.SetZoom(8);
    auto* scroll = form.findChild<QScrollArea*>("screens_ScrollBox");
    auto* canvas = form.findChild<TPictureCanvas*>("screens_PaintBox");
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->width(), Side * 8);
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    QTest::qWait(20);
    const QPoint corner = canvas->mapFrom(scroll->viewport(), QPoint(0, 0));
    EXPECT_GT(corner.x(), Side * 8 - 2000) << "scrolled to the far corner";

    // A freehand stroke across the picture's last cells, undone (twice gives the same state:
    // nothing older to undo on a new picture), then drawn again.
    form.findChild<QToolButton*>("freehand_toolbutton")->click();
    const QPoint start(Side * 8 - 200, Side * 8 - 120);
    auto stroke = [&] {
        QTest::mousePress(canvas, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(canvas, start + QPoint(step * 20, step * 8));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, start + QPoint(160, 64));
    };
    stroke();
    ASSERT_TRUE(picture.Pixels.IsInk(Side - 25, Side - 15)) << "the stroke's start is ink";
    EXPECT_TRUE(form.Document().file.modified);
    for (int undo = 0; undo < 2; ++undo) {
        QTest::keyClick(scroll, Qt::Key_Backspace, Qt::ShiftModifier);
        EXPECT_TRUE(AllPaper(picture.Pixels)) << "undo took the stroke back";
    }
    stroke();

    // The display holds only the part in view, and it shows what a render of a larger part
    // around it shows there.
    TDocument& document = form.Document();
    const TRect area = canvas->VisibleArea();
    EXPECT_EQ(document.display.visibleArea, area);
    ASSERT_GT(area.Width(), 0);
    EXPECT_LT(area.Width(), 400) << "zoom 8 shows a small part of the picture";
    EXPECT_EQ(area.right, Side);
    EXPECT_EQ(document.displayImage.Area(), CellsTouched(area, Side, Side));
    const TDisplayRegion around =
        document.RenderRegion({area.left - 100, area.top - 60, area.right, area.bottom});
    EXPECT_EQ(Region(document.displayImage, area), Region(around, area));

    const std::string tes = (dir / "huge.tes").string();
    ASSERT_TRUE(form.FileFlows().SaveToFile(tes, false));
    TSpectrumPicture reread;
    std::string message;
    ASSERT_TRUE(LoadPictureFile(tes, *FindPictureReader("tes"), reread, message)) << message;
    EXPECT_TRUE(reread.Pixels == picture.Pixels);
    EXPECT_EQ(reread.Attributes, picture.Attributes);

    form.FileFlows().SetSaveOptionsQuestion("png", [](const TMonoBitmap&, TSaveOptions& options) {
        options.scalePercent = 50;
        return true;
    });
    const std::string png = (dir / "half.png").string();
    ASSERT_TRUE(form.FileFlows().SaveToFile(png, false));
    TColourImage exported;
    ASSERT_TRUE(LoadImageFile(png, exported, message)) << message;
    EXPECT_EQ(exported.Width(), Side / 2);
    EXPECT_EQ(exported.Height(), Side / 2);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();

    // The picture (8 MiB of pixels, 1 MiB of attributes) is shown through the part in view
    // only. The largest passing need is the TES text at a character a pixel (64 MiB), read
    // back whole, or the decoded half-size export (64 MiB); beside it the undo copy, stroke
    // mask and reread picture stay within a few picture-sized copies: a colour image of the
    // whole picture (256 MiB) would not.
    const int64_t grown = PeakResidentBytes() - before;
    const int64_t tesText = int64_t(Side) * Side;
    std::cout << "peak memory " << PeakResidentBytes() / (1 << 20) << " MiB, grown by "
              << grown / (1 << 20) << " MiB\n";
    if (!SanitizedBuild()) {
        EXPECT_LT(grown, tesText + 8 * pictureBytes);
    }
    fs::remove_all(dir);
}
