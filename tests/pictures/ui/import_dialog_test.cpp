#include "find_child.h"
#include "model/palette.h"
#include "pictures/image_convert_options.h"
#include "pictures/ui/import_picture_form.h"
#include "pictures/ui/qt_colour_image.h"
#include "pictures/ui/save_options_form.h"
#include "scratch_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace tessera;

namespace {

using test::Find;

QString Text(QWidget& parent, const char* name) {
    return Find<QLabel>(parent, name)->text();
}

bool Settled(Timportpictureform& form) {
    return QTest::qWaitFor([&] { return !form.Busy(); }, 10000);
}

void ChooseMethod(Timportpictureform& form, TImportMethod method) {
    auto* box = Find<QComboBox>(form, "method_ComboBox");
    box->setCurrentIndex(box->findData(static_cast<int>(method)));
}

} // namespace

// First in this file: the method remembered is process-wide.
TEST(ImportDialog, StartsWithBestThenWithTheMethodLastChosen) {
    {
        Timportpictureform form;
        form.Start(TColourImage(16, 16, Rgb(10, 200, 30)));
        EXPECT_EQ(form.Settings().method, TImportMethod::Best);
        EXPECT_TRUE(Find<QSlider>(form, "ditherStrength_TrackBar")->isEnabled());
        ChooseMethod(form, TImportMethod::Classic);
        EXPECT_FALSE(Find<QSlider>(form, "ditherStrength_TrackBar")->isEnabled())
            << "the classic conversion has no dither strength";
        EXPECT_FALSE(Find<QComboBox>(form, "paper_ComboBox")->isEnabled());
        ChooseMethod(form, TImportMethod::Atkinson);
        ASSERT_TRUE(Settled(form));
    }
    Timportpictureform other;
    other.Start(TColourImage(16, 16, Rgb(10, 200, 30)));
    EXPECT_EQ(other.Settings().method, TImportMethod::Atkinson) << "the paste dialog follows too";
    EXPECT_TRUE(Find<QComboBox>(other, "paper_ComboBox")->isEnabled());
    ChooseMethod(other, TImportMethod::Classic);
    ASSERT_TRUE(Settled(other));
}

TEST(ImportDialog, EveryControlIsWhollyInsideTheWindow) {
    Timportpictureform form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.Start(TColourImage(256, 192, Rgb(10, 200, 30)));
    ASSERT_TRUE(Settled(form));
    int checked = 0;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
            continue;
        const QRect at(w->mapTo(&form, QPoint(0, 0)), w->size());
        EXPECT_TRUE(form.rect().contains(at)) << w->objectName().toStdString();
        const QSize least = w->minimumSizeHint();
        EXPECT_GE(w->width(), least.width()) << w->objectName().toStdString();
        EXPECT_GE(w->height(), least.height()) << w->objectName().toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 30);
    for (const char* name : {"method_ComboBox", "ditherStrength_TrackBar", "bright_ComboBox",
                             "paper_ComboBox", "saturation_TrackBar", "gamma_TrackBar",
                             "ditherStrength_Label", "saturation_Label", "gamma_Label"})
        EXPECT_TRUE(Find<QWidget>(form, name)->isVisible()) << name;
    EXPECT_EQ(Text(form, "gamma_Label"), "Gamma: 1.00");
    EXPECT_EQ(Text(form, "ditherStrength_Label"), "Dither strength: 100 %");
}

TEST(ImportDialog, SettingChangesUpdateThePreviewAfterTheTimer) {
    Timportpictureform form;
    form.show();
    ChooseMethod(form, TImportMethod::Classic);
    form.Start(TColourImage(40, 24, Rgb(255, 0, 0)));
    // The computation runs off the dialog's thread: nothing is delivered yet.
    EXPECT_TRUE(form.Busy());
    EXPECT_TRUE(form.PreviewImage().Empty());
    ASSERT_TRUE(Settled(form));
    EXPECT_EQ(Text(form, "preview_Label"), "Spectrum preview: [40,24]");
    EXPECT_EQ(Text(form, "original_Label"), "original picture: [40,24]");
    EXPECT_EQ(form.PreviewImage().At(0, 0), PaletteColour(1, 2));

    Find<QSlider>(form, "brightness_TrackBar")->setValue(-255);
    EXPECT_EQ(Text(form, "brightness_Label"), "Brightness: -255") << "the label follows at once";
    EXPECT_TRUE(form.Busy()) << "the timer collects the change";
    EXPECT_EQ(form.PreviewImage().At(0, 0), PaletteColour(1, 2)) << "not recomputed yet";
    ASSERT_TRUE(Settled(form));
    EXPECT_EQ(form.AdjustedImage().At(5, 5), Rgb(0, 0, 0));
    EXPECT_EQ(form.PreviewImage().At(0, 0), Rgb(0, 0, 0));
    Find<QSlider>(form, "brightness_TrackBar")->setValue(0);
}

TEST(ImportDialog, LatestSizeWinsAndSelectionExcludesShifting) {
    Timportpictureform form;
    form.show();
    form.Start(TColourImage(300, 200, Rgb(0, 0, 160)));
    auto* width = Find<QSpinBox>(form, "width_SpinEdit");
    width->setValue(0);
    EXPECT_FALSE(Find<QPushButton>(form, "ok_button")->isEnabled()) << "nothing to confirm";
    width->setValue(100);
    EXPECT_TRUE(Find<QPushButton>(form, "ok_button")->isEnabled());
    width->setValue(50);
    ASSERT_TRUE(Settled(form));
    EXPECT_EQ(form.PreviewImage().Width(), 56);
    EXPECT_EQ(Find<QSpinBox>(form, "selectionWidth_SpinEdit")->value(), 50);

    Find<QSpinBox>(form, "selectionLeft_SpinEdit")->setValue(8);
    Find<QSpinBox>(form, "selectionHeight_SpinEdit")->setValue(16);
    Find<QToolButton>(form, "selection_SpeedButton")->click();
    EXPECT_FALSE(Find<QSpinBox>(form, "shiftLeft_SpinEdit")->isEnabled());
    EXPECT_TRUE(Find<QSpinBox>(form, "selectionLeft_SpinEdit")->isEnabled());
    ASSERT_TRUE(Settled(form));
    EXPECT_EQ(form.PreviewImage().Width(), 56);
    EXPECT_EQ(form.PreviewImage().Height(), 16);
}

TEST(ImportDialog, ScreenSizeCropsAScreenAndTheAspectLockKeepsTheShape) {
    Timportpictureform form;
    form.show();
    form.Start(TColourImage(1000, 500, Rgb(0, 0, 160)));
    auto* width = Find<QSpinBox>(form, "width_SpinEdit");
    auto* height = Find<QSpinBox>(form, "height_SpinEdit");
    EXPECT_EQ(width->value(), 1000) << "the dialog starts at the photo's own size";
    ASSERT_TRUE(Find<QCheckBox>(form, "keepAspect_CheckBox")->isChecked());
    width->setValue(300);
    EXPECT_EQ(height->value(), 150);
    height->setValue(64);
    EXPECT_EQ(width->value(), 128);
    EXPECT_EQ(Find<QSpinBox>(form, "selectionWidth_SpinEdit")->value(), 128)
        << "the selection follows both sides";

    Find<QPushButton>(form, "screenSize_Button")->click();
    EXPECT_EQ(width->value(), 384);
    EXPECT_EQ(height->value(), 192);
    EXPECT_TRUE(Find<QToolButton>(form, "selection_SpeedButton")->isChecked());
    EXPECT_EQ(Find<QSpinBox>(form, "selectionLeft_SpinEdit")->value(), 64);
    EXPECT_TRUE(Find<QPushButton>(form, "ok_button")->isEnabled());
    ASSERT_TRUE(Settled(form));
    EXPECT_EQ(form.PreviewImage().Width(), 256);
    EXPECT_EQ(form.PreviewImage().Height(), 192);

    Find<QCheckBox>(form, "keepAspect_CheckBox")->setChecked(false);
    width->setValue(200);
    EXPECT_EQ(height->value(), 192) << "unlocked, the sides are free";
}

TEST(ImportDialog, DraggingInRealSizeViewSetsTheSelection) {
    Timportpictureform form;
    form.show();
    form.Start(TColourImage(64, 64, Rgb(200, 200, 200)));
    ASSERT_TRUE(Settled(form));
    QWidget* canvas = Find<QWidget>(form, "original_Image_Canvas");
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(Find<QToolButton>(form, "selection_SpeedButton")->isChecked())
        << "the stretched view ignores the mouse";
    Find<QToolButton>(form, "stretch_SpeedButton")->click();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(12, 11));
    QTest::mouseMove(canvas, QPoint(5, 20));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(2, 27));
    EXPECT_EQ(Find<QSpinBox>(form, "selectionLeft_SpinEdit")->value(), 2);
    EXPECT_EQ(Find<QSpinBox>(form, "selectionTop_SpinEdit")->value(), 11);
    EXPECT_EQ(Find<QSpinBox>(form, "selectionWidth_SpinEdit")->value(), 10);
    EXPECT_EQ(Find<QSpinBox>(form, "selectionHeight_SpinEdit")->value(), 16);
    EXPECT_TRUE(Find<QToolButton>(form, "selection_SpeedButton")->isChecked());
    ASSERT_TRUE(Settled(form));
    EXPECT_EQ(form.PreviewImage().Width(), 16);
    EXPECT_EQ(form.PreviewImage().Height(), 16);
    // The outline inverts the grey picture along the selection's edge, and only there.
    EXPECT_EQ(form.AdjustedImage().At(2, 11), Rgb(55, 55, 55));
    EXPECT_EQ(form.AdjustedImage().At(30, 30), Rgb(200, 200, 200));
}

TEST(ImportDialog, OkDeliversThePictureAndCancelNothing) {
    Timportpictureform form;
    form.show();
    TColourImage source(16, 8, Rgb(255, 0, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x)
            source.Set(x, y, y < 4 ? Rgb(0, 0, 160) : Rgb(200, 200, 200));
    ChooseMethod(form, TImportMethod::Classic);
    form.Start(source);
    Find<QPushButton>(form, "ok_button")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 10000));
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Result().Width(), 16);
    EXPECT_EQ(form.Result().Attributes, (std::vector<uint8_t>{0x50, 0x0F}));

    form.show();
    form.Start(source);
    Find<QPushButton>(form, "cancel_button")->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(form.isVisible());

    // Escape while the final picture is computed: its result must not confirm afterwards.
    form.show();
    form.Start(TColourImage(2000, 2000, Rgb(0, 0, 160)));
    Find<QPushButton>(form, "ok_button")->click();
    QTest::keyClick(&form, Qt::Key_Escape);
    QTest::qWait(100);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(form.Result().Width(), 256) << "still the untouched default";
}

TEST(ImportDialog, GivesWhatBatchConversionGivesForTheSameSettings) {
    TColourImage source(45, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 45; ++x)
            source.Set(x, y, Rgb(x * 5, y * 8, (x * y) & 0xFF));
    const std::filesystem::path folder = tessera::test::MakeScratchFolder("tessera-dialog");
    const std::string file = (folder / "source.png").string();
    std::string error;
    ASSERT_TRUE(ExportBitmapFile(file, source, TImageKind::Png, 100, 100, error)) << error;
    struct TCase {
        TImportMethod method;
        bool mono;
        int strength, bright, paper, saturation, gamma;
    };
    const TCase cases[] = {
        {TImportMethod::Classic, false, 100, 1, -1, 0, 100},
        {TImportMethod::Classic, true, 100, 1, -1, 0, 100},
        {TImportMethod::Best, false, 60, 0, 1, 20, 150},
        {TImportMethod::Atkinson, false, 100, 2, -1, -40, 80},
        {TImportMethod::Bayer8, true, 70, 1, -1, 0, 100},
    };
    for (const TCase& c : cases) {
        const std::string name = std::string(ImportMethodName(c.method)) + (c.mono ? " mono" : "");
        TImageConvertOptions options;
        options.brightness = 30;
        options.contrast = -20;
        options.shiftLeft = 2;
        options.shiftTop = -1;
        options.mono = c.mono;
        options.method = c.method;
        options.ditherStrength = c.strength;
        options.bright = static_cast<TBrightPreference>(c.bright);
        options.forcedPaper = c.paper;
        options.saturation = c.saturation;
        options.gammaPercent = c.gamma;
        TSpectrumPicture batch;
        std::string type;
        ASSERT_TRUE(ReadImageAsPicture(file, options, batch, type, error)) << error;

        Timportpictureform form;
        form.show();
        form.Start(source);
        Find<QSlider>(form, "brightness_TrackBar")->setValue(30);
        Find<QSlider>(form, "contrast_TrackBar")->setValue(-20);
        Find<QSpinBox>(form, "shiftLeft_SpinEdit")->setValue(2);
        Find<QSpinBox>(form, "shiftTop_SpinEdit")->setValue(-1);
        Find<QToolButton>(form, "colours_SpeedButton")->setChecked(!c.mono);
        ChooseMethod(form, c.method);
        Find<QSlider>(form, "ditherStrength_TrackBar")->setValue(c.strength);
        Find<QComboBox>(form, "bright_ComboBox")->setCurrentIndex(c.bright);
        Find<QComboBox>(form, "paper_ComboBox")->setCurrentIndex(c.paper + 1);
        Find<QSlider>(form, "saturation_TrackBar")->setValue(c.saturation);
        Find<QSlider>(form, "gamma_TrackBar")->setValue(c.gamma);
        Find<QPushButton>(form, "ok_button")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }, 10000));
        EXPECT_EQ(form.Result().Pixels, batch.Pixels) << name;
        EXPECT_EQ(form.Result().Attributes, batch.Attributes) << name;
        EXPECT_EQ(form.Result().Width(), 48);
    }
    std::filesystem::remove_all(folder);
}

TEST(ImportDialog, DestroyingMidComputationCancelsTheWorker) {
    // The worker is cancelled and joined; a result queued to a dead dialog would crash here.
    auto form = std::make_unique<Timportpictureform>();
    ChooseMethod(*form, TImportMethod::Best);
    form->Start(TColourImage(4000, 3000, Rgb(10, 200, 30)));
    ASSERT_TRUE(form->Busy());
    form.reset();
    QTest::qWait(50);
}

TEST(ImportDialog, PastedImagesAreLaidOverWhite) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 255));
    image.setPixel(1, 0, qRgba(0, 0, 0, 0));
    const TColourImage colour = ColourImageFromQImage(image);
    EXPECT_EQ(colour.At(0, 0), Rgb(10, 20, 30));
    EXPECT_EQ(colour.At(1, 0), Rgb(255, 255, 255));
}

TEST(SaveOptionsDialog, SizeFollowsTheScaleAndQualityIsForJpegOnly) {
    Tsaveoptionsform form;
    EXPECT_EQ(form.windowTitle(), "file saving options...");
    form.Prepare(TImageKind::Jpeg, 256, 192);
    EXPECT_EQ(Text(form, "size_Panel"), "256 x 192");
    auto* scale = Find<QSpinBox>(form, "scale_SpinEdit");
    scale->stepUp();
    scale->stepUp();
    scale->stepUp();
    scale->stepUp();
    EXPECT_EQ(form.Scale(), 300);
    EXPECT_EQ(Text(form, "size_Panel"), "768 x 576");
    auto* quality = Find<QSlider>(form, "quality_TrackBar");
    EXPECT_TRUE(quality->isVisibleTo(&form));
    quality->setValue(40);
    EXPECT_EQ(Text(form, "quality_Label"), "Image quality = 40 %");

    form.Prepare(TImageKind::Bmp, 40, 8);
    EXPECT_EQ(form.Quality(), 100);
    EXPECT_FALSE(quality->isVisibleTo(&form)) << "only JPEG shows a quality";
    EXPECT_FALSE(Find<QLabel>(form, "quality_Label")->isVisibleTo(&form));
    EXPECT_EQ(Text(form, "quality_Label"), "Image quality = 100 %");
    EXPECT_EQ(form.Scale(), 300) << "the scale keeps its last value";
    EXPECT_EQ(Text(form, "size_Panel"), "120 x 24");
    for (int i = 0; i < 20; ++i)
        scale->stepDown();
    EXPECT_EQ(form.Scale(), 50);
    EXPECT_EQ(Text(form, "size_Panel"), "20 x 4");
}
