// The code export dialog: every control shows whole inside the dialog, the choices that do
// not fit the picture are greyed out, and the settings come back as options.
#include "find_child.h"
#include "pictures/ui/code_export_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

using namespace tessera;

namespace {

using test::Find;

bool ItemEnabled(QComboBox* box, int value) {
    auto* model = qobject_cast<QStandardItemModel*>(box->model());
    return model->item(box->findData(value))->isEnabled();
}

void Choose(QComboBox* box, int value) {
    box->setCurrentIndex(box->findData(value));
}

} // namespace

TEST(CodeExportForm, EveryControlIsVisibleInsideTheDialogAndUncut) {
    Tcodeexportform form;
    for (TCodeFormat format : {TCodeFormat::Assembler, TCodeFormat::Binary}) {
        form.Prepare(format, 40, 24);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        const QRect inside = form.rect();
        for (QWidget* w : form.findChildren<QWidget*>()) {
            if (!qobject_cast<QLabel*>(w) && !qobject_cast<QComboBox*>(w) &&
                !qobject_cast<QCheckBox*>(w) && !qobject_cast<QLineEdit*>(w) &&
                !qobject_cast<QPushButton*>(w))
                continue;
            if (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget()))
                continue;
            const QString name =
                w->objectName().isEmpty()
                    ? w->metaObject()->className() + (": " + w->property("text").toString())
                    : w->objectName();
            SCOPED_TRACE(name.toStdString());
            EXPECT_TRUE(w->isVisible());
            const QRect r(w->mapTo(&form, QPoint(0, 0)), w->size());
            EXPECT_TRUE(inside.contains(r))
                << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            // Uncut: at least as large as the widget asks to be, a wrapped text fully tall.
            const QSize hint = w->minimumSizeHint();
            EXPECT_GE(w->width(), hint.width());
            EXPECT_GE(w->height(), hint.height());
            if (w->hasHeightForWidth()) {
                EXPECT_GE(w->height(), w->heightForWidth(w->width()));
            }
            if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap()) {
                EXPECT_GE(label->contentsRect().width(),
                          label->fontMetrics().horizontalAdvance(label->text()));
            }
            if (auto* box = qobject_cast<QComboBox*>(w)) {
                EXPECT_GE(box->width(), box->sizeHint().width()) << "longest choice fits";
            }
        }
        form.hide();
    }
}

TEST(CodeExportForm, ChoicesThatDoNotFitThePictureAreGreyedOut) {
    Tcodeexportform form;
    auto* order = Find<QComboBox>(form, "order_ComboBox");
    auto* attributes = Find<QComboBox>(form, "attributes_ComboBox");
    auto* zigzag = Find<QCheckBox>(form, "zigzag_CheckBox");
    auto* ok = Find<QPushButton>(form, "ok_button");
    const int screen = static_cast<int>(TCodeByteOrder::Screen);
    const int interleaved = static_cast<int>(TCodeAttributes::Interleaved);

    form.Prepare(TCodeFormat::Assembler, 256, 192);
    EXPECT_TRUE(ItemEnabled(order, screen));
    EXPECT_EQ(form.Options().order, TCodeByteOrder::Screen);
    EXPECT_FALSE(zigzag->isEnabled());
    EXPECT_FALSE(ItemEnabled(attributes, interleaved));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(Find<QLabel>(form, "size_Panel")->text(), "256 x 192 pixels: 6912 bytes");

    // A sprite: no screen order; the order falls back to linear.
    form.Prepare(TCodeFormat::Assembler, 16, 16);
    EXPECT_FALSE(ItemEnabled(order, screen));
    EXPECT_EQ(form.Options().order, TCodeByteOrder::Linear);
    Choose(order, static_cast<int>(TCodeByteOrder::Cells));
    EXPECT_TRUE(zigzag->isEnabled());
    EXPECT_TRUE(ItemEnabled(attributes, interleaved));
    Choose(attributes, interleaved);
    Choose(Find<QComboBox>(form, "mask_ComboBox"), static_cast<int>(TCodeMask::Interleaved));
    EXPECT_EQ(Find<QLabel>(form, "size_Panel")->text(), "16 x 16 pixels: 68 bytes");
    // Leaving cell order takes the interleaved attributes back to "after".
    Choose(order, static_cast<int>(TCodeByteOrder::Linear));
    EXPECT_EQ(form.Options().attributes, TCodeAttributes::After);
    EXPECT_TRUE(ok->isEnabled());

    // Raw bytes have no directive, number base or label.
    form.Prepare(TCodeFormat::Binary, 16, 16);
    for (const char* name : {"directive_ComboBox", "base_ComboBox"})
        EXPECT_FALSE(Find<QComboBox>(form, name)->isEnabled()) << name;
    EXPECT_FALSE(Find<QLineEdit>(form, "label_Edit")->isEnabled());
    form.Prepare(TCodeFormat::CHeader, 16, 16);
    EXPECT_FALSE(Find<QComboBox>(form, "directive_ComboBox")->isEnabled());
    EXPECT_TRUE(Find<QComboBox>(form, "base_ComboBox")->isEnabled());
}

TEST(CodeExportForm, SettingsComeBackAsOptionsAndOnlySymbolsAreTakenAsLabels) {
    Tcodeexportform form;
    form.Prepare(TCodeFormat::Assembler, 40, 24);
    Choose(Find<QComboBox>(form, "order_ComboBox"), static_cast<int>(TCodeByteOrder::Cells));
    Find<QCheckBox>(form, "zigzag_CheckBox")->setChecked(true);
    Choose(Find<QComboBox>(form, "attributes_ComboBox"),
           static_cast<int>(TCodeAttributes::Separate));
    Choose(Find<QComboBox>(form, "mask_ComboBox"), static_cast<int>(TCodeMask::After));
    Choose(Find<QComboBox>(form, "directive_ComboBox"), static_cast<int>(TAsmDirective::Db));
    Choose(Find<QComboBox>(form, "base_ComboBox"), static_cast<int>(TNumberBase::Decimal));
    auto* label = Find<QLineEdit>(form, "label_Edit");
    QTest::keyClicks(label, "9ship-1");
    EXPECT_EQ(label->text(), "ship1") << "a leading digit and '-' are not taken";
    const TCodeExportOptions options = form.Options();
    EXPECT_EQ(options.order, TCodeByteOrder::Cells);
    EXPECT_TRUE(options.zigzag);
    EXPECT_EQ(options.attributes, TCodeAttributes::Separate);
    EXPECT_EQ(options.mask, TCodeMask::After);
    EXPECT_EQ(options.directive, TAsmDirective::Db);
    EXPECT_EQ(options.base, TNumberBase::Decimal);
    EXPECT_EQ(options.label, "ship1");
    // The next export starts with the file name's label and keeps the rest.
    form.Prepare(TCodeFormat::Assembler, 40, 24);
    EXPECT_EQ(form.Options().label, "");
    EXPECT_EQ(form.Options().mask, TCodeMask::After);
}
