// The text tools and the settings inside the main window: fonts loaded after the settings,
// Sinclair text typed and committed through the window, settings written at the close.
#include "common/korvane.h"
#include "model/ui/picture_canvas.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_text_tools.h"

#include <QAction>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace tessera;

namespace {

class MainTextTools : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config_.path());
        savedProgramDir_ = ProgramDir();
        // The fonts the build placed beside the programs.
        SetProgramDir(std::string(TESSERA_BINARY_DIR) + "/bin/tessera");
        window_ = std::make_unique<Tmainform>();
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
                ink += window_->Document().picture.Pixels.IsInk(x, y);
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
