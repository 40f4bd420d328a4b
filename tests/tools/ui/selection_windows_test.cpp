// The selection tools, roll tools and change attributes windows driven by their controls.
#include "model/ui/spectrum_bright_flash.h"
#include "model/ui/spectrum_colour_grid.h"
#include "tools/document.h"
#include "tools/ui/change_attributes_form.h"
#include "tools/ui/roll_tools_form.h"
#include "tools/ui/selection_tools_form.h"

#include "document_fixture.h"
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tessera;
using tessera::test::ChangePicture;

namespace {

template <typename T> T* Child(QWidget* form, const char* name) {
    T* child = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void SelectRect(TDocument& doc, TRect r) {
    doc.SetMode(TSelectionMode::None);
    doc.SetRectangle(r);
    doc.SetMode(TSelectionMode::Selection);
}

} // namespace

TEST(SelectionToolsForm, EditsFollowAndSetTheRectangleWithFixBottomRight) {
    TDocument doc;
    Tselectiontoolsform form(doc);
    doc.selectionChanged.Add([&] { form.Refresh(); });
    SelectRect(doc, {10, 20, 50, 60});
    auto* left = Child<QSpinBox>(&form, "left_Edit");
    auto* width = Child<QSpinBox>(&form, "width_Edit");
    EXPECT_EQ(left->value(), 10);
    EXPECT_EQ(width->value(), 40);

    left->setValue(30);
    EXPECT_EQ(doc.Selection(), (TRect{30, 20, 70, 60})) << "the width stays";
    EXPECT_EQ(width->value(), 40);

    QTest::mouseClick(Child<QToolButton>(&form, "fixbottomrightbutton"), Qt::LeftButton);
    EXPECT_TRUE(form.FixBottomRight());
    left->setValue(100);
    EXPECT_EQ(doc.Selection(), (TRect{70, 20, 70, 60})) << "left stops on the fixed right edge";
    EXPECT_EQ(width->value(), 0);
}

TEST(SelectionToolsForm, ControlsFollowTheMode) {
    TDocument doc;
    Tselectiontoolsform form(doc);
    doc.selectionChanged.Add([&] { form.Refresh(); });
    auto enabled = [&](const char* name) { return Child<QWidget>(&form, name)->isEnabled(); };
    EXPECT_FALSE(enabled("createoverlaybutton"));
    EXPECT_TRUE(Child<QToolButton>(&form, "disableselectionbutton")->isChecked());

    SelectRect(doc, {8, 8, 24, 24});
    EXPECT_TRUE(enabled("saveselectionbutton"));
    EXPECT_TRUE(enabled("width_Edit"));
    EXPECT_FALSE(enabled("mergeoverlaybutton"));

    bool asked = false;
    QObject::connect(&form, &Tselectiontoolsform::CreateOverlayRequested, [&] { asked = true; });
    QTest::mouseClick(Child<QToolButton>(&form, "createoverlaybutton"), Qt::LeftButton);
    EXPECT_TRUE(asked);

    doc.SetMode(TSelectionMode::TransparentOverlay);
    EXPECT_EQ(Child<QLabel>(&form, "selection_Label")->text(), "Transparent overlay:");
    EXPECT_TRUE(enabled("rotate90degreesbutton"));
    EXPECT_FALSE(enabled("inkbutton"));
    EXPECT_FALSE(enabled("width_Edit"));
    EXPECT_FALSE(enabled("saveselectionbutton"));

    // An overlay option re-renders with the new covering mode.
    doc.BeginEdit("Test").Overlay().pixels.Fill(true);
    ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.Pixels.Set(8, 8, false); });
    QTest::mouseClick(Child<QToolButton>(&form, "transparentbutton"), Qt::LeftButton);
    EXPECT_TRUE(doc.overlayOptions.transparentPixels);
    QTest::mouseClick(Child<QToolButton>(&form, "mergeoverlaybutton"), Qt::LeftButton);
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(8, 8)) << "transparent merge kept the picture's ink";
    EXPECT_EQ(doc.SelectionMode(), TSelectionMode::Selection);
}

TEST(RollToolsForm, PressStepsAtOnceThenRepeatsAt750And100Ms) {
    TDocument doc;
    Trolltoolsform form(doc);
    ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.Pixels.Set(0, 5, false); });
    auto* north = Child<QToolButton>(&form, "north_button");
    QTest::mousePress(north, Qt::LeftButton);
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(0, 4)) << "one step at once";
    EXPECT_TRUE(form.RepeatTimer()->isActive());
    EXPECT_EQ(form.RepeatTimer()->interval(), RollFirstRepeatMs);

    // The first tick, brought forward instead of waited for.
    form.RepeatTimer()->setInterval(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.RepeatTimer()->interval() == RollRepeatMs; }));
    EXPECT_TRUE(doc.Picture().Pixels.IsInk(0, 3));

    QTest::mouseRelease(north, Qt::LeftButton);
    EXPECT_FALSE(form.RepeatTimer()->isActive());
    EXPECT_FALSE(form.Held().has_value());

    QTest::mouseClick(Child<QToolButton>(&form, "scrolling_button"), Qt::LeftButton);
    QTest::mouseClick(Child<QToolButton>(&form, "colours_button"), Qt::LeftButton);
    EXPECT_TRUE(form.Settings().scrolling);
    EXPECT_TRUE(form.Settings().colours);
}

TEST(ChangeAttributesForm, PickersDescribeAndGoReplaces) {
    TDocument doc;
    ChangePicture(doc, [&](TSpectrumPicture& picture) {
        picture.Attributes.assign(doc.Picture().Attributes.size(), 0x3A);
    });
    ChangePicture(doc, [&](TSpectrumPicture& picture) { picture.SetAttributeAt(1, 0, 0x30); });
    Tchangeattributesform form(doc);
    Child<TSpectrumColourGrid>(&form, "source_ColourGrid")->SetPaperColour(7);
    Child<TSpectrumColourGrid>(&form, "dest_ColourGrid")->SetPaperColour(1);
    QTest::mouseClick(Child<QToolButton>(&form, "go_toolbutton"), Qt::LeftButton);
    EXPECT_EQ(doc.Picture().AttributeAt(0, 0), 0x0A);
    EXPECT_EQ(doc.Picture().AttributeAt(1, 0), 0x30);
    EXPECT_TRUE(doc.file.modified);
}
