// The options dialog: its controls, the red font paths, the width table and what OK stores.
#include "common/dialogs.h"
#include "common/korvane.h"
#include "shell/ui/options_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tessera;

namespace {

class TScriptedDialogs : public TDialogs {
public:
    std::string chosenFile;
    std::string offeredFile;
    std::string offeredFilter;
    void ShowMessage(const std::string&) override {}
    TAnswer Ask(const std::string&, bool) override { return TAnswer::Cancel; }
    bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
    bool ChooseFileToOpen(const std::string& filter, int&, std::string& fileName) override {
        offeredFilter = filter;
        offeredFile = fileName;
        if (chosenFile.empty())
            return false;
        fileName = chosenFile;
        return true;
    }
    bool ChooseFileToSave(const std::string&, int&, std::string&) override { return false; }
};

class OptionsForm : public ::testing::Test {
protected:
    void SetUp() override {
        savedProgramDir_ = ProgramDir();
        SetProgramDir(dir_.filePath("tessera").toStdString());
        settings_ = DefaultEditorSettings({});
    }
    void TearDown() override { SetProgramDir(savedProgramDir_ + "tessera"); }
    QString MakeFile(const QString& name, int size) {
        QFile file(dir_.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 0));
        return file.fileName();
    }
    template <typename T> T* Find(const char* name) {
        auto* child = form_.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    bool IsRed(QLineEdit* field) {
        return field->palette().color(QPalette::Text) == QColor(Qt::red);
    }

    QTemporaryDir dir_;
    std::string savedProgramDir_;
    TScriptedDialogs dialogs_;
    Toptionsform form_{[this]() -> TDialogs& { return dialogs_; }};
    TEditorSettings settings_;
};

} // namespace

TEST_F(OptionsForm, ThicknessTickDisablesTheList) {
    EXPECT_EQ(form_.windowTitle(), "Options");
    form_.Fill(settings_);
    auto* tick = Find<QCheckBox>("equalthickness_CheckBox");
    auto* list = Find<QComboBox>("thickness_ComboBox");
    EXPECT_TRUE(tick->isChecked());
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(list->itemText(0), "always 1 pixel");
    EXPECT_EQ(list->itemText(7), "always 8 pixels");
    tick->setChecked(false);
    EXPECT_TRUE(list->isEnabled());
    list->setCurrentIndex(4);
    form_.Apply(settings_);
    EXPECT_EQ(settings_.attributeLineThickness, 5);

    settings_.attributeLineThickness = 3;
    form_.Fill(settings_);
    EXPECT_FALSE(tick->isChecked());
    EXPECT_EQ(list->currentIndex(), 2);
}

TEST_F(OptionsForm, DisplayOptionsGoBackOnApply) {
    settings_.showPictureLimits = true;
    form_.Fill(settings_);
    EXPECT_TRUE(Find<QCheckBox>("showpicturelimits_CheckBox")->isChecked());
    Find<QCheckBox>("showpixellimits_CheckBox")->setChecked(false);
    form_.Apply(settings_);
    EXPECT_TRUE(settings_.showPictureLimits);
    EXPECT_FALSE(settings_.showOverlayPixelLimits);
    EXPECT_TRUE(settings_.showOverlayAttributeLimits);
}

TEST_F(OptionsForm, MissingOrWrongSizedFontPathsAreRed) {
    MakeFile("tessera.ch8", 2048);
    MakeFile("tessera.ch6", 2000);
    form_.Fill(settings_);
    auto* field8 = Find<QLineEdit>("font8x8_Edit");
    EXPECT_FALSE(IsRed(field8));
    EXPECT_TRUE(IsRed(Find<QLineEdit>("font6x8_Edit"))) << "wrong size";
    EXPECT_TRUE(IsRed(Find<QLineEdit>("font4x8_Edit"))) << "missing";
    field8->setText("nothing.ch8");
    EXPECT_TRUE(IsRed(field8)) << "refreshed at every change";
    field8->setText("tessera.ch8");
    EXPECT_FALSE(IsRed(field8)) << "a bare name is looked up beside the program";
}

TEST_F(OptionsForm, FontPathsInsideTheProgramFolderAreStoredBare) {
    QDir(dir_.path()).mkdir("elsewhere");
    const QString outside = MakeFile("elsewhere/big.ch8", 2048);
    const QString inside = MakeFile("mine.ch6", 2048);
    dialogs_.chosenFile = inside.toStdString();
    form_.Fill(settings_);
    QTest::mouseClick(Find<QToolButton>("font6x8_button"), Qt::LeftButton);
    EXPECT_EQ(dialogs_.offeredFilter, "6x8 character set (*.ch6)|*.ch6");
    EXPECT_EQ(dialogs_.offeredFile, ProgramDir() + "tessera.ch6");
    EXPECT_EQ(Find<QLineEdit>("font6x8_Edit")->text(), inside);
    Find<QLineEdit>("font8x8_Edit")->setText(outside);
    Find<QLineEdit>("font4x8_Edit")->clear();
    form_.Apply(settings_);
    EXPECT_EQ(settings_.fontPaths[FontSlot6x8], "mine.ch6");
    EXPECT_EQ(settings_.fontPaths[FontSlot8x8], outside.toStdString());
    EXPECT_EQ(settings_.fontPaths[FontSlot4x8], "") << "an empty field stays empty";
}

TEST_F(OptionsForm, WidthTableTakesOnlyFontNames) {
    form_.Fill(settings_);
    auto* table = Find<QTableWidget>("charwidth_StringGrid");
    EXPECT_EQ(table->item(6, 0)->text(), "width of 9 pixels and greater:");
    EXPECT_EQ(table->item(3, 1)->text(), "6x8 pixels");
    table->item(3, 1)->setText("9x8 pixels");
    EXPECT_EQ(table->item(3, 1)->text(), "6x8 pixels") << "the previous value comes back";
    table->item(0, 1)->setText("8x8 pixels");
    form_.Apply(settings_);
    EXPECT_EQ(settings_.widthTable, (TCharacterWidthTable{2, 0, 0, 1, 1, 2, 2}));
}
