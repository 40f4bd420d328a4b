// Long picture loads in the editor: a load that runs longer than a moment shows a modal
// progress dialog over the window, whose Cancel button stops it and leaves the picture, its
// file and its changes as they were; a quick load shows none.
#include "../scripted_dialogs.h"
#include "common/file_io.h"
#include "document_fixture.h"
#include "pictures/image_codecs.h"
#include "pictures/tes_text.h"
#include "pictures/ui/import_picture_form.h"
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

    // Opens path while a timer (timers run while the load lets the windows paint) looks at
    // the progress dialog once it shows, checks where it is, and presses Cancel if asked.
    // True when the dialog showed.
    bool OpenWatchingTheDialog(const std::string& path, const QString& name, bool pressCancel) {
        bool seen = false;
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            auto* dialog = form.findChild<QProgressDialog*>("load_progress");
            if (!dialog || !dialog->isVisible() || seen)
                return;
            seen = true;
            EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(dialog->labelText(), "Loading " + name);
            auto* cancel = dialog->findChild<QPushButton*>();
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(cancel->text(), "Cancel");
            EXPECT_TRUE(cancel->isVisible());
            EXPECT_TRUE(dialog->rect().contains(cancel->geometry()));
            EXPECT_TRUE(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));
            if (pressCancel)
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
        probe.start(0);
        form.FileFlows().OpenFile(path);
        probe.stop();
        return seen;
    }
    void ExpectUnchanged(const TSpectrumPicture& before) {
        const TDocument& document = form.Document();
        EXPECT_EQ(document.Picture().Pixels, before.Pixels);
        EXPECT_EQ(document.Picture().Attributes, before.Attributes);
        EXPECT_EQ(document.file.name, "before.tes");
        EXPECT_TRUE(document.file.modified);
        EXPECT_EQ(form.statusBar()->currentMessage(), "Loading cancelled");
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(form.findChild<QProgressDialog*>(), nullptr) << "the dialog goes with the load";
    }

    fs::path dir;
    TScriptedDialogs dialogs;
    Tmainform form;
};

} // namespace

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
        dialogs.answers = {TAnswer::No}; // the changed picture is not saved
        const bool seen = OpenWatchingTheDialog(path, c.name, c.pressCancel);
        EXPECT_EQ(seen, c.showsDialog);
        EXPECT_EQ(form.findChild<QProgressDialog*>(), nullptr) << "the dialog goes with the load";
        EXPECT_TRUE(dialogs.messages.empty());
        const TDocument& document = form.Document();
        if (c.pressCancel) {
            ExpectUnchanged(before);
        } else {
            EXPECT_EQ(document.Picture().Width(), c.side);
            EXPECT_TRUE(document.Picture().Pixels.IsInk(c.side - 1, c.side - 1));
            EXPECT_EQ(document.file.name, path);
            EXPECT_FALSE(document.file.modified);
            EXPECT_TRUE(form.statusBar()->currentMessage().isEmpty());
        }
    }
}

// Decoding a large photograph shows the same dialog; Cancel ends the open before the import
// dialog.
TEST_F(LoadCancelTest, CancelledImageDecodeNeverReachesTheImport) {
    TColourImage photo(1600, 1600);
    for (int y = 0; y < photo.Height(); ++y)
        for (int x = 0; x < photo.Width(); ++x)
            photo.Set(x, y, Rgb(x % 256, y % 256, (x ^ y) % 256));
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(ImageCodec(TImageKind::Png).encode(photo, 100, bytes, error)) << error;
    const std::string path = (dir / "photo.png").string();
    ASSERT_TRUE(WriteFileSafely(path, bytes, error)) << error;
    EditPicture();
    const TSpectrumPicture before = form.Document().Picture();
    form.PictureFiles().SetProgressTiming({.showAfter = 0ms, .refreshEvery = 0ms});
    dialogs.answers = {TAnswer::No};
    EXPECT_TRUE(OpenWatchingTheDialog(path, "photo.png", true));
    EXPECT_FALSE(form.PictureFiles().ImportForm().isVisible());
    ExpectUnchanged(before);
}
