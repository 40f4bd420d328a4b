// A load's progress on screen, on a clock the test moves: the bar follows every step, the
// dialog shows only once the load has run for longer than a moment, and goes with the load.
#include "spectrum/ui/load_progress.h"

#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace tessera;
using namespace std::chrono_literals;

TEST(LoadProgress, DialogOnlyForALongLoadThatAsksForIt) {
    for (const bool withDialog : {true, false}) {
        SCOPED_TRACE(withDialog ? "with dialog" : "bar only");
        QWidget editor;
        editor.resize(400, 300);
        editor.show();
        QProgressBar bar(&editor);
        std::chrono::milliseconds now = 0ms;
        {
            TLoadProgress progress(&bar, TProgressPacer({.showAfter = 500ms, .refreshEvery = 50ms},
                                                        [&] { return now; }));
            if (withDialog)
                progress.ShowDialogWhenLong(&editor, "Loading big.tap");
            progress.SetMaximum(2000);
            for (int step = 1; step <= 100; ++step) {
                now += 10ms;
                progress.SetPosition(step * 10);
                EXPECT_EQ(bar.value(), step * 10);
                const bool shown = withDialog && now >= 500ms;
                ASSERT_EQ(progress.Dialog() != nullptr, shown) << now.count();
                if (shown && now.count() % 50 == 0)
                    EXPECT_EQ(progress.Dialog()->value(), step * 10);
            }
            if (withDialog) {
                QProgressDialog* dialog = progress.Dialog();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
                EXPECT_EQ(dialog->maximum(), 2000);
                EXPECT_EQ(dialog->labelText(), "Loading big.tap");
                const QLabel* label = dialog->findChild<QLabel*>();
                ASSERT_NE(label, nullptr);
                EXPECT_GE(label->width(), label->sizeHint().width()) << "the label shows whole";
                EXPECT_TRUE(
                    dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));
            }
        }
        EXPECT_EQ(editor.findChild<QProgressDialog*>(), nullptr) << "the dialog goes with the load";
    }
}

// The dialog's Cancel button is what a long load listens to; while the dialog shows, it is
// modal, so a click elsewhere starts nothing.
TEST(LoadProgress, CancelButtonCancelsTheLoad) {
    QWidget editor;
    editor.resize(400, 300);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    std::chrono::milliseconds now = 0ms;
    TLoadProgress progress(
        nullptr, TProgressPacer({.showAfter = 500ms, .refreshEvery = 50ms}, [&] { return now; }));
    progress.ShowDialogWhenLong(&editor, TLoadProgress::LoadingLabel("/some/where/big.tes"));
    progress.SetMaximum(100);
    now = 600ms;
    progress.SetPosition(10);
    QProgressDialog* dialog = progress.Dialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(dialog->labelText(), "Loading big.tes");
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_TRUE(dialog->rect().contains(cancel->geometry()));
    EXPECT_FALSE(progress.Cancelled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(progress.Cancelled());
}

// Once the load is over, the dialog goes at once and does not come back on a late report: a
// question that follows the load must not have it in front.
TEST(LoadProgress, FinishedClosesTheDialog) {
    QWidget editor;
    editor.resize(400, 300);
    editor.show();
    std::chrono::milliseconds now = 0ms;
    TLoadProgress progress(
        nullptr, TProgressPacer({.showAfter = 500ms, .refreshEvery = 50ms}, [&] { return now; }));
    progress.ShowDialogWhenLong(&editor, "Loading big.tap");
    progress.SetMaximum(100);
    now = 600ms;
    progress.SetPosition(10);
    ASSERT_NE(progress.Dialog(), nullptr);
    progress.Finished();
    EXPECT_EQ(progress.Dialog(), nullptr);
    EXPECT_EQ(editor.findChild<QProgressDialog*>(), nullptr);
    now = 2000ms;
    progress.SetPosition(100);
    EXPECT_EQ(progress.Dialog(), nullptr);
}
