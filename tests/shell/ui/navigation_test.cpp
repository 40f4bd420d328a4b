// Moving about the picture in the main window: wheel zoom around the mouse, wheel scrolling,
// panning with the middle button or Space and a left drag, the zoom keys and Fit to Window.
#include "model/ui/picture_canvas.h"
#include "model/zoom_steps.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_text_tools.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace tessera {
using editor::Tmainform;
namespace {

class Navigation : public ::testing::Test {
protected:
    void SetUp() override {
        form.TextTools().editWindowsText = [] { return false; };
        form.resize(900, 700);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.Document().NewPicture(512, 384);
        form.SetZoom(2);
    }
    TPictureCanvas* Canvas() { return form.findChild<TPictureCanvas*>("screens_PaintBox"); }
    QWidget* View() { return form.PictureArea()->viewport(); }
    QScrollBar* Horizontal() { return form.PictureArea()->horizontalScrollBar(); }
    QScrollBar* Vertical() { return form.PictureArea()->verticalScrollBar(); }
    // The picture position, in fractions of a pixel, under a point of the view.
    QPointF PictureAt(QPoint viewPoint) {
        return QPointF(Canvas()->mapFrom(View(), viewPoint)) / form.GetZoom();
    }
    // A wheel turn over a point of the view, sent to the canvas there (a plain turn to the
    // view, as only real wheel events pass on to the parent).
    void Wheel(QPoint viewPoint, int delta, Qt::KeyboardModifiers modifiers) {
        QWidget* target = modifiers == Qt::NoModifier ? View() : Canvas();
        const QPoint local = target->mapFrom(View(), viewPoint);
        QWheelEvent event(local, target->mapToGlobal(local), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }
    // A mouse event at a point of the view, sent to the canvas wherever it has moved to.
    void Mouse(QEvent::Type type, QPoint viewPoint, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPoint global = View()->mapToGlobal(viewPoint);
        QMouseEvent event(type, Canvas()->mapFromGlobal(global), global, button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(Canvas(), &event);
    }
    // A drag from a point of the view by moved, with button.
    void Drag(QPoint start, QPoint moved, Qt::MouseButton button) {
        Mouse(QEvent::MouseButtonPress, start, button, button);
        Mouse(QEvent::MouseMove, start + moved / 2, Qt::NoButton, button);
        Mouse(QEvent::MouseMove, start + moved, Qt::NoButton, button);
        Mouse(QEvent::MouseButtonRelease, start + moved, button, Qt::NoButton);
    }

    Tmainform form;
};

TEST_F(Navigation, CtrlWheelZoomsAroundTheMouseUpTo1600Percent) {
    Horizontal()->setValue(150);
    Vertical()->setValue(100);
    const QPoint anchor(300, 200);
    auto* zoomBox = form.findChild<QComboBox*>("zoom_ComboBox");
    // Each step in, then each back out, keeps the picture point under the mouse within the
    // rounding of a zoomed pixel.
    const std::vector<int> expected{3, 4, 5, 6, 7, 8, 10, 12, 16, 16};
    for (int zoom : expected) {
        const QPointF before = PictureAt(anchor);
        Wheel(anchor, 120, Qt::ControlModifier);
        ASSERT_EQ(form.GetZoom(), zoom);
        const QPointF after = PictureAt(anchor);
        EXPECT_LE(std::abs(after.x() - before.x()), 1.0 / zoom) << zoom;
        EXPECT_LE(std::abs(after.y() - before.y()), 1.0 / zoom) << zoom;
    }
    EXPECT_EQ(zoomBox->currentIndex(), -1);
    EXPECT_EQ(zoomBox->placeholderText(), QStringLiteral("1600 %")) << "shown past the list";
    QStyleOptionComboBox box;
    box.initFrom(zoomBox);
    const QRect field =
        zoomBox->style()->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxEditField);
    EXPECT_GE(field.width(), zoomBox->fontMetrics().horizontalAdvance("1600 %"))
        << "the widest zoom is not cut";
    EXPECT_EQ(zoomBox->count(), MaxListZoom);
    EXPECT_EQ(Canvas()->size(), QSize(512 * 16, 384 * 16));
    for (int zoom : {12, 10, 8, 7}) {
        const QPointF before = PictureAt(anchor);
        Wheel(anchor, -120, Qt::ControlModifier);
        ASSERT_EQ(form.GetZoom(), zoom);
        EXPECT_LE(std::abs(PictureAt(anchor).x() - before.x()), 1.0 / zoom) << zoom;
        EXPECT_LE(std::abs(PictureAt(anchor).y() - before.y()), 1.0 / zoom) << zoom;
    }
    EXPECT_EQ(zoomBox->currentText(), QStringLiteral("700 %"));
    // A touchpad's small steps add up to one notch.
    for (int i = 0; i < 3; ++i)
        Wheel(anchor, 40, Qt::ControlModifier);
    EXPECT_EQ(form.GetZoom(), 8);
}

TEST_F(Navigation, WheelScrollsDownAndShiftWheelSideways) {
    const int x = Horizontal()->value(), y = Vertical()->value();
    Wheel({200, 200}, -120, Qt::NoModifier);
    EXPECT_GT(Vertical()->value(), y);
    EXPECT_EQ(Horizontal()->value(), x);
    const int down = Vertical()->value();
    Wheel({200, 200}, -120, Qt::ShiftModifier);
    EXPECT_GT(Horizontal()->value(), x);
    EXPECT_EQ(Vertical()->value(), down);
    EXPECT_EQ(form.GetZoom(), 2);
}

TEST_F(Navigation, MiddleDragAndSpaceWithLeftDragPanWithoutDrawing) {
    form.SetZoom(4);
    Horizontal()->setValue(200);
    Vertical()->setValue(200);
    const TMonoBitmap before = form.Document().Picture().Pixels;
    Drag({300, 300}, {-40, -30}, Qt::MiddleButton);
    EXPECT_EQ(Horizontal()->value(), 240);
    EXPECT_EQ(Vertical()->value(), 230);

    QTest::keyPress(form.PictureArea(), Qt::Key_Space);
    Drag({300, 300}, {50, 20}, Qt::LeftButton);
    QTest::keyRelease(form.PictureArea(), Qt::Key_Space);
    EXPECT_EQ(Horizontal()->value(), 190);
    EXPECT_EQ(Vertical()->value(), 210);
    EXPECT_EQ(form.Document().Picture().Pixels, before) << "panning never draws";
    EXPECT_FALSE(form.Document().mouseButtonHeld);

    // Without Space the left button draws again.
    Mouse(QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(form.Document().mouseButtonHeld);
}

TEST_F(Navigation, ZoomKeysAndFitToWindowAvoidTheColourKeys) {
    form.PictureArea()->setFocus();
    QTest::keyClick(form.PictureArea(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(form.GetZoom(), 3);
    QTest::keyClick(form.PictureArea(), Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(form.PictureArea(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(form.GetZoom(), 1);

    form.Document().NewPicture(64, 40);
    form.findChild<QAction*>("Menu_FitToWindow")->trigger();
    const QSize view = form.PictureArea()->maximumViewportSize();
    const int zoom = form.GetZoom();
    EXPECT_GT(zoom, MaxListZoom) << "a small picture fits past the list";
    EXPECT_TRUE(view.width() >= 64 * zoom && view.height() >= 40 * zoom);
    const int next = NextZoomStep(zoom, TZoomDirection::In);
    EXPECT_TRUE(next == zoom || view.width() < 64 * next || view.height() < 40 * next);

    // No two enabled items share a key.
    std::map<QString, QString> keys;
    for (QAction* action : form.findChildren<QAction*>())
        for (const QKeySequence& key : action->shortcuts())
            EXPECT_TRUE(keys.emplace(key.toString(), action->objectName()).second)
                << key.toString().toStdString() << " of " << action->objectName().toStdString()
                << " and " << keys[key.toString()].toStdString();
}

} // namespace
} // namespace tessera
