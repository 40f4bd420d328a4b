#include "shell/ui/main_form.h"
#include "shell/ui/qt_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace tessera {
using editor::Tmainform;
namespace {

TEST(FileFilter, LabelsAndPatternsBecomeNameFilters) {
    EXPECT_EQ(ConvertFileFilter("All compatible files|*.scr;*.tap|Screen (*.scr)|*.scr"),
              (QStringList{"All compatible files (*.scr *.tap)", "Screen (*.scr) (*.scr)"}));
    EXPECT_EQ(ConvertFileFilter(""), QStringList());
    EXPECT_EQ(ConvertFileFilter("Tape|*.tap; *.tzx|Dangling"), QStringList{"Tape (*.tap *.tzx)"});
}

// A scripted answer, to show that a test can take the dialogs over.
class TScripted : public TDialogs {
public:
    void ShowMessage(const std::string& text) override { shown = text; }
    TAnswer Ask(const std::string&, bool) override { return TAnswer::No; }
    bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
    bool ChooseFileToOpen(const std::string&, int&, std::string&) override { return false; }
    bool ChooseFileToSave(const std::string&, int&, std::string&) override { return false; }
    std::string shown;
};

TEST(FileFilter, TestsReplaceTheWindowsDialogs) {
    Tmainform form;
    TDialogs* own = &form.Dialogs();
    EXPECT_NE(dynamic_cast<TQtDialogs*>(own), nullptr);
    TScripted scripted;
    form.SetDialogs(&scripted);
    form.Dialogs().ShowMessage("hello");
    EXPECT_EQ(scripted.shown, "hello");
    form.SetDialogs(nullptr);
    EXPECT_EQ(&form.Dialogs(), own);
}

// The entry picked in the save dialog comes back, so a name typed without an extension gets
// that entry's extension rather than the current file's.
TEST(FileFilter, SaveDialogReportsTheEntryPicked) {
    QWidget parent;
    TQtDialogs dialogs(&parent);
    QTemporaryDir dir;
    std::string name = dir.filePath("photo").toStdString();
    int index = 1;
    bool answered = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!chooser || !chooser->isVisible())
            return;
        poll.stop();
        answered = true;
        chooser->selectNameFilter(chooser->nameFilters().at(1));
        chooser->selectFile(QStringLiteral("drawing"));
        QMetaObject::invokeMethod(chooser, "accept"); // as the Save button does
    });
    poll.start();
    ASSERT_TRUE(dialogs.ChooseFileToSave(
        "Jpeg image files (*.jpg)|*.jpg|PNG image files (*.png)|*.png", index, name));
    EXPECT_TRUE(answered);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(name, dir.filePath("drawing").toStdString());
}

TEST(TapeHeaderBox, NameAndLoaderCheckBoxAreShownAndTaken) {
    QWidget parent;
    TQtDialogs dialogs(&parent);
    bool checked = false;
    // The box is modal: it is answered from the event loop it runs.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* name = dialog->findChild<QLineEdit*>("tapeName_Edit");
        auto* loader = dialog->findChild<QCheckBox*>("loader_CheckBox");
        ASSERT_TRUE(name && loader);
        EXPECT_TRUE(name->isVisible() && loader->isVisible());
        EXPECT_FALSE(loader->isChecked());
        EXPECT_GE(loader->width(), loader->sizeHint().width()) << "the caption is not cut";
        EXPECT_FALSE(name->geometry().intersects(loader->geometry()));
        checked = true;
        name->setText("pic");
        loader->setChecked(true);
        dialog->accept();
    });
    std::string name;
    bool withLoader = false;
    ASSERT_TRUE(dialogs.TapeHeaderQuery("Enter TAP header name...",
                                        "Please enter header name:", name, withLoader));
    EXPECT_TRUE(checked);
    EXPECT_EQ(name, "pic");
    EXPECT_TRUE(withLoader);
}

} // namespace
} // namespace tessera
