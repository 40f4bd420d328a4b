// The tracing picture in the main window: its dialog fits its controls, the picture shows in
// the picture area as set, and it never reaches the picture, a copy or an exported file.
#include "../scripted_dialogs.h"
#include "model/ui/picture_canvas.h"
#include "pictures/bitmap_export.h"
#include "pictures/image_decode.h"
#include "shell/ui/main_form.h"
#include "shell/ui/tracing_picture_form.h"

#include "document_fixture.h"
#include "scratch_folder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tessera;
using tessera::editor::Tmainform;
using tessera::test::TScriptedDialogs;
namespace fs = std::filesystem;

namespace {

const uint32_t Blue = Rgb(0, 0, 200);

class TracingPicture : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tessera::test::MakeScratchFolder("tessera-tracingform");
        std::string error;
        ASSERT_TRUE(ExportBitmapFile(Path("photo.png"), TColourImage(32, 24, Blue), TImageKind::Png,
                                     100, 100, error));
        form.SetDialogs(&dialogs);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.Document().NewPicture(64, 48);
        test::ChangePicture(form.Document(),
                            [](TSpectrumPicture& picture) { picture.Pixels.Set(3, 3, false); });
        form.Document().RenderPicture();
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    Ttracingpictureform& Form() { return *form.TracingForm(); }
    template <typename T> T* Control(const char* name) {
        return Form().findChild<T*>(QString::fromLatin1(name));
    }
    // What the picture area shows at picture pixel (x, y) (zoom 1).
    uint32_t Shown(int x, int y) {
        auto* canvas = form.findChild<TPictureCanvas*>("screens_PaintBox");
        return canvas->grab().toImage().pixel(x, y);
    }
    uint32_t Plain(int x, int y) { return form.Document().displayImage.At(x, y); }

    fs::path dir;
    TScriptedDialogs dialogs;
    Tmainform form;
};

} // namespace

TEST_F(TracingPicture, DialogFitsItsControls) {
    form.findChild<QAction*>("Menu_TracingPicture")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
    ASSERT_TRUE(Form().LoadFile(Path("photo.png")));
    const QRect inside = Form().rect();
    for (QWidget* control : Form().findChildren<QWidget*>()) {
        // Parts that Qt's own controls are made of look after themselves.
        if (!control->isVisible() || control->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const std::string name =
            control->objectName().toStdString() + " " + control->metaObject()->className();
        const QRect where(control->mapTo(&Form(), QPoint()), control->size());
        EXPECT_TRUE(inside.contains(where)) << name;
        const QSize least = control->minimumSizeHint();
        if (least.isValid())
            EXPECT_TRUE(control->width() >= least.width() && control->height() >= least.height())
                << name;
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(control))
            text = label->text();
        EXPECT_LE(control->fontMetrics().horizontalAdvance(text.remove('&')), control->width())
            << name;
    }
    // It opens beside the picture it traces, not over it, where the screen has room.
    const auto* canvas = form.findChild<QWidget*>("screens_PaintBox");
    const QRect picture(canvas->mapToGlobal(QPoint(0, 0)), canvas->size());
    const QRect screen = form.screen()->availableGeometry();
    const int room = std::max(screen.right() - picture.right(), picture.left() - screen.left());
    if (room > Form().frameGeometry().width())
        EXPECT_FALSE(Form().frameGeometry().intersects(picture));
    else
        EXPECT_TRUE(screen.contains(Form().frameGeometry().topLeft()));
    // Everything a user needs is there and named.
    for (const char* name :
         {"load_button", "remove_button", "show_CheckBox", "opacity_Slider", "over_RadioButton",
          "under_RadioButton", "fit_RadioButton", "actual_RadioButton", "offsetx_SpinBox",
          "offsety_SpinBox", "close_button"})
        EXPECT_NE(Form().findChild<QWidget*>(name), nullptr) << name;
}

TEST_F(TracingPicture, ShownAsSetButNeverInThePictureCopyOrExport) {
    QAction* show = form.findChild<QAction*>("Menu_ShowTracingPicture");
    EXPECT_FALSE(show->isEnabled()) << "nothing to show yet";
    const TSpectrumPicture before = form.Document().Picture();
    const TDisplayRegion display = form.Document().displayImage;

    // Loaded through the dialog's Load button and the dialogs' file chooser.
    dialogs.fileNames = {Path("photo.png")};
    Control<QAbstractButton>("load_button")->click();
    ASSERT_EQ(dialogs.filters.size(), 1u);
    for (const char* pattern : {"*.bmp", "*.jpg", "*.gif", "*.png"})
        EXPECT_LT(dialogs.filters[0].find(pattern), dialogs.filters[0].find('|'))
            << "the first entry offers every kind: " << pattern;
    Control<QSlider>("opacity_Slider")->setValue(100);
    EXPECT_TRUE(show->isEnabled() && show->isChecked());
    EXPECT_EQ(Shown(10, 10), Blue);
    EXPECT_EQ(Shown(3, 3), Blue) << "over the ink too";

    Control<QAbstractButton>("under_RadioButton")->click();
    EXPECT_EQ(Shown(10, 10), Blue);
    EXPECT_EQ(Shown(3, 3), Plain(3, 3)) << "under: the ink stays";

    // 1:1 and moved: the 32 x 24 picture covers 5..36 x 2..25 only.
    Control<QAbstractButton>("actual_RadioButton")->click();
    Control<QWidget>("offsetx_SpinBox")->setProperty("value", 5);
    Control<QWidget>("offsety_SpinBox")->setProperty("value", 2);
    EXPECT_EQ(Shown(4, 10), Plain(4, 10));
    EXPECT_EQ(Shown(5, 2), Blue);
    EXPECT_EQ(Shown(36, 25), Blue);
    EXPECT_EQ(Shown(37, 10), Plain(37, 10));

    // The key switches it off and on.
    form.activateWindow();
    QTest::keyClick(&form, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(show->isChecked());
    EXPECT_FALSE(Control<QAbstractButton>("show_CheckBox")->isChecked());
    EXPECT_EQ(Shown(10, 10), Plain(10, 10));
    QTest::keyClick(&form, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Shown(10, 10), Blue);

    // Neither the picture nor its display image took any of it.
    EXPECT_EQ(form.Document().Picture().Pixels, before.Pixels);
    EXPECT_EQ(form.Document().Picture().Attributes, before.Attributes);
    EXPECT_EQ(form.Document().displayImage, display);
    EXPECT_FALSE(form.Document().file.modified);

    // A copy holds the picture alone.
    form.findChild<QAction*>("Menu_SelectAll")->trigger();
    form.findChild<QAction*>("copy_action")->trigger();
    const QImage copied = qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData());
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.pixel(10, 10) & 0xFFFFFF, form.Document().PlainImage().At(10, 10) & 0xFFFFFF);

    // So does an exported file.
    form.FileFlows().SetSaveOptionsQuestion("png",
                                            [](const TMonoBitmap&, TSaveOptions&) { return true; });
    ASSERT_TRUE(form.FileFlows().SaveToFile(Path("out.png"), false));
    TColourImage saved;
    std::string error;
    ASSERT_TRUE(LoadImageFile(Path("out.png"), saved, error)) << error;
    EXPECT_EQ(saved.At(10, 10), form.Document().PlainImage().At(10, 10));
    EXPECT_NE(saved.At(10, 10), Blue);

    Control<QAbstractButton>("remove_button")->click();
    EXPECT_FALSE(show->isEnabled());
    EXPECT_EQ(Shown(10, 10), Plain(10, 10));
}
