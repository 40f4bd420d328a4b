#include "model/ui/spectrum_bright_flash.h"
#include "model/ui/spectrum_colour_grid.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tessera;

namespace {
QToolButton* Swatch(QWidget& control, const char* name) {
    auto* button = control.findChild<QToolButton*>(name);
    EXPECT_NE(button, nullptr) << name;
    return button;
}
} // namespace

TEST(ColourGrid, WritingColoursPutsOneButtonDownOrReleasesTheRow) {
    TSpectrumColourGrid grid;
    EXPECT_EQ(grid.InkColour(), -1);
    EXPECT_EQ(grid.PaperColour(), -1);
    grid.SetPaperColour(5);
    grid.SetPaperColour(3);
    EXPECT_EQ(grid.PaperColour(), 3);
    EXPECT_FALSE(Swatch(grid, "paper5button")->isChecked());
    grid.SetInkColour(4);
    for (int bad : {8, -1}) {
        grid.SetInkColour(bad);
        EXPECT_EQ(grid.InkColour(), -1) << bad;
        for (int i = 0; i < 8; ++i)
            EXPECT_FALSE(Swatch(grid, qPrintable(QString("ink%1button").arg(i)))->isChecked());
    }
    EXPECT_EQ(grid.PaperColour(), 3) << "the rows are independent";
}

TEST(ColourGrid, ClicksFollowAllowAllUpAndReport) {
    TSpectrumColourGrid grid;
    grid.show();
    QSignalSpy clicks(&grid, &TSpectrumColourGrid::ColourClick);
    QTest::mouseClick(Swatch(grid, "ink2button"), Qt::LeftButton);
    EXPECT_EQ(grid.InkColour(), 2);
    QTest::mouseClick(Swatch(grid, "ink6button"), Qt::LeftButton);
    EXPECT_EQ(grid.InkColour(), 6);
    QTest::mouseClick(Swatch(grid, "ink6button"), Qt::LeftButton);
    EXPECT_EQ(grid.InkColour(), -1) << "released again";
    ASSERT_EQ(clicks.count(), 3);
    EXPECT_EQ(clicks.last().at(0).value<QObject*>(), Swatch(grid, "ink6button"));
    grid.SetAllowAllUp(false);
    QTest::mouseClick(Swatch(grid, "paper1button"), Qt::LeftButton);
    QTest::mouseClick(Swatch(grid, "paper1button"), Qt::LeftButton);
    EXPECT_EQ(grid.PaperColour(), 1) << "stays down without AllowAllUp";
}

TEST(ColourGrid, LayoutDividesTheControlIntoNineColumnsAndTwoRows) {
    TSpectrumColourGrid grid;
    grid.resize(90, 22);
    EXPECT_EQ(Swatch(grid, "ink7button")->geometry(), QRect(80, 0, 10, 11));
    EXPECT_EQ(Swatch(grid, "paper0button")->geometry(), QRect(10, 11, 10, 11));
    EXPECT_EQ(Swatch(grid, "ink7button")->iconSize(), QSize(6, 7));
}

TEST(BrightFlash, EffectAndMode) {
    TSpectrumBrightFlash picker;
    picker.show();
    EXPECT_EQ(picker.Effect(), -1);
    picker.SetEffect(1);
    EXPECT_EQ(picker.Effect(), 1);
    picker.SetEffect(2);
    EXPECT_EQ(picker.Effect(), -1);
    QTest::mouseClick(Swatch(picker, "effect0button"), Qt::LeftButton);
    EXPECT_EQ(picker.Effect(), 0);
    QTest::mouseClick(Swatch(picker, "effect1button"), Qt::LeftButton);
    EXPECT_EQ(picker.Effect(), 1);
    const QImage bright = Swatch(picker, "effect1button")->icon().pixmap(8, 16).toImage();
    picker.SetMode(true);
    EXPECT_NE(Swatch(picker, "effect1button")->icon().pixmap(8, 16).toImage(), bright)
        << "flash pictures";
    picker.setEnabled(false);
    EXPECT_FALSE(Swatch(picker, "effect0button")->isEnabled());
    picker.resize(40, 20);
    EXPECT_EQ(Swatch(picker, "effect1button")->geometry(), QRect(20, 0, 20, 20));
}
