// The loading replay in the editor: the file blocks window's replay button lays the replay over
// the picture, it plays, pauses and seeks in tape time, and Esc gives the picture back
// untouched.
#include "../scripted_dialogs.h"
#include "common/file_io.h"
#include "model/render.h"
#include "shell/ui/main_form.h"
#include "spectrum/tape_block.h"
#include "spectrum/ui/file_list_form.h"
#include "spectrum/ui/replay_panel.h"

#include "scratch_folder.h"
#include "visible_layout.h"
#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>

using namespace tessera;
using tessera::editor::Tmainform;
using tessera::test::TScriptedDialogs;
namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> Screen() {
    std::vector<uint8_t> screen(ScreenImageSize);
    for (size_t i = 0; i < screen.size(); ++i)
        screen[i] = static_cast<uint8_t>(i < 6144 ? i * 13 + i / 300 : (i * 3) & 0x7F);
    return screen;
}

class ReplayPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tessera::test::MakeScratchFolder("tessera-replay");
        form.SetDialogs(&dialogs);
        form.resize(900, 700);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        std::vector<uint8_t> tap;
        ASSERT_TRUE(WriteScreenTap(tap, "replay", Screen()));
        const std::string path = (dir / "replay.tap").string();
        std::string error;
        ASSERT_TRUE(WriteFileSafely(path, tap, error)) << error;
        dialogs.fileNames = {path};
        form.findChild<QAction*>("openfile_action")->trigger();
        ASSERT_EQ(form.FileListForm()->File().BlockCount(), 2);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<uint8_t> PictureBytes() {
        std::array<uint8_t, ScreenImageSize> image{};
        EncodeScreen6912(form.Document().Picture().Pixels, form.Document().Picture().Attributes,
                         image);
        return {image.begin(), image.end()};
    }
    TReplayPanel* StartReplay() {
        auto* button = form.FileListForm()->findChild<QToolButton*>("replaybutton");
        EXPECT_TRUE(button && button->isEnabled());
        button->click();
        return form.findChild<TReplayPanel*>("replaypanel");
    }

    fs::path dir;
    TScriptedDialogs dialogs;
    Tmainform form;
};

} // namespace

TEST_F(ReplayPanelTest, CoversThePictureWithEveryControlInView) {
    QPointer<TReplayPanel> panel = StartReplay();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry(), form.centralWidget()->rect());
    const std::vector<std::string> faults = tessera::test::LayoutFaults(&form);
    EXPECT_TRUE(faults.empty()) << tessera::test::FaultText(faults);
    tessera::test::SaveScreen(&form, "replay");
    form.resize(700, 560);
    QTest::qWait(50);
    EXPECT_EQ(panel->geometry(), form.centralWidget()->rect()) << "it follows the window";
}

TEST_F(ReplayPanelTest, PlaysPausesAndSeeksInTapeTime) {
    const std::vector<uint8_t> before = PictureBytes();
    QPointer<TReplayPanel> panel = StartReplay();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->Playing());
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->Time() > 0; }, 2000));

    panel->findChild<QToolButton*>("replaypausebutton")->click();
    EXPECT_FALSE(panel->Playing());
    const TTapeTime paused = panel->Time();
    QTest::qWait(100);
    EXPECT_EQ(panel->Time(), paused);

    // The slider counts tenths of a second of tape.
    auto* slider = panel->findChild<QSlider*>("replayposition_Slider");
    ASSERT_TRUE(slider);
    EXPECT_EQ(slider->maximum(), (panel->Duration() + TapeClockHz / 10 - 1) / (TapeClockHz / 10));
    slider->setValue(100);
    EXPECT_EQ(panel->Time(), 10 * TapeClockHz);
    slider->setValue(slider->maximum());
    EXPECT_EQ(panel->Time(), panel->Duration());

    // The last frame holds the tape's screen inside the border.
    TSpectrumPicture picture;
    ASSERT_TRUE(DecodeScreen6912(Screen(), picture));
    TColourImage expected;
    TRenderOptions plain;
    plain.plain = true;
    RenderPicture(picture, TDisplayState{}, plain, {}, expected);
    const QImage& frame = panel->Frame();
    const TBorderSize border = BorderSize(TReplayBorder::Full);
    int differing = 0;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            differing += (frame.pixel(border.left + x, border.top + y) & 0xFFFFFF) !=
                         (expected.At(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0);

    QTest::keyClick(panel, Qt::Key_Escape);
    QTest::qWait(10);
    EXPECT_TRUE(panel.isNull()) << "Esc ends the replay";
    EXPECT_EQ(PictureBytes(), before) << "the picture is not changed";
}

TEST_F(ReplayPanelTest, MachineChoiceKeepsThePlace) {
    QPointer<TReplayPanel> panel = StartReplay();
    ASSERT_TRUE(panel);
    panel->SetPlaying(false);
    panel->SeekTo(20 * TapeClockHz);
    const QImage at48 = panel->Frame().copy();
    panel->findChild<QComboBox*>("replaymachine_ComboBox")->setCurrentIndex(1);
    EXPECT_EQ(panel->Time(), 20 * TapeClockHz);
    EXPECT_NE(panel->Frame(), at48) << "a 128K draws its lines at other times";
}

TEST_F(ReplayPanelTest, OpeningAnotherFileEndsTheReplay) {
    QPointer<TReplayPanel> panel = StartReplay();
    ASSERT_TRUE(panel);
    const std::string scr = (dir / "other.scr").string();
    std::string error;
    ASSERT_TRUE(WriteFileSafely(scr, Screen(), error)) << error;
    dialogs.fileNames = {scr};
    form.findChild<QAction*>("openfile_action")->trigger();
    QTest::qWait(10);
    EXPECT_TRUE(panel.isNull());
}
