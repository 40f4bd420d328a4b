// The Sinclair tool window and the text dialog of the installed-font text tool.
#include "tools/ui/edit_text_form.h"
#include "tools/ui/sinclair_font_tool_form.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tessera;

namespace {

int InkCount(const TMonoBitmap& bitmap) {
    int ink = 0;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            ink += bitmap.IsInk(x, y);
    return ink;
}

QToolButton* Button(QWidget& form, const char* name) {
    auto* button = form.findChild<QToolButton*>(name);
    EXPECT_NE(button, nullptr) << name;
    return button;
}

void SetText(TEditTextForm& form, const QString& text) {
    form.findChild<QPlainTextEdit*>("text_Memo")->setPlainText(text);
}

} // namespace

TEST(SinclairFontToolForm, ControlsEditTheToolSettings) {
    TSinclairTextSettings settings;
    Tsinclairfonttoolform form(settings);
    EXPECT_EQ(form.windowTitle(), "Sinclair writing tools:");
    QSignalSpy changed(&form, &Tsinclairfonttoolform::settingsChanged);

    auto* width = form.findChild<QSpinBox*>("width_SpinEdit");
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->value(), 8);
    EXPECT_EQ(width->maximum(), 256);
    width->setValue(12);
    form.findChild<QSpinBox*>("yspace_SpinEdit")->setValue(3);
    EXPECT_EQ(settings.layout.width, 12);
    EXPECT_EQ(settings.layout.ySpace, 3);

    QTest::mouseClick(Button(form, "direction90_button"), Qt::LeftButton);
    EXPECT_EQ(settings.layout.direction, 90);
    EXPECT_EQ(Button(form, "direction0_button")->toolTip(),
              "sets the text direction angle to 0 degrees");

    QTest::mouseClick(Button(form, "shadeNW_button"), Qt::LeftButton);
    QTest::mouseClick(Button(form, "contour_button"), Qt::LeftButton);
    EXPECT_EQ(settings.mode, TextModeContour);
    EXPECT_FALSE(Button(form, "shadeNW_button")->isChecked()) << "at most one mode is down";
    QTest::mouseClick(Button(form, "contour_button"), Qt::LeftButton);
    EXPECT_EQ(settings.mode, TextModeNone) << "raising the mode button leaves none";
    EXPECT_EQ(changed.count(), 6);
}

TEST(EditTextForm, ConfirmRendersTheTextInTheChosenFont) {
    TEditTextForm form;
    EXPECT_EQ(form.windowTitle(), "edit text...");
    EXPECT_EQ(form.TextFont().pixelSize(), 13);
    EXPECT_TRUE(form.Text().Image().Empty()) << "nothing to stamp before the first edit";

    SetText(form, "AB\nABCD");
    form.Confirm();
    const TMonoBitmap small = form.Text().Image();
    ASSERT_FALSE(small.Empty());
    EXPECT_GT(InkCount(small), 0);
    const std::vector<TMonoBitmap> lines = RenderTextLines("AB\nABCD", form.TextFont());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_LT(lines[0].Width(), lines[1].Width());
    EXPECT_EQ(small.Width(), lines[1].Width());
    EXPECT_EQ(small.Height(), lines[0].Height() + lines[1].Height());

    form.chooseFont = [](QFont& font) {
        font.setPixelSize(30);
        return true;
    };
    QTest::mouseClick(Button(form, "font_button"), Qt::LeftButton);
    EXPECT_EQ(form.TextFont().pixelSize(), 30);
    QTest::mouseClick(Button(form, "direction90_button"), Qt::LeftButton);
    form.Confirm();
    EXPECT_EQ(form.Text().options.direction, 90);
    EXPECT_GT(form.Text().Image().Width(), small.Height()) << "turned and larger";
    EXPECT_GT(form.Text().Image().Height(), small.Width());
}

TEST(EditTextForm, CancelKeepsThePreviousTextAndOptions) {
    TEditTextForm form;
    SetText(form, "A");
    QTest::mouseClick(Button(form, "alignright_button"), Qt::LeftButton);
    form.Confirm();
    const TMonoBitmap before = form.Text().Image();
    ASSERT_EQ(form.Text().options.horizontalAlign, TextAlignEnd);

    SetText(form, "something else");
    QTest::mouseClick(Button(form, "alignleft_button"), Qt::LeftButton);
    QTest::mouseClick(Button(form, "direction180_button"), Qt::LeftButton);
    QTimer::singleShot(0, &form, &QDialog::reject);
    EXPECT_FALSE(form.EditText());
    EXPECT_EQ(form.Text().Image(), before);
    EXPECT_EQ(form.Text().options.horizontalAlign, TextAlignEnd);
    EXPECT_EQ(form.Text().options.direction, 0);
    EXPECT_TRUE(Button(form, "alignright_button")->isChecked()) << "the buttons show them again";

    QTimer::singleShot(0, &form, &QDialog::accept);
    EXPECT_TRUE(form.EditText());
    EXPECT_GT(form.Text().Image().Width(), before.Width());
}
