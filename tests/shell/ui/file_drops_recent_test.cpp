// Files dropped on the main window and the Recent files submenu: both go through the open
// flow, so the unsaved-changes question and each kind's own way of opening still apply.
#include "../scripted_dialogs.h"
#include "common/file_io.h"
#include "model/ui/picture_canvas.h"
#include "pictures/bitmap_export.h"
#include "scratch_folder.h"
#include "shell/ui/file_drops.h"
#include "shell/ui/main_form.h"
#include "shell/ui/recent_files_menu.h"
#include "shell/ui/settings_store.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace tessera;
using tessera::editor::Tmainform;
using tessera::test::TScriptedDialogs;
namespace fs = std::filesystem;

namespace {

void ForgetRecentFiles() {
    OpenNativeStore()->remove(QStringLiteral("RecentFiles"));
}

class FileDropsRecent : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetRecentFiles();
        dir = tessera::test::MakeScratchFolder("tessera-drops");
        std::string error;
        for (const char* name : {"a.scr", "b.scr"})
            ASSERT_TRUE(WriteFileSafely(Path(name), std::vector<uint8_t>(6912, 0), error));
        ASSERT_TRUE(ExportBitmapFile(Path("photo.png"), TColourImage(16, 8, Rgb(200, 0, 0)),
                                     TImageKind::Png, 100, 100, error));
        form = std::make_unique<Tmainform>();
        form->SetDialogs(&dialogs);
        form->resize(900, 700);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override {
        form.reset();
        ForgetRecentFiles();
        fs::remove_all(dir);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    TPictureCanvas* Canvas() { return form->findChild<TPictureCanvas*>("screens_PaintBox"); }
    QPoint OnCanvas() { return Canvas()->mapTo(form.get(), QPoint(10, 10)); }
    QPoint OffCanvas() {
        return form->findChild<QWidget*>("filename_Label")->mapTo(form.get(), QPoint(2, 2));
    }
    // A drop as the window system delivers it: the drag enters, then drops. A file manager
    // offers copy and move; Shift makes move the proposed action.
    bool DropFile(const std::string& name, QPoint at, Qt::KeyboardModifiers keys = {}) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(name))});
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, offered, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(form.get(), &enter);
        if (!enter.isAccepted())
            return false;
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction) << "a dropped file is never moved";
        QDropEvent drop(at, offered, &data, Qt::LeftButton, keys);
        QApplication::sendEvent(form.get(), &drop);
        EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
        return drop.isAccepted();
    }
    QStringList RecentCaptions() {
        QStringList captions;
        for (QAction* action : form->RecentFiles().Menu()->actions())
            captions << action->text();
        return captions;
    }

    fs::path dir;
    TScriptedDialogs dialogs;
    std::unique_ptr<Tmainform> form;
};

} // namespace

TEST_F(FileDropsRecent, DroppedFileOpensThroughTheOpenFlow) {
    form->Document().SetModified(true);
    dialogs.answers = {TAnswer::No};
    ASSERT_TRUE(DropFile(Path("a.scr"), OnCanvas(), Qt::ShiftModifier));
    EXPECT_EQ(dialogs.questions.size(), 1u) << "the unsaved-changes question came first";
    EXPECT_EQ(form->Document().file.name, Path("a.scr"));
    EXPECT_FALSE(form->Document().file.modified);

    // Text without a file is no drop for the window.
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    QDragEnterEvent enter(OnCanvas(), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_EQ(DroppedFileName(&text), "");
}

TEST_F(FileDropsRecent, ImageOnThePictureIsOfferedAsAFloatingOverlay) {
    std::vector<std::string> opened;
    form->FileFlows().SetOpener("png", [&](const std::string& name) {
        opened.push_back(name);
        return false;
    });
    int conversions = 0;
    form->importPastedBitmap = [&](const TColourImage& source, TSpectrumPicture& result) {
        ++conversions;
        EXPECT_EQ(source.Width(), 16);
        result.NewPicture(16, 8);
        result.Pixels.Fill(false);
        return true;
    };
    const TSelectionMode before = form->Document().SelectionMode();

    // Cancel: nothing at all.
    dialogs.answers = {TAnswer::Cancel};
    ASSERT_TRUE(DropFile(Path("photo.png"), OnCanvas()));
    EXPECT_NE(dialogs.questions.back().find("photo.png"), std::string::npos);
    EXPECT_EQ(conversions, 0);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(form->Document().SelectionMode(), before);

    // No: opened as a new picture (the import dialog's opener).
    dialogs.answers = {TAnswer::No};
    ASSERT_TRUE(DropFile(Path("photo.png"), OnCanvas()));
    EXPECT_EQ(opened, std::vector<std::string>{Path("photo.png")});

    // Dropped beside the picture it opens without asking.
    const size_t asked = dialogs.questions.size();
    ASSERT_TRUE(DropFile(Path("photo.png"), OffCanvas()));
    EXPECT_EQ(dialogs.questions.size(), asked);
    EXPECT_EQ(opened.size(), 2u);

    // Yes: the paste conversion, then a floating overlay of its result.
    dialogs.answers = {TAnswer::Yes};
    ASSERT_TRUE(DropFile(Path("photo.png"), OnCanvas()));
    EXPECT_EQ(conversions, 1);
    EXPECT_TRUE(IsOverlayMode(form->Document().SelectionMode()));
    EXPECT_EQ(form->Document().Overlay().pixels.Width(), 16);
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_TRUE(form->Document().file.name.empty()) << "the picture stays the same file";

    // A file that does not decode says why.
    std::string error;
    ASSERT_TRUE(WriteFileSafely(Path("bad.png"), std::vector<uint8_t>(10, 1), error));
    dialogs.answers = {TAnswer::Yes};
    ASSERT_TRUE(DropFile(Path("bad.png"), OnCanvas()));
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_NE(dialogs.messages.back().find("bad.png"), std::string::npos);
    EXPECT_EQ(conversions, 1);
}

TEST_F(FileDropsRecent, RecentFilesKeepTheLastTenAndDropMissingOnes) {
    auto* entry = form->RecentFiles().Menu()->menuAction();
    EXPECT_FALSE(entry->isEnabled()) << "nothing opened yet";
    form->FileFlows().OpenFile(Path("a.scr"));
    form->FileFlows().OpenFile(Path("b.scr"));
    EXPECT_TRUE(entry->isEnabled());
    EXPECT_EQ(RecentCaptions(), (QStringList{QString::fromStdString("&1  " + Path("b.scr")),
                                             QString::fromStdString("&2  " + Path("a.scr"))}));

    // Saved under a new name, the file joins the list too; a new window reads the list back.
    ASSERT_TRUE(form->FileFlows().SaveToFile(Path("c.scr"), false));
    EXPECT_EQ(Tmainform().RecentFiles().Names(),
              (std::vector<std::string>{Path("c.scr"), Path("b.scr"), Path("a.scr")}));

    // An entry opens through the open flow.
    form->Document().SetModified(true);
    dialogs.answers = {TAnswer::No};
    form->findChild<QAction*>("RecentFile3")->trigger();
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(form->Document().file.name, Path("a.scr"));
    EXPECT_EQ(form->RecentFiles().Names().front(), Path("a.scr"));

    // A vanished file is taken out, with a message naming it.
    fs::remove(Path("b.scr"));
    form->findChild<QAction*>("RecentFile3")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find(Path("b.scr")), std::string::npos);
    EXPECT_EQ(form->RecentFiles().Names(),
              (std::vector<std::string>{Path("a.scr"), Path("c.scr")}));
    EXPECT_EQ(Tmainform().RecentFiles().Names(), form->RecentFiles().Names());

    std::string error;
    for (int i = 0; i < 12; ++i) {
        const std::string name = Path("n" + std::to_string(i) + ".scr");
        ASSERT_TRUE(WriteFileSafely(name, std::vector<uint8_t>(6912, 0), error));
        form->FileFlows().OpenFile(name);
    }
    EXPECT_EQ(RecentCaptions().size(), MaxRecentFiles);
    EXPECT_EQ(RecentCaptions().last(), QString::fromStdString("&0  " + Path("n2.scr")));
}
