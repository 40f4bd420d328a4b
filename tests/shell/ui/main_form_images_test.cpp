// Ordinary pictures in the main window: opening one runs the import dialog into a new picture,
// saving one asks the export options first. The real dialogs are answered as soon as they show.
#include "../scripted_dialogs.h"
#include "common/file_io.h"
#include "common/ui/help_context.h"
#include "model/render.h"
#include "pictures/bitmap_export.h"
#include "pictures/ui/code_export_form.h"
#include "pictures/ui/import_picture_form.h"
#include "pictures/ui/save_options_form.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_picture_files.h"
#include "tools/document_edit.h"

#include "document_fixture.h"
#include "scratch_folder.h"
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace tessera;
using tessera::editor::Tmainform;
using tessera::test::ChangePicture;
using tessera::test::TScriptedDialogs;
namespace fs = std::filesystem;

namespace {

// Runs act on the dialog once it is shown, so a modal exec returns. A dialog that never shows
// leaves nothing behind: the watch ends after a while and shown() stays false.
class TDialogAnswer {
public:
    TDialogAnswer(QDialog& dialog, std::function<void(QDialog&)> act) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, &dialog, act] {
            if (dialog.isVisible()) {
                timer_.stop();
                shown_ = true;
                act(dialog);
            } else if (++ticks_ > 2000) {
                timer_.stop();
            }
        });
        timer_.start();
    }
    bool Shown() const { return shown_; }

private:
    QTimer timer_;
    bool shown_ = false;
    int ticks_ = 0;
};

std::vector<uint8_t> ReadBytes(const std::string& fileName) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(ReadWholeFile(fileName, bytes, error)) << error;
    return bytes;
}

void Click(QDialog& dialog, const char* button) {
    dialog.findChild<QPushButton*>(button)->click();
}

class MainFormImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tessera::test::MakeScratchFolder("tessera-mainimages");
        form.SetDialogs(&dialogs);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    Timportpictureform& ImportForm() { return form.PictureFiles().ImportForm(); }
    Tsaveoptionsform& SaveOptionsForm() { return form.PictureFiles().SaveOptionsForm(); }

    // A changed picture that the open must not touch unless the import is confirmed.
    void EditPicture() {
        TDocument& document = form.Document();
        document.NewPicture(40, 16);
        ChangePicture(document, [](TSpectrumPicture& picture) {
            for (int cx = 0; cx < 5; ++cx)
                picture.SetAttributeAt(cx, 1, MakeAttribute(cx, 7 - cx, cx & 1, 0));
            for (int x = 0; x < 40; x += 3)
                picture.Pixels.Set(x, 9, false);
        });
        document.SetModified(true);
    }

    fs::path dir;
    TScriptedDialogs dialogs;
    Tmainform form;
};

} // namespace

TEST_F(MainFormImagesTest, DialogsCarryTheirHelpTopics) {
    EXPECT_EQ(HelpContextOf(&ImportForm()), 420);
    EXPECT_EQ(HelpContextOf(&SaveOptionsForm()), 410);
}

TEST_F(MainFormImagesTest, ConfirmedImportStartsANewPictureOfTheConvertedSize) {
    TColourImage source(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            source.Set(x, y, x < 8 ? Rgb(255, 0, 0) : Rgb(0, 0, 160));
    std::string error;
    ASSERT_TRUE(ExportBitmapFile(Path("p.png"), source, TImageKind::Png, 100, 100, error));
    EditPicture();
    const TSpectrumPicture before = form.Document().Picture();

    // Cancel changes nothing (the save question was answered No).
    dialogs.answers = {TAnswer::No};
    {
        TDialogAnswer cancel(ImportForm(), [](QDialog& d) { Click(d, "cancel_button"); });
        form.FileFlows().OpenFile(Path("p.png"));
        EXPECT_TRUE(cancel.Shown());
    }
    EXPECT_EQ(form.Document().Picture().Pixels, before.Pixels);
    EXPECT_EQ(form.Document().Picture().Attributes, before.Attributes);
    EXPECT_TRUE(form.Document().file.modified);

    dialogs.answers = {TAnswer::No};
    TDialogAnswer ok(ImportForm(), [](QDialog& d) { Click(d, "ok_button"); });
    form.FileFlows().OpenFile(Path("p.png"));
    ASSERT_TRUE(ok.Shown());
    const TDocument& document = form.Document();
    EXPECT_EQ(document.Picture().Width(), 24);
    EXPECT_EQ(document.Picture().Height(), 16);
    // The first cell is pure red: bright red paper; the black strip added on the right is
    // black paper.
    EXPECT_EQ(document.Picture().AttributeAt(0, 0), 0x50);
    EXPECT_EQ(document.Picture().AttributeAt(2, 1) & 0x38, 0x00);
    // A new picture, never the photograph itself, and one that exists nowhere yet.
    EXPECT_EQ(document.file.name, "");
    EXPECT_EQ(document.file.type, "tes");
    EXPECT_TRUE(document.file.modified);
    EXPECT_EQ(document.Selection().right, 24);
    EXPECT_EQ(document.Selection().bottom, 16);
    EXPECT_TRUE(dialogs.messages.empty());
}

// Save after an import goes through the save dialog, offering the photograph's name with the
// editor's own extension; the photograph is never written over unasked.
TEST_F(MainFormImagesTest, SavingAnImportedPhotoNeverOverwritesIt) {
    TColourImage source(256, 192);
    std::string error;
    ASSERT_TRUE(ExportBitmapFile(Path("photo.jpg"), source, TImageKind::Jpeg, 100, 90, error));
    const std::vector<uint8_t> photo = ReadBytes(Path("photo.jpg"));
    {
        TDialogAnswer ok(ImportForm(), [](QDialog& d) { Click(d, "ok_button"); });
        form.FileFlows().OpenFile(Path("photo.jpg"));
        ASSERT_TRUE(ok.Shown());
    }
    EXPECT_EQ(form.Document().file.type, "scr") << "a screen-sized import is a screen";
    {
        TEdit edit = form.Document().BeginEdit("Pencil");
        edit.Picture().Pixels.Set(3, 3, false);
    }

    dialogs.fileNames = {std::nullopt};
    form.FileFlows().SaveCommand();
    ASSERT_EQ(dialogs.offeredNames.size(), 1u) << "Save asks where to write";
    EXPECT_EQ(dialogs.offeredNames[0], Path("photo"));
    EXPECT_EQ(ReadBytes(Path("photo.jpg")), photo);

    dialogs.fileNames = {Path("photo")};
    form.FileFlows().SaveCommand();
    EXPECT_TRUE(fs::exists(Path("photo.scr")));
    EXPECT_EQ(ReadBytes(Path("photo.jpg")), photo);
    EXPECT_EQ(form.Document().file.name, Path("photo.scr"));
}

TEST_F(MainFormImagesTest, UndecodableFileSaysWhyAndNeverShowsTheDialog) {
    std::string error;
    ASSERT_TRUE(WriteFileSafely(Path("bad.jpg"),
                                std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J'}, error));
    EditPicture();
    const TSpectrumPicture before = form.Document().Picture();
    dialogs.answers = {TAnswer::No};
    TDialogAnswer never(ImportForm(), [](QDialog& d) { Click(d, "cancel_button"); });
    form.FileFlows().OpenFile(Path("bad.jpg"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find(Path("bad.jpg")), std::string::npos) << dialogs.messages[0];
    QTest::qWait(50);
    EXPECT_FALSE(never.Shown());
    EXPECT_EQ(form.Document().Picture().Pixels, before.Pixels);
    EXPECT_EQ(form.Document().Picture().Attributes, before.Attributes);
    EXPECT_EQ(form.Document().file.name, "");
}

TEST_F(MainFormImagesTest, SaveAsPngWritesTheScaledPlainRendering) {
    EditPicture();
    // Cancel in the options dialog writes nothing and asks nothing more.
    dialogs.fileNames = {Path("out.png")};
    {
        TDialogAnswer cancel(SaveOptionsForm(), [](QDialog& d) { Click(d, "cancel_button"); });
        form.saveasfile_buttonClick();
        EXPECT_TRUE(cancel.Shown());
    }
    EXPECT_FALSE(fs::exists(dir / "out.png"));
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(form.Document().file.modified);

    dialogs.fileNames = {Path("out.png")};
    TDialogAnswer doubled(SaveOptionsForm(), [](QDialog& d) {
        d.findChild<QSpinBox*>("scale_SpinEdit")->setValue(200);
        Click(d, "ok_button");
    });
    form.saveasfile_buttonClick();
    ASSERT_TRUE(doubled.Shown());
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(Path("out.png"), bytes, error)) << error;
    TColourImage written;
    ASSERT_TRUE(DecodePng(bytes, written, error)) << error;
    TColourImage plain;
    RenderPicture(form.Document().Picture(), TDisplayState{}, {.plain = true}, {}, plain);
    ASSERT_EQ(written.Width(), 80);
    ASSERT_EQ(written.Height(), 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_EQ(written.At(x, y) | 0xFF000000, plain.At(x / 2, y / 2) | 0xFF000000)
                << x << "," << y;
    EXPECT_EQ(form.Document().file.type, "png");
    EXPECT_FALSE(form.Document().file.modified);
}

TEST_F(MainFormImagesTest, SaveAsAssemblerAsksTheCodeOptionsAndLabelsByTheFileName) {
    EditPicture();
    Tcodeexportform& options = form.PictureFiles().CodeExportForm();
    EXPECT_EQ(HelpContextOf(&options), 410);
    dialogs.fileNames = {Path("cancel.asm")};
    {
        TDialogAnswer cancel(options, [](QDialog& d) { Click(d, "cancel_button"); });
        form.saveasfile_buttonClick();
        EXPECT_TRUE(cancel.Shown());
    }
    EXPECT_FALSE(fs::exists(dir / "cancel.asm"));
    EXPECT_TRUE(form.Document().file.modified);

    dialogs.fileNames = {Path("sprite.asm")};
    TDialogAnswer cells(options, [](QDialog& d) {
        auto* order = d.findChild<QComboBox*>("order_ComboBox");
        order->setCurrentIndex(order->findData(static_cast<int>(TCodeByteOrder::Cells)));
        Click(d, "ok_button");
    });
    form.saveasfile_buttonClick();
    ASSERT_TRUE(cells.Shown());
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(Path("sprite.asm"), bytes, error)) << error;
    const std::string text(bytes.begin(), bytes.end());
    // 5 x 2 cells of 8 bytes, then their 10 attributes.
    EXPECT_EQ(text.rfind("; sprite: 40 x 16 pixels, 90 bytes; Character cells", 0), 0u) << text;
    EXPECT_NE(text.find("\nsprite:\n    defb $"), std::string::npos);
}
