// Long picture loads in the editor: a load that runs longer than a moment shows a modal
// progress dialog over the window, whose Cancel button stops it and leaves the picture, its
// file and its changes as they were; a quick load shows none.
#include "../scripted_dialogs.h"
#include "common/file_io.h"
#include "document_fixture.h"
#include "pictures/tes_text.h"
#include "scratch_folder.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_picture_files.h"

#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <gtest/gtest.h>

using namespace tessera;
using namespace std::chrono_literals;
using tessera::editor::Tmainform;
using tessera::test::ChangePicture;
using tessera::test::TScriptedDialogs;
namespace fs = std::filesystem;

namespace {

class LoadCancelTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tessera::test::MakeScratchFolder("tessera-loadcancel");
        form.SetDialogs(&dialogs);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    void TearDown() override { fs::remove_all(dir); }

    // A TES file of a side x side picture with a diagonal line.
    std::string WriteTes(const std::string& name, int side) {
        TSpectrumPicture picture;
        picture.NewPicture(side, side);
        for (int i = 0; i < side; ++i)
            picture.Pixels.Set(i, i, false);
        const std::string path = (dir / name).string();
        std::string error;
        EXPECT_TRUE(WriteFileSafely(path, WriteTesBytes(picture.Pixels, picture.Attributes), error))
            << error;
        return path;
    }
    // A changed picture with a name of its own.
    void EditPicture() {
        TDocument& document = form.Document();
        document.NewPicture(40, 16);
        ChangePicture(document, [](TSpectrumPicture& picture) { picture.Pixels.Set(3, 5, false); });
        document.SetCurrentFileName("before.tes");
        document.SetModified(true);
    }

    fs::path dir;
    TScriptedDialogs dialogs;
    Tmainform form;
};

} // namespace

// While the dialog shows, a timer (timers run while the load lets the windows paint) looks at
// it, checks where it is, and presses Cancel or lets the load run.
TEST_F(LoadCancelTest, LongTesLoadShowsACancellableDialogOverTheEditor) {
    struct Case {
        const char* name;
        int side;
        TProgressTiming timing;
        bool pressCancel;
        bool showsDialog;
    };
    const Case cases[] = {
        {"cancelled.tes", 2048, {.showAfter = 0ms, .refreshEvery = 0ms}, true, true},
        {"watched.tes", 2048, {.showAfter = 0ms, .refreshEvery = 0ms}, false, true},
        {"quick.tes", 64, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditPicture();
        const TSpectrumPicture before = form.Document().Picture();
        const std::string path = WriteTes(c.name, c.side);
        form.PictureFiles().SetProgressTiming(c.timing);
        form.statusBar()->clearMessage();
        bool seen = false;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            auto* dialog = form.findChild<QProgressDialog*>("load_progress");
            if (!dialog || !dialog->isVisible() || seen)
                return;
            seen = true;
            EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(dialog->labelText(), QString("Loading ") + c.name);
            auto* cancel = dialog->findChild<QPushButton*>();
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(cancel->text(), "Cancel");
            EXPECT_TRUE(cancel->isVisible());
            EXPECT_TRUE(dialog->rect().contains(cancel->geometry()));
            EXPECT_TRUE(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));
            if (c.pressCancel)
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
        probe.start(0);
        dialogs.answers = {TAnswer::No}; // the changed picture is not saved
        form.FileFlows().OpenFile(path);
        probe.stop();

        EXPECT_EQ(seen, c.showsDialog);
        EXPECT_EQ(form.findChild<QProgressDialog*>(), nullptr) << "the dialog goes with the load";
        EXPECT_TRUE(dialogs.messages.empty());
        const TDocument& document = form.Document();
        if (c.pressCancel) {
            EXPECT_EQ(document.Picture().Pixels, before.Pixels);
            EXPECT_EQ(document.Picture().Attributes, before.Attributes);
            EXPECT_EQ(document.file.name, "before.tes");
            EXPECT_TRUE(document.file.modified);
            EXPECT_EQ(form.statusBar()->currentMessage(), "Loading cancelled");
        } else {
            EXPECT_EQ(document.Picture().Width(), c.side);
            EXPECT_TRUE(document.Picture().Pixels.IsInk(c.side - 1, c.side - 1));
            EXPECT_EQ(document.file.name, path);
            EXPECT_FALSE(document.file.modified);
            EXPECT_TRUE(form.statusBar()->currentMessage().isEmpty());
        }
    }
}
