#include "shell/ui/main_form.h"
#include "shell/ui/qt_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace tessera {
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
