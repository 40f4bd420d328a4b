// The paint box shows the display image scaled by the zoom and reports mouse events in its own
// pixels; the tool cursors are distinct pictures with their hot spot inside.
#include "model/ui/picture_canvas.h"
#include "model/ui/tool_cursors.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace tessera {
namespace {

TEST(PictureCanvas, ShowsEachPicturePixelAsAZoomBlock) {
    TDisplayRegion display({0, 0, 16, 8}, Rgb(255, 255, 255));
    display.Set(3, 2, Rgb(255, 0, 0));
    display.Set(15, 7, Rgb(0, 0, 255));
    TPictureCanvas canvas;
    canvas.SetDisplay(&display, QSize(16, 8), 3);
    EXPECT_EQ(canvas.size(), QSize(48, 24));

    const QImage shown = canvas.grab().toImage();
    EXPECT_EQ(shown.pixelColor(9, 6), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(11, 8), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(12, 8), QColor(255, 255, 255));
    EXPECT_EQ(shown.pixelColor(47, 23), QColor(0, 0, 255));

    canvas.SetDisplay(&display, QSize(16, 8), 0);
    EXPECT_EQ(canvas.size(), QSize(16, 8)) << "zoom below 1 counts as 1";
}

// A display holding one part of a larger picture shows it at its place in the whole canvas.
TEST(PictureCanvas, ShowsAPartOfThePictureWhereItLies) {
    TDisplayRegion display({8, 16, 24, 24}, Rgb(255, 255, 255));
    display.Set(9, 17, Rgb(255, 0, 0));
    TPictureCanvas canvas;
    canvas.SetDisplay(&display, QSize(64, 32), 2);
    EXPECT_EQ(canvas.size(), QSize(128, 64)) << "the whole picture's size";
    const QImage shown = canvas.grab().toImage();
    EXPECT_EQ(shown.pixelColor(18, 34), QColor(255, 0, 0));
    EXPECT_EQ(shown.pixelColor(16, 32), QColor(255, 255, 255));
    EXPECT_EQ(shown.pixelColor(47, 47), QColor(255, 255, 255));
    EXPECT_EQ(shown.pixelColor(48, 47), QColor(0, 0, 0)) << "beyond the part";
    EXPECT_EQ(shown.pixelColor(15, 40), QColor(0, 0, 0));
}

TEST(PictureCanvas, ReportsMouseEventsInPaintBoxPixels) {
    TDisplayRegion display({0, 0, 64, 64});
    TPictureCanvas canvas;
    canvas.SetDisplay(&display, QSize(64, 64), 2);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    QSignalSpy pressed(&canvas, &TPictureCanvas::MousePressed);
    QSignalSpy released(&canvas, &TPictureCanvas::MouseReleased);
    QTest::mousePress(&canvas, Qt::RightButton, {}, QPoint(37, 90));
    QTest::mouseRelease(&canvas, Qt::RightButton, {}, QPoint(40, 91));
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed[0][0].toPoint(), QPoint(37, 90));
    EXPECT_EQ(pressed[0][1].value<Qt::MouseButton>(), Qt::RightButton);
    ASSERT_EQ(released.size(), 1);
    EXPECT_EQ(released[0][0].toPoint(), QPoint(40, 91));
}

TEST(ToolCursors, PlatformAndDrawnCursors) {
    EXPECT_EQ(ToolCursor(TToolCursor::Cross).shape(), Qt::CrossCursor);
    EXPECT_EQ(ToolCursor(TToolCursor::Arrow).shape(), Qt::ArrowCursor);
    const TToolCursor drawn[] = {TToolCursor::Pen, TToolCursor::Pipette, TToolCursor::Spray,
                                 TToolCursor::Fill, TToolCursor::Rubber};
    std::vector<QImage> pictures;
    for (TToolCursor kind : drawn) {
        const QCursor cursor = ToolCursor(kind);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
        const QImage picture = cursor.pixmap().toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.rect().contains(cursor.hotSpot()));
        for (const QImage& other : pictures)
            EXPECT_NE(picture, other) << "each tool has its own picture";
        pictures.push_back(picture);
    }
}

} // namespace
} // namespace tessera
