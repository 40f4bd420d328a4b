// The new-file dialog: templates per kind set, the size rules and the corrected size.
#include "shell/ui/new_file_form.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tessera;

namespace {

class NewFileFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        list = form.findChild<QListWidget*>("templates_ListView");
        width = form.findChild<QSpinBox*>("width_SpinEdit");
        height = form.findChild<QSpinBox*>("height_SpinEdit");
        correctedWidth = form.findChild<QSpinBox*>("correctedwidth_SpinEdit");
        correctedHeight = form.findChild<QSpinBox*>("correctedheight_SpinEdit");
        ASSERT_TRUE(list && width && height && correctedWidth && correctedHeight);
        form.Prepare(NewFileKindSet(), true);
    }
    void Type(QSpinBox* box, const QString& text) {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    void Choose(const QString& caption) {
        const auto items = list->findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << caption.toStdString();
        list->setCurrentItem(items[0]);
    }
    QStringList Captions() const {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    Tnewfileform form;
    QListWidget* list = nullptr;
    QSpinBox* width = nullptr;
    QSpinBox* height = nullptr;
    QSpinBox* correctedWidth = nullptr;
    QSpinBox* correctedHeight = nullptr;
};

} // namespace

TEST_F(NewFileFormTest, ListsEveryTemplateAndSelectsTheFirst) {
    EXPECT_EQ(form.windowTitle(), "New file...");
    EXPECT_EQ(Captions(),
              (QStringList{"Spectrum screen (*.scr)", "Bitmap (*.bmp)", "Jpeg image (*.jpg)",
                           "Gif image (*.gif)", "Png image (*.png)", "Inkwell file (*.ikw)",
                           "Tessera image (*.tes)", "Simple Tape file (*.tap)",
                           "Complex Tape file (*.tzx)", "8x8 character set (*.chr)",
                           "8x8 character set (*.ch8)", "6x8 character set (*.ch6)",
                           "4x8 character set (*.ch4)", "8x1 multicolour screen (*.mlt)",
                           "8x2 multicolour screen (*.ifl)", "Timex hi-colour screen (*.shc)",
                           "Timex hi-res screen (*.shr)"}));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_FALSE(list->item(0)->icon().isNull());
    TNewFileChoice choice;
    ASSERT_TRUE(form.Result(choice));
    EXPECT_EQ(choice.type, "scr");
    EXPECT_EQ(choice.width, 256);
    EXPECT_EQ(choice.height, 192);
    EXPECT_EQ(choice.mode, ClassicMode);
}

TEST_F(NewFileFormTest, CorrectedSizeIsRaisedToWholeCells) {
    Choose("Bitmap (*.bmp)");
    struct Case {
        const char* typed;
        int corrected;
    };
    for (const Case& c :
         {Case{"250", 256}, Case{"0", 8}, Case{"8192", 8192}, Case{"8", 8}, Case{"9", 16}}) {
        Type(width, c.typed);
        Type(height, c.typed);
        EXPECT_EQ(correctedWidth->value(), c.corrected) << c.typed;
        EXPECT_EQ(correctedHeight->value(), c.corrected) << c.typed;
    }
    EXPECT_TRUE(correctedWidth->isReadOnly());
}

TEST_F(NewFileFormTest, TemplatesFixOrFreeTheSize) {
    Choose("Bitmap (*.bmp)");
    Type(width, "100");
    Type(height, "100");
    Choose("Spectrum screen (*.scr)");
    EXPECT_EQ(width->value(), 256);
    EXPECT_EQ(height->value(), 192);
    EXPECT_FALSE(width->isEnabled());
    EXPECT_FALSE(height->isEnabled());
    Choose("Bitmap (*.bmp)");
    EXPECT_EQ(width->value(), 256) << "kept, but editable";
    EXPECT_TRUE(width->isEnabled());
    Choose("4x8 character set (*.ch4)");
    EXPECT_FALSE(height->isEnabled());
    TNewFileChoice choice;
    ASSERT_TRUE(form.Result(choice));
    EXPECT_EQ(choice.type, "ch4");
    EXPECT_EQ(choice.width, 128);
    EXPECT_EQ(choice.height, 128);
}

TEST_F(NewFileFormTest, FromASelectionTheSizePanelIsHidden) {
    form.show();
    form.Prepare(SaveKindSet(128, 128), false);
    EXPECT_FALSE(form.findChild<QWidget*>("size_Panel")->isVisible());
    EXPECT_EQ(Captions(),
              (QStringList{"Bitmap (*.bmp)", "Jpeg image (*.jpg)", "Gif image (*.gif)",
                           "Png image (*.png)", "Inkwell file (*.ikw)", "Tessera image (*.tes)",
                           "8x8 character set (*.chr)", "8x8 character set (*.ch8)",
                           "6x8 character set (*.ch6)", "4x8 character set (*.ch4)"}));
    form.Prepare(SaveKindSet(256, 192), false);
    EXPECT_EQ(Captions(),
              (QStringList{"Spectrum screen (*.scr)", "Bitmap (*.bmp)", "Jpeg image (*.jpg)",
                           "Gif image (*.gif)", "Png image (*.png)", "Inkwell file (*.ikw)",
                           "Tessera image (*.tes)", "Simple Tape file (*.tap)",
                           "Complex Tape file (*.tzx)", "8x1 multicolour screen (*.mlt)",
                           "8x2 multicolour screen (*.ifl)", "Timex hi-colour screen (*.shc)"}));
    form.hide();
}

TEST_F(NewFileFormTest, OkReturnsTheChoiceAndCancelOrNoSelectionReturnsFalse) {
    auto press = [this](const char* button, std::function<void()> before = {}) {
        QTimer::singleShot(0, &form, [this, button, before] {
            if (before)
                before();
            QTest::mouseClick(form.findChild<QPushButton*>(button), Qt::LeftButton);
        });
    };
    TNewFileChoice choice;
    press("ok_Button", [this] {
        Choose("Tessera image (*.tes)");
        Type(width, "20");
        Type(height, "30");
        auto* mode = form.findChild<QComboBox*>("mode_ComboBox");
        mode->setCurrentIndex(mode->findData("8x2"));
    });
    ASSERT_TRUE(form.ChooseNewFile(NewFileKindSet(), true, choice));
    EXPECT_EQ(choice.type, "tes");
    EXPECT_EQ(choice.width, 24);
    EXPECT_EQ(choice.height, 32);
    EXPECT_EQ(choice.mode, *ParseModeName("8x2"));

    press("cancel_Button");
    EXPECT_FALSE(form.ChooseNewFile(NewFileKindSet(), true, choice));

    press("ok_Button", [this] { list->clearSelection(); });
    EXPECT_FALSE(form.ChooseNewFile(NewFileKindSet(), true, choice));
}

// A template that holds one mode sets it (and its size); tapes hold only 8 x 8; the others
// leave the choice to the user.
TEST_F(NewFileFormTest, TemplatesFixTheModeTheyHold) {
    auto* mode = form.findChild<QComboBox*>("mode_ComboBox");
    ASSERT_TRUE(mode);
    const struct {
        const char* caption;
        const char* mode; // nullptr: the user chooses
        int width;
    } cases[] = {{"Timex hi-res screen (*.shr)", "timex-hires", 512},
                 {"8x2 multicolour screen (*.ifl)", "8x2", 256},
                 {"Simple Tape file (*.tap)", "8x8", 256},
                 {"Timex hi-colour screen (*.shc)", "8x1", 256},
                 {"Tessera image (*.tes)", nullptr, 0}};
    for (const auto& c : cases) {
        Choose(c.caption);
        EXPECT_EQ(mode->isEnabled(), c.mode == nullptr) << c.caption;
        if (!c.mode)
            continue;
        EXPECT_EQ(mode->currentData().toString(), c.mode) << c.caption;
        EXPECT_EQ(correctedWidth->value(), c.width) << c.caption;
        TNewFileChoice choice;
        list->currentItem()->setSelected(true);
        ASSERT_TRUE(form.Result(choice));
        EXPECT_EQ(ModeName(choice.mode), c.mode);
    }
}
