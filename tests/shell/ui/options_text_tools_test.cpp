// The text tools and the settings inside the main window: fonts loaded after the settings,
// Sinclair text typed and committed through the window, settings written at the close.
#include "common/korvane.h"
#include "model/ui/picture_canvas.h"
#include "model/zoom_steps.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_text_tools.h"
#include "tools/ui/edit_text_form.h"

#include <QAction>
#include <QCheckBox>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tessera;
using tessera::editor::Tmainform;

namespace {

class MainTextTools : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config_.path());
        savedProgramDir_ = ProgramDir();
        // The fonts the build placed beside the programs.
        SetProgramDir(std::string(TESSERA_BINARY_DIR) + "/bin/tessera");
        window_ = std::make_unique<Tmainform>();
        // The text is set in each test; the modal dialog would wait for a user.
        window_->TextTools().editWindowsText = [] { return false; };
        window_->TextTools().ReadSettings();
    }
    void TearDown() override {
        window_.reset();
        SetProgramDir(savedProgramDir_ + "tessera");
    }
    QAction* Control(const char* name) {
        auto* action = window_->findChild<QAction*>(name);
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    int InkIn(int left, int top, int width, int height) {
        int ink = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                ink += window_->Document().Picture().Pixels.IsInk(x, y);
        return ink;
    }

    QTemporaryDir config_;
    std::string savedProgramDir_;
    std::unique_ptr<Tmainform> window_;
};

} // namespace

TEST_F(MainTextTools, SinclairTextIsTypedAndCommittedBelowTheOrigin) {
    ASSERT_EQ(window_->TextTools().Fonts().bySlot[FontSlot8x8].size(), FontDataSize);
    EXPECT_FALSE(Control("control_Enter")->isEnabled()) << "keys wait for the tool and origin";

    window_->common_toolbuttonClick(24);
    auto* canvas = window_->findChild<TPictureCanvas*>();
    ASSERT_NE(canvas, nullptr);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(21, 30));
    ASSERT_EQ(window_->TextTools().SinclairText().Origin(), (TPoint{21, 30}));
    EXPECT_TRUE(Control("control_Enter")->isEnabled());

    QTest::keyClicks(window_->findChild<QScrollArea*>("screens_ScrollBox"), "HI");
    Control("control_CtrlEnter")->trigger();
    QTest::keyClicks(window_->findChild<QScrollArea*>("screens_ScrollBox"), "AX");
    Control("control_Left")->trigger();
    Control("control_Backspace")->trigger();
    const std::string expected = std::string("HI") + TextLineBreak + TextCursorMark + "X";
    EXPECT_EQ(window_->TextTools().SinclairText().buffer.Text(), expected);
    EXPECT_EQ(InkIn(0, 0, 256, 192), 0) << "nothing written before Enter";

    Control("control_Enter")->trigger();
    EXPECT_GT(InkIn(21, 30, 16, 8), 0) << "the first line";
    EXPECT_GT(InkIn(21, 38, 8, 8), 0) << "the second line";
    EXPECT_EQ(InkIn(29, 38, 8, 8), 0);
    EXPECT_EQ(window_->TextTools().SinclairText().Origin(), (TPoint{21, 46}));
    EXPECT_TRUE(window_->Document().file.modified);

    window_->common_toolbuttonClick(1);
    EXPECT_FALSE(Control("control_Left")->isEnabled()) << "other tools keep the arrow keys";
}

TEST_F(MainTextTools, ClosingWritesTheSettings) {
    window_->SetZoom(3);
    window_->close();
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "Tilework", "Tessera");
    EXPECT_EQ(store.value("Settings/ZoomFactor").toInt(), 3);
    EXPECT_EQ(store.value("Settings/Font8x8Pixels").toString().toStdString(),
              ProgramDir() + "tessera.ch8");
    EXPECT_TRUE(store.contains("Settings/MainWindowWidth"));
}

TEST_F(MainTextTools, FirstStartFillsTheScreenAndLaterStartsKeepTheSettings) {
    QSize size;
    int zoom = 0;
    {
        Tmainform first;
        first.FitToScreenOnFirstStart();
        first.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
        const QRect room = first.screen()->availableGeometry();
        EXPECT_GE(first.width(), room.width() * 8 / 10);
        EXPECT_GE(first.height(), room.height() * 8 / 10);
        EXPECT_TRUE(room.contains(first.geometry())) << "nothing off the screen";
        // The largest zoom at which the whole picture shows.
        const QSize view = first.PictureArea()->viewport()->size();
        zoom = first.GetZoom();
        EXPECT_LE(ScreenWidth * zoom, view.width());
        EXPECT_LE(ScreenHeight * zoom, view.height());
        const int next = NextZoomStep(zoom, TZoomDirection::In);
        EXPECT_TRUE(ScreenWidth * next > view.width() || ScreenHeight * next > view.height())
            << "zoom " << zoom << " in a view of " << view.width() << " x " << view.height();
        EXPECT_GT(zoom, 1) << "the screen has room for more than 100 %";
        first.SetZoom(1);
        first.resize(first.width() - 40, first.height() - 30);
        size = first.size();
        first.close(); // writes the settings
    }
    Tmainform later;
    later.FitToScreenOnFirstStart();
    later.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&later));
    EXPECT_EQ(later.GetZoom(), 1) << "the zoom the settings remember";
    EXPECT_EQ(later.size(), size);
}

TEST_F(MainTextTools, WindowsTextWithPixelsOffColoursTheCellsUnderItsRectangle) {
    TDocument& document = window_->Document();
    document.SetDrawingColours({2, Transparent, Transparent, Transparent});
    TDrawingModes modes = document.drawing.modes;
    modes.pixels = false;
    document.SetDrawingModes(modes);
    TMonoBitmap image(12, 4);
    image.Set(0, 0, false);
    window_->TextTools().EditTextForm().Text().SetImage(image);
    window_->common_toolbuttonClick(11);
    auto* canvas = window_->findChild<TPictureCanvas*>();
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(20, 6));
    EXPECT_EQ(InkIn(0, 0, 256, 192), 0) << "no pixel changes with Pixels off";
    // The rectangle 20..31 x 6..9 touches cells 2..3 of row 0 and row 1.
    for (int cx = 1; cx <= 4; ++cx)
        for (int cy = 0; cy <= 1; ++cy)
            EXPECT_EQ(document.Picture().AttributeAt(cx, cy), (cx >= 2 && cx <= 3) ? 0x3A : 0x38)
                << cx << "," << cy;
    EXPECT_TRUE(document.file.modified);
}

TEST_F(MainTextTools, SinclairCommitWithFillingColoursTheCharacterCells) {
    TDocument& document = window_->Document();
    document.SetDrawingColours({1, 6, Transparent, Transparent});
    TDrawingModes modes = document.drawing.modes;
    modes.filling = true;
    document.SetDrawingModes(modes);
    window_->common_toolbuttonClick(24);
    QTest::mouseClick(window_->findChild<TPictureCanvas*>(), Qt::LeftButton, {}, QPoint(8, 8));
    QTest::keyClicks(window_->findChild<QScrollArea*>("screens_ScrollBox"), "OK");
    Control("control_Enter")->trigger();
    EXPECT_EQ(document.Picture().AttributeAt(1, 1), 0x31);
    EXPECT_EQ(document.Picture().AttributeAt(2, 1), 0x31);
    EXPECT_EQ(document.Picture().AttributeAt(3, 1), 0x38);
    EXPECT_GT(InkIn(8, 8, 16, 8), 0);
}

TEST_F(MainTextTools, SinclairTextWithoutFillingTakesTheInkUnlessTheCellsKeepTheirColours) {
    auto* colourCells = window_->findChild<QCheckBox*>("colourcells_CheckBox");
    ASSERT_NE(colourCells, nullptr);
    EXPECT_TRUE(colourCells->isChecked()) << "text comes out in the colour chosen";
    for (const bool on : {true, false}) {
        TDocument& document = window_->Document();
        ASSERT_TRUE(document.NewPicture(256, 192));
        document.SetDrawingColours({2, Transparent, Transparent, Transparent});
        colourCells->setChecked(on);
        window_->common_toolbuttonClick(24);
        QTest::mouseClick(window_->findChild<TPictureCanvas*>(), Qt::LeftButton, {}, QPoint(8, 8));
        QTest::keyClicks(window_->findChild<QScrollArea*>("screens_ScrollBox"), "OK");
        Control("control_Enter")->trigger();
        ASSERT_GT(InkIn(8, 8, 16, 8), 0);
        EXPECT_EQ(document.Picture().AttributeAt(1, 1), on ? 0x3A : 0x38) << on;
        EXPECT_EQ(document.Picture().AttributeAt(2, 1), on ? 0x3A : 0x38) << on;
        EXPECT_EQ(document.Picture().AttributeAt(3, 1), 0x38) << "no letter there";
    }
}

namespace {

int DifferingPixels(const TDisplayRegion& a, const TDisplayRegion& b) {
    EXPECT_EQ(a.Area(), b.Area()) << "the view stayed where it was";
    int n = 0;
    const TRect& area = a.Area();
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            n += b.Contains(x, y) && a.At(x, y) != b.At(x, y);
    return n;
}

} // namespace

TEST_F(MainTextTools, BothTextToolsShowTheirLivePreview) {
    // Mouse moves without a button reach only a shown window.
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    TDocument& document = window_->Document();
    auto* canvas = window_->findChild<TPictureCanvas*>();
    auto* keys = window_->findChild<QScrollArea*>("screens_ScrollBox");
    window_->common_toolbuttonClick(24);
    const TDisplayRegion plain = document.displayImage;
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(40, 40));
    const TDisplayRegion marked = document.displayImage;
    EXPECT_GT(DifferingPixels(marked, plain), 0) << "the cursor mark shows at the origin";
    QTest::keyClicks(keys, "WM");
    EXPECT_GT(DifferingPixels(document.displayImage, marked), 20) << "typed text shows at once";
    EXPECT_EQ(InkIn(0, 0, 256, 192), 0) << "and is written only at Return";

    TMonoBitmap image(12, 4, false);
    window_->TextTools().EditTextForm().Text().SetImage(image);
    window_->common_toolbuttonClick(11);
    const TDisplayRegion before = document.displayImage;
    QTest::mouseMove(canvas, QPoint(100, 100));
    const TDisplayRegion ghost = document.displayImage;
    EXPECT_GT(DifferingPixels(ghost, before), 0) << "the ghost shows under the mouse";
    QTest::mouseMove(canvas, QPoint(150, 60));
    EXPECT_GT(DifferingPixels(document.displayImage, ghost), 0) << "and follows it";
    EXPECT_EQ(InkIn(0, 0, 256, 192), 0);
}
