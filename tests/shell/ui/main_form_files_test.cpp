// The file commands of the main window: enabled as the file state says, answered through the
// window's dialogs, the close query and the command-line file.
#include "../scripted_dialogs.h"
#include "common/file_io.h"
#include "common/korvane.h"
#include "shell/ui/main_form.h"
#include "shell/ui/new_file_form.h"

#include "document_fixture.h"
#include "scratch_folder.h"
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace tessera;
using tessera::editor::Tmainform;
using tessera::test::ChangePicture;
using tessera::test::TScriptedDialogs;
namespace fs = std::filesystem;

namespace {

class MainFormFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tessera::test::MakeScratchFolder("tessera-mainfiles");
        std::string error;
        ASSERT_TRUE(WriteFileSafely(Path("s.scr"), std::vector<uint8_t>(6912, 0), error));
    }
    void TearDown() override {
        SetProgramArguments({});
        fs::remove_all(dir);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    static QAction* Action(Tmainform& form, const char* name) {
        return form.findChild<QAction*>(QString::fromLatin1(name));
    }
    static QString NameLine(Tmainform& form) {
        return form.findChild<QLabel*>("filename_Label")->text();
    }

    fs::path dir;
    TScriptedDialogs dialogs;
};

} // namespace

TEST_F(MainFormFilesTest, FileCommandsAreWiredAndSaveFollowsTheModifiedFlag) {
    Tmainform form;
    form.SetDialogs(&dialogs);
    for (const char* name : {"newfile_action", "openfile_action", "saveasfile_action"})
        EXPECT_TRUE(Action(form, name)->isEnabled()) << name;
    QAction* save = Action(form, "savefile_action");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(form.findChild<QToolButton*>("savefile_button")->isEnabled());
    form.Document().SetModified(true);
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(form.findChild<QToolButton*>("savefile_button")->isEnabled());

    dialogs.answers = {TAnswer::No};
    dialogs.fileNames = {Path("s.scr")};
    Action(form, "openfile_action")->trigger();
    EXPECT_EQ(NameLine(form), QString::fromStdString("[" + Path("s.scr") + "]"));
    EXPECT_FALSE(save->isEnabled());

    form.Document().SetModified(true);
    dialogs.fileNames = {Path("copy.tes")};
    Action(form, "saveasfile_action")->trigger();
    EXPECT_TRUE(fs::exists(dir / "copy.tes"));
    EXPECT_EQ(NameLine(form), QString::fromStdString("[" + Path("copy.tes") + "]"));
    EXPECT_FALSE(save->isEnabled());
}

TEST_F(MainFormFilesTest, ClosingAChangedPictureAsksFirst) {
    Tmainform form;
    form.SetDialogs(&dialogs);
    form.show();
    form.Document().SetModified(true);
    dialogs.answers = {TAnswer::Cancel};
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(dialogs.questions.back(), "Your file has changed. Do you want to save it?");
    dialogs.answers = {TAnswer::No};
    EXPECT_TRUE(form.close());
}

// Swallows every activation, as a compositor that never activates a new window does.
class TNoActivation : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::WindowActivate;
    }
};

TEST_F(MainFormFilesTest, OpensTheCommandLineFileOnceShownEvenWhenNeverActivated) {
    SetProgramArguments({Path("s.scr")});
    Tmainform form;
    form.SetDialogs(&dialogs);
    TNoActivation noActivation;
    form.installEventFilter(&noActivation);
    ChangePicture(form.Document(),
                  [&](TSpectrumPicture& picture) { picture.Pixels.Set(0, 0, false); });
    form.Document().SetModified(false);
    int starts = 0;
    QObject::connect(&form, &Tmainform::Started, [&] { ++starts; });
    form.show();
    EXPECT_EQ(starts, 0) << "start-up follows the show, so its messages appear over the window";
    EXPECT_TRUE(QTest::qWaitFor([&] { return starts > 0; }));
    EXPECT_EQ(form.Document().file.name, Path("s.scr"));
    EXPECT_FALSE(form.Document().Picture().Pixels.IsInk(0, 0));
    EXPECT_TRUE(dialogs.messages.empty());
    form.hide();
    form.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(starts, 1) << "a second show starts nothing again";
}

TEST_F(MainFormFilesTest, NewFileRunsTheNewFileDialog) {
    Tmainform form;
    form.SetDialogs(&dialogs);
    form.Document().NewPicture(128, 128);
    form.Document().SetCurrentFileName(Path("font.ch8"));
    form.Document().SetCurrentFileType("ch8");
    QTimer::singleShot(0, form.NewFileForm(), [&form] {
        form.NewFileForm()->findChild<QPushButton*>("ok_Button")->click();
    });
    Action(form, "newfile_action")->trigger();
    EXPECT_TRUE(form.Document().Picture().IsScreenSize()) << "the first template, SCR";
    EXPECT_EQ(form.Document().file.type, "scr");
    EXPECT_EQ(NameLine(form), "[<noname>]");
}
