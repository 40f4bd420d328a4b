#include "shell/ui/main_form.h"
#include "shell/ui/qt_dialogs.h"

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

} // namespace
} // namespace tessera
