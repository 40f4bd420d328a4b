// The open, save, new-file and save-changes flows, run headless with scripted answers.
#include "common/file_io.h"
#include "model/picture.h"
#include "pictures/image_decode.h"
#include "pictures/tes_text.h"
#include "scripted_dialogs.h"
#include "model/mode_conversion.h"
#include "shell/file_flows.h"

#include "document_fixture.h"
#include "scratch_folder.h"
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tessera;
using tessera::test::ChangePicture;
using tessera::test::TScriptedDialogs;
namespace fs = std::filesystem;

namespace {

class FileFlowsTest : public ::testing::Test {
protected:
    void SetUp() override { dir = tessera::test::MakeScratchFolder("tessera-flows"); }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string error;
        ASSERT_TRUE(WriteFileSafely(Path(name), bytes, error)) << error;
    }
    std::vector<uint8_t> ReadBytes(const std::string& name) {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(ReadWholeFile(Path(name), bytes, error)) << error;
        return bytes;
    }
    // A change the way an editing operation makes one.
    void Edit() {
        ChangePicture(document,
                      [&](TSpectrumPicture& picture) { picture.Pixels.Set(3, 4, false); });
        document.SetModified(true);
    }

    fs::path dir;
    TDocument document;
    TScriptedDialogs dialogs;
    TFileFlows flows{document, dialogs};
};

class TScriptedChooser : public TNewFileChooser {
public:
    bool answer = true;
    std::string type = "tes";
    int width = 40, height = 16;
    TFileKindSet offered = 0;
    bool sizeShown = false;
    TScreenMode mode;
    bool ChooseNewFile(TFileKindSet kinds, bool showSize, TNewFileChoice& choice) override {
        offered = kinds;
        sizeShown = showSize;
        choice = {type, width, height, mode};
        return answer;
    }
};

} // namespace

TEST_F(FileFlowsTest, OpenDispatchesByExtension) {
    WriteBytes("a.SCR", std::vector<uint8_t>(6912, 0));
    WriteBytes("font.ch4", std::vector<uint8_t>(2048, 0xFF));
    const std::string tes = WriteTesText(TMonoBitmap(16, 8), std::vector<uint8_t>{0x38, 0x47});
    WriteBytes("b.tes", std::vector<uint8_t>(tes.begin(), tes.end()));
    // Without an extension the file's signature tells.
    WriteBytes("b", std::vector<uint8_t>(tes.begin(), tes.end()));
    struct Case {
        const char* name;
        int width, height;
        const char* type;
        bool inkAtOrigin;
        uint8_t secondAttribute;
    };
    for (const Case& c :
         {Case{"a.SCR", 256, 192, "scr", false, 0x00},
          Case{"font.ch4", 128, 128, "ch8", true, 0x38}, Case{"b.tes", 16, 8, "tes", false, 0x47},
          Case{"b", 16, 8, "tes", false, 0x47}}) {
        document.SetModified(true);
        document.file.tapeMode = true;
        dialogs.answers.push_back(TAnswer::No);
        flows.OpenFile(Path(c.name));
        EXPECT_EQ(document.Picture().Width(), c.width) << c.name;
        EXPECT_EQ(document.Picture().Height(), c.height) << c.name;
        EXPECT_EQ(document.file.type, c.type);
        EXPECT_EQ(document.file.name, Path(c.name));
        EXPECT_FALSE(document.file.modified);
        EXPECT_FALSE(document.file.tapeMode);
        EXPECT_EQ(document.Selection().right, c.width) << "the selection covers the new picture";
        EXPECT_EQ(document.Picture().Pixels.IsInk(0, 0), c.inkAtOrigin) << c.name;
        EXPECT_EQ(document.Picture().AttributeAt(1, 0), c.secondAttribute) << c.name;
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FileFlowsTest, RefusedOrUnknownFilesLeaveEverythingAsItWas) {
    WriteBytes("bad.scr", std::vector<uint8_t>(6913, 0));
    WriteBytes("bad.ch8", std::vector<uint8_t>(100, 0));
    WriteBytes("bad.tes", {'x'});
    WriteBytes("notes.doc", {'x'});
    WriteBytes("notes", {'x'});
    // Pipes as a drop or the command line may name them: refused at once, never waited on.
    for (const char* pipe : {"pipe.scr", "pipe.tes"})
        ASSERT_EQ(::mkfifo(Path(pipe).c_str(), 0600), 0) << pipe;
    ChangePicture(document, [&](TSpectrumPicture& picture) { picture.Pixels.Set(1, 1, false); });
    const TSpectrumPicture before = document.Picture();
    struct Case {
        const char* name;
        std::string message;
    };
    const auto cannotRead = [this](const char* name, const std::string& reason) {
        return "Cannot read " + Path(name) + ": " + reason + ".";
    };
    const Case cases[] = {
        {"bad.scr", cannotRead("bad.scr", "illegal SCR file format (wrong file size)")},
        {"bad.ch8", cannotRead("bad.ch8", "illegal character file format (wrong file size)")},
        {"bad.tes", cannotRead("bad.tes", "Illegal TES file content!")},
        {"notes.doc", cannotRead("notes.doc", "files of type DOC cannot be read")},
        {"notes", cannotRead("notes", "files of type (none) cannot be read")},
        {"pipe.scr", "Cannot open file " + Path("pipe.scr") + ".\na named pipe, not a file"},
        {"pipe.tes", "Cannot open file " + Path("pipe.tes") + ".\na named pipe, not a file"},
        {"pic.bmp", "Opening BMP files is not supported yet."},
        {"pic.png", "Opening PNG files is not supported yet."},
        {"tape.tzx", "Opening TZX files is not supported yet."},
    };
    for (const Case& c : cases) {
        dialogs.messages.clear();
        flows.OpenFile(Path(c.name));
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{c.message}) << c.name;
        EXPECT_EQ(document.Picture().Pixels, before.Pixels) << c.name;
        EXPECT_EQ(document.file.name, "");
        EXPECT_EQ(document.file.type, "scr");
    }
}

TEST_F(FileFlowsTest, PluggedOpenersAndTapeHooksTakeTheirKinds) {
    std::vector<std::string> calls;
    flows.SetOpener("gif", [&](const std::string& name) {
        calls.push_back("import " + name);
        document.NewPicture(64, 32);
        document.SetCurrentFileType("gif");
        return true;
    });
    flows.SetTapeHooks({[&](const std::string& name) {
                            calls.push_back("load " + name);
                            return true;
                        },
                        nullptr, nullptr});
    flows.OpenFile(Path("x.GIF"));
    // An import is a new picture in the editor's own kind, never its source file, and one
    // that exists nowhere yet.
    EXPECT_EQ(document.file.name, "");
    EXPECT_EQ(document.file.type, "tes");
    EXPECT_TRUE(document.file.modified);
    EXPECT_FALSE(document.file.tapeMode);
    dialogs.answers = {TAnswer::No};
    flows.OpenFile(Path("y.tap"));
    EXPECT_TRUE(document.file.tapeMode);
    EXPECT_EQ(document.file.type, "tap");
    // A tape without an extension goes the same way, as what its signature says.
    const std::string signature = "ZXTape!\x1a\x01\x14";
    WriteBytes("tape", std::vector<uint8_t>(signature.begin(), signature.end()));
    flows.OpenFile(Path("tape"));
    EXPECT_EQ(document.file.type, "tzx");
    EXPECT_EQ(calls, (std::vector<std::string>{"import " + Path("x.GIF"), "load " + Path("y.tap"),
                                               "load " + Path("tape")}));
}

// A kind's plug-ins serve every extension of the kind, as the CLI and dropped files do.
TEST_F(FileFlowsTest, EveryExtensionOfAKindTakesItsPlugIns) {
    std::vector<std::string> calls;
    flows.SetOpener("jpg", [&](const std::string& name) {
        calls.push_back("import " + name);
        return false;
    });
    flows.SetSaveOptionsQuestion("JPG", [&](const TMonoBitmap&, TSaveOptions&) {
        calls.push_back("export options");
        return false;
    });
    flows.OpenFile(Path("photo.JPEG"));
    EXPECT_FALSE(flows.SaveToFile(Path("photo.jpeg"), false));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front();
    EXPECT_EQ(calls, (std::vector<std::string>{"import " + Path("photo.JPEG"), "export options"}));
}

TEST_F(FileFlowsTest, OpeningAChangedPictureAsksAndCancelKeepsIt) {
    const std::string tes = WriteTesText(TMonoBitmap(16, 8), std::vector<uint8_t>{0x38, 0x47});
    WriteBytes("b.tes", std::vector<uint8_t>(tes.begin(), tes.end()));
    document.SetCurrentFileName(Path("mine.scr"));
    Edit();
    dialogs.answers.push_back(TAnswer::Cancel);
    flows.OpenFile(Path("b.tes"));
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{
                                     Path("mine.scr") + "\nhas changed. Do you want to save it?"});
    EXPECT_EQ(document.file.name, Path("mine.scr"));
    EXPECT_TRUE(document.Picture().IsScreenSize());
    EXPECT_TRUE(document.file.modified);
}

TEST_F(FileFlowsTest, SaveQuestionAnswers) {
    // No: the caller goes on, nothing is written.
    Edit();
    dialogs.answers = {TAnswer::No};
    EXPECT_TRUE(flows.QuerySaveChanges());
    EXPECT_EQ(dialogs.questions.back(), "Your file has changed. Do you want to save it?");
    EXPECT_TRUE(document.file.modified);

    // Cancel: the caller stops.
    dialogs.answers = {TAnswer::Cancel};
    EXPECT_FALSE(flows.QuerySaveChanges());

    // Yes on an unnamed picture, save dialog cancelled: the caller stops too.
    dialogs.answers = {TAnswer::Yes};
    dialogs.fileNames = {std::nullopt};
    EXPECT_FALSE(flows.QuerySaveChanges());
    EXPECT_TRUE(document.file.modified);

    // Yes, a name typed without extension: the selected SCR entry supplies it.
    dialogs.answers = {TAnswer::Yes};
    dialogs.fileNames = {Path("new")};
    EXPECT_TRUE(flows.QuerySaveChanges());
    EXPECT_EQ(dialogs.offeredIndices.back(), 1);
    EXPECT_EQ(ReadBytes("new.scr").size(), 6912u);
    EXPECT_EQ(document.file.name, Path("new.scr"));
    EXPECT_FALSE(document.file.modified);

    // Not modified: no question.
    const size_t asked = dialogs.questions.size();
    EXPECT_TRUE(flows.QuerySaveChanges());
    EXPECT_EQ(dialogs.questions.size(), asked);
}

TEST_F(FileFlowsTest, SaveQuestionYesInTapeModeGoesOnEvenWhenTheDialogIsCancelled) {
    int saved = 0;
    flows.SetTapeHooks({nullptr, [&](const std::string&) { return ++saved > 0; }, [] {}});
    flows.StartNewPicture("tzx", 256, 192);
    ASSERT_TRUE(document.file.tapeMode);
    Edit();
    dialogs.answers = {TAnswer::Yes};
    dialogs.fileNames = {std::nullopt};
    EXPECT_TRUE(flows.QuerySaveChanges());
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(dialogs.filters.back(),
              "Simple Tape files (*.tap)|*.tap|Complex Tape files (*.tzx)|*.tzx");
    EXPECT_EQ(dialogs.offeredIndices.back(), 2);
}

TEST_F(FileFlowsTest, OverwriteQuestionOnlyYesWrites) {
    WriteBytes("old.tes", {'o', 'l', 'd'});
    Edit();
    for (TAnswer answer : {TAnswer::No, TAnswer::Cancel}) {
        dialogs.answers = {answer};
        EXPECT_FALSE(flows.SaveToFile(Path("old.tes"), true));
        EXPECT_EQ(ReadBytes("old.tes"), (std::vector<uint8_t>{'o', 'l', 'd'}));
        EXPECT_TRUE(document.file.modified);
    }
    EXPECT_EQ(dialogs.questions.back(), "File already exists. Overwrite it?");
    dialogs.answers = {TAnswer::Yes};
    EXPECT_TRUE(flows.SaveToFile(Path("old.tes"), true));
    const std::vector<uint8_t> bytes = ReadBytes("old.tes");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              WriteTesText(document.Picture().Pixels, document.Picture().Attributes));
    EXPECT_EQ(document.file.type, "tes");
    EXPECT_FALSE(document.file.modified);
    // Without ask an existing file is replaced with no question.
    EXPECT_TRUE(flows.SaveToFile(Path("old.tes"), false));
    EXPECT_TRUE(dialogs.answers.empty());
}

TEST_F(FileFlowsTest, RefusedSavesWriteNothing) {
    document.NewPicture(104, 40);
    Edit();
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"x.scr", "Only a picture/selection with 256x192 pixels can be saved as SCR file!"},
        {"x.ch6", "Only a picture/selection with 128x128 pixels can be saved as a character file!"},
        {"x.tap", "Only a picture/selection with 256x192 pixels can be saved as TAP file!"},
        {"x.txt", "Illeagal file extension. File not saved."},
        {"x.hex", "Illeagal file extension. File not saved."},
    };
    for (const Case& c : cases) {
        dialogs.messages.clear();
        EXPECT_FALSE(flows.SaveToFile(Path(c.name), true));
        EXPECT_EQ(dialogs.messages, std::vector<std::string>{c.message});
        EXPECT_FALSE(fs::exists(dir / c.name)) << c.name;
        EXPECT_TRUE(document.file.modified);
        EXPECT_EQ(document.file.name, "");
    }
}

TEST_F(FileFlowsTest, BitmapSavesAskTheirOptionsBeforeTheOverwriteQuestion) {
    document.NewPicture(40, 16);
    WriteBytes("x.png", {'o', 'l', 'd'});
    std::vector<std::string> order;
    bool confirm = false;
    flows.SetSaveOptionsQuestion("png", [&](const TMonoBitmap& pixels, TSaveOptions& options) {
        order.push_back("options " + std::to_string(pixels.Width()));
        options.scalePercent = 200;
        return confirm;
    });
    // Cancelled options: no overwrite question, nothing written.
    Edit();
    EXPECT_FALSE(flows.SaveToFile(Path("x.png"), true));
    EXPECT_EQ(order, std::vector<std::string>{"options 40"});
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(ReadBytes("x.png"), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_TRUE(document.file.modified);

    confirm = true;
    dialogs.answers = {TAnswer::Yes};
    ASSERT_TRUE(flows.SaveToFile(Path("x.png"), true));
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{"File already exists. Overwrite it?"});
    TColourImage written;
    std::string error;
    ASSERT_TRUE(DecodePng(ReadBytes("x.png"), written, error)) << error;
    EXPECT_EQ(written.Width(), 80);
    EXPECT_EQ(written.Height(), 32);
    EXPECT_EQ(document.file.type, "png");
    EXPECT_FALSE(document.file.modified);
}

TEST_F(FileFlowsTest, TapeScreenAsksForTheHeaderName) {
    Edit();
    dialogs.inputs = {std::string("screen name that is long")};
    ASSERT_TRUE(flows.SaveToFile(Path("s.tap"), true));
    EXPECT_EQ(dialogs.inputCaptions, std::vector<std::string>{"Enter TAP header name..."});
    EXPECT_EQ(dialogs.inputPrompts, std::vector<std::string>{"Please enter header name:"});
    const std::vector<uint8_t> tap = ReadBytes("s.tap");
    ASSERT_EQ(tap.size(), 6937u);
    EXPECT_EQ(std::string(tap.begin() + 4, tap.begin() + 14), "screen nam");
    EXPECT_EQ(document.file.type, "tap");

    // An empty name or a cancelled box writes nothing but counts as saved.
    for (std::optional<std::string> answer :
         {std::optional<std::string>(""), std::optional<std::string>()}) {
        Edit();
        dialogs.inputs = {answer};
        EXPECT_TRUE(flows.SaveToFile(Path("t.tzx"), true));
        EXPECT_EQ(dialogs.inputCaptions.back(), "Enter TZX header name...");
        EXPECT_FALSE(fs::exists(dir / "t.tzx"));
        EXPECT_FALSE(document.file.modified);
        EXPECT_EQ(document.file.name, Path("t.tzx"));
    }

    // The check box puts the BASIC loader's two blocks before the screen's.
    Edit();
    dialogs.inputs = {std::string("pic")};
    dialogs.loaderChoices = {true};
    ASSERT_TRUE(flows.SaveToFile(Path("l.tap"), true));
    const std::vector<uint8_t> loaderTape = ReadBytes("l.tap");
    ASSERT_EQ(loaderTape.size(), 6937u + 21 + 22);
    EXPECT_EQ(loaderTape[3], 0) << "a program header first";
    EXPECT_EQ(loaderTape[16], 10) << "autostart line";
}

TEST_F(FileFlowsTest, FailedSaveKeepsThePictureModifiedAndSaysWhy) {
    // A folder that is a file cannot hold the target, whoever runs the test.
    WriteBytes("plain", {'x'});
    Edit();
    EXPECT_FALSE(flows.SaveToFile(Path("plain") + "/x.scr", false));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].rfind("I/O error during saving file!\n", 0), 0u);
    EXPECT_NE(dialogs.messages[0].find("Not a directory"), std::string::npos)
        << dialogs.messages[0];
    EXPECT_TRUE(document.file.modified);
    EXPECT_EQ(document.file.name, "");
    EXPECT_EQ(document.file.type, "scr");
}

TEST_F(FileFlowsTest, FailedSaveIntoAReadOnlyFolderKeepsThePreviousFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    WriteBytes("k.scr", {'o', 'l', 'd'});
    ::chmod(dir.c_str(), 0555);
    Edit();
    const bool saved = flows.SaveToFile(Path("k.scr"), false);
    ::chmod(dir.c_str(), 0755);
    EXPECT_FALSE(saved);
    EXPECT_NE(dialogs.messages.at(0).find("Permission denied"), std::string::npos);
    EXPECT_EQ(ReadBytes("k.scr"), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_TRUE(document.file.modified);
}

TEST_F(FileFlowsTest, SaveUsesTheKnownNameAndSaveAsAsks) {
    Edit();
    dialogs.fileNames = {Path("first")};
    flows.SaveCommand();
    EXPECT_EQ(dialogs.filters.size(), 1u);
    EXPECT_EQ(dialogs.offeredIndices.back(), 1) << "a new picture offers SCR first";
    EXPECT_EQ(document.file.name, Path("first.scr"));
    EXPECT_FALSE(document.file.modified);

    // Save with a name: no dialog, no question.
    Edit();
    flows.SaveCommand();
    EXPECT_EQ(dialogs.filters.size(), 1u);
    EXPECT_FALSE(document.file.modified);

    // Save As to the same file asks before overwriting; the offered name has no extension.
    Edit();
    dialogs.fileNames = {Path("first.scr")};
    dialogs.answers = {TAnswer::No};
    flows.SaveAsCommand();
    EXPECT_EQ(dialogs.offeredNames.back(), Path("first"));
    EXPECT_EQ(dialogs.questions.back(), "File already exists. Overwrite it?");
    EXPECT_TRUE(document.file.modified);
}

TEST_F(FileFlowsTest, ExportsAsDataLeaveTheDocumentItsFileAndKind) {
    WriteBytes("pic.scr", std::vector<uint8_t>(6912, 0));
    flows.OpenFile(Path("pic.scr"));
    for (const char* data : {"pic.asm", "pic.h", "pic.bin"}) {
        Edit();
        dialogs.fileNames = {Path(data)};
        flows.SaveAsCommand();
        EXPECT_FALSE(ReadBytes(data).empty()) << data;
        EXPECT_EQ(document.file.name, Path("pic.scr")) << data;
        EXPECT_EQ(document.file.type, "scr") << data;
        EXPECT_TRUE(document.file.modified) << "the picture itself is not saved by " << data;
    }
    // Save goes on to the picture's own file without a dialog.
    const size_t chosen = dialogs.filters.size();
    flows.SaveCommand();
    EXPECT_EQ(dialogs.filters.size(), chosen);
    EXPECT_FALSE(document.file.modified);

    // An unnamed picture exported through Save stays unnamed, so the next Save asks again.
    flows.StartNewPicture("scr", 256, 192);
    Edit();
    dialogs.fileNames = {Path("new.asm")};
    flows.SaveCommand();
    EXPECT_FALSE(ReadBytes("new.asm").empty());
    EXPECT_EQ(document.file.name, "");
    EXPECT_TRUE(document.file.modified);
    dialogs.fileNames = {Path("new.scr")};
    flows.SaveCommand();
    EXPECT_EQ(document.file.name, Path("new.scr"));
    EXPECT_EQ(dialogs.filters.size(), chosen + 2);

    // Exported in answer to the save question, the picture is still unsaved: the caller stops.
    flows.StartNewPicture("scr", 256, 192);
    Edit();
    dialogs.answers = {TAnswer::Yes};
    dialogs.fileNames = {Path("closing.h")};
    EXPECT_FALSE(flows.QuerySaveChanges());
    EXPECT_FALSE(ReadBytes("closing.h").empty());
    EXPECT_TRUE(document.file.modified);
}

// A kind that cannot hold the picture's mode is never written: the user is told and chooses
// among the kinds that can; a cancelled choice writes nothing.
TEST_F(FileFlowsTest, SavingAModeAKindCannotHoldAsksForAnotherFormat) {
    ChangePicture(document, [](TSpectrumPicture& picture) {
        ConvertToMode(picture, *ParseModeName("8x1"));
        picture.SetAttributeAt(2, 5, 0x57);
    });
    dialogs.fileNames = {Path("again.mlt")};
    ASSERT_TRUE(flows.SaveToFile(Path("picture.ikw"), false));
    EXPECT_FALSE(fs::exists(Path("picture.ikw")));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].find("8x1 multicolour"), std::string::npos) << dialogs.messages[0];
    const TFileKindSet offered = SaveKindSet(256, 192, *ParseModeName("8x1"));
    EXPECT_FALSE(HasKind(offered, TPictureFileKind::Ikw));
    EXPECT_FALSE(HasKind(offered, TPictureFileKind::Tap));
    EXPECT_FALSE(HasKind(offered, TPictureFileKind::Ifl)) << "8 x 1 cells do not fit 8 x 2";
    EXPECT_TRUE(HasKind(offered, TPictureFileKind::Mlt));
    EXPECT_TRUE(HasKind(offered, TPictureFileKind::Shc));
    EXPECT_TRUE(HasKind(offered, TPictureFileKind::Tes));
    EXPECT_EQ(ReadBytes("again.mlt").at(6144 + 5 * 32 + 2), 0x57);
    EXPECT_EQ(document.file.name, Path("again.mlt"));

    dialogs.fileNames = {std::nullopt};
    EXPECT_FALSE(flows.SaveToFile(Path("x.tap"), false));
    EXPECT_FALSE(fs::exists(Path("x.tap")));
}

TEST_F(FileFlowsTest, SaveAsToATapeSwitchesToTapeModeWithTheBlocksWindow) {
    std::vector<std::string> loaded;
    flows.SetTapeHooks({[&](const std::string& name) {
                            loaded.push_back(name);
                            return true;
                        },
                        nullptr, nullptr});
    dialogs.fileNames = {Path("a.tzx")};
    dialogs.inputs = {std::string("pic")};
    flows.SaveAsCommand();
    EXPECT_EQ(ReadBytes("a.tzx").size(), 6953u);
    EXPECT_TRUE(document.file.tapeMode);
    EXPECT_EQ(loaded, std::vector<std::string>{Path("a.tzx")});
}

TEST_F(FileFlowsTest, NewPictureTakesTheChosenTemplate) {
    TScriptedChooser chooser;
    document.SetCurrentFileName(Path("old.scr"));
    Edit();
    dialogs.answers = {TAnswer::Cancel};
    flows.NewFileCommand(chooser);
    EXPECT_EQ(chooser.offered, NewFileKindSet());
    EXPECT_TRUE(chooser.sizeShown);
    EXPECT_TRUE(document.Picture().IsScreenSize()) << "cancelled by the save question";

    dialogs.answers = {TAnswer::No};
    chooser.mode = *ParseModeName("8x2");
    flows.NewFileCommand(chooser);
    EXPECT_EQ(document.Picture().Width(), 40);
    EXPECT_EQ(document.Picture().Height(), 16);
    EXPECT_EQ(document.Picture().Mode, chooser.mode);
    EXPECT_EQ(document.Picture().Rows(), 8);
    EXPECT_FALSE(document.Picture().Pixels.IsInk(3, 4));
    EXPECT_EQ(document.file.name, "");
    EXPECT_EQ(document.FileNameLine(), "[<noname>]");
    EXPECT_EQ(document.file.type, "tes");
    EXPECT_FALSE(document.file.modified);

    chooser.answer = false;
    chooser.type = "scr";
    flows.NewFileCommand(chooser);
    EXPECT_EQ(document.file.type, "tes") << "a cancelled dialog changes nothing";
}

TEST_F(FileFlowsTest, NewTapeNeedsTheBlocksWindow) {
    flows.StartNewPicture("TAP", 256, 192);
    EXPECT_FALSE(document.file.tapeMode);
    int started = 0;
    flows.SetTapeHooks({nullptr, nullptr, [&] { ++started; }});
    flows.StartNewPicture("tap", 256, 192);
    EXPECT_TRUE(document.file.tapeMode);
    EXPECT_EQ(started, 1);
    flows.StartNewPicture("scr", 256, 192);
    EXPECT_FALSE(document.file.tapeMode);
}

TEST_F(FileFlowsTest, OpenCommandOffersThePreviousNameWithoutExtension) {
    WriteBytes("a.scr", std::vector<uint8_t>(6912, 0));
    dialogs.fileNames = {Path("a.scr"), std::nullopt};
    flows.OpenCommand();
    EXPECT_EQ(document.file.name, Path("a.scr"));
    flows.OpenCommand();
    EXPECT_EQ(dialogs.offeredNames, (std::vector<std::string>{"", Path("a")}));
    EXPECT_EQ(dialogs.filters[0].rfind("All compatible files (*.scr;", 0), 0u);
}

TEST_F(FileFlowsTest, PluggedOptionsQuestionComesBeforeTheOverwriteQuestion) {
    WriteBytes("o.scr", {'o'});
    std::vector<std::string> order;
    bool proceed = false;
    flows.SetSaveOptionsQuestion("SCR", [&](const TMonoBitmap& pixels, TSaveOptions&) {
        order.push_back("options " + std::to_string(pixels.Width()));
        return proceed;
    });
    EXPECT_FALSE(flows.SaveToFile(Path("o.scr"), true));
    EXPECT_EQ(order, std::vector<std::string>{"options 256"});
    EXPECT_TRUE(dialogs.questions.empty()) << "a cancelled options dialog ends the save quietly";
    EXPECT_TRUE(dialogs.messages.empty());

    proceed = true;
    dialogs.answers = {TAnswer::Yes};
    EXPECT_TRUE(flows.SaveToFile(Path("o.scr"), true));
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(dialogs.questions, std::vector<std::string>{"File already exists. Overwrite it?"});
    EXPECT_EQ(ReadBytes("o.scr").size(), 6912u);
}

TEST_F(FileFlowsTest, UndoAfterLoadOrSaveGoesBackToThatPictureAndPointsAreDropped) {
    std::vector<uint8_t> screen(6912, 0);
    screen[0] = 0x80; // ink at (0, 0)
    WriteBytes("u.scr", screen);
    document.toolPoints.Add({5, 5});
    flows.OpenFile(Path("u.scr"));
    EXPECT_TRUE(document.toolPoints.Empty());
    document.BeginEdit("Test").Pixels().Set(9, 9, false);
    document.Undo();
    EXPECT_TRUE(document.Picture().Pixels.IsInk(0, 0)) << "the loaded picture, not a blank one";
    EXPECT_FALSE(document.Picture().Pixels.IsInk(9, 9));

    document.BeginEdit("Test").Pixels().Set(20, 20, false);
    document.toolPoints.Add({1, 1});
    ASSERT_TRUE(flows.SaveToFile(Path("v.scr"), false));
    EXPECT_TRUE(document.toolPoints.Empty());
    document.BeginEdit("Test").Pixels().Set(30, 30, false);
    document.Undo();
    EXPECT_TRUE(document.Picture().Pixels.IsInk(20, 20)) << "the state the save wrote";
    EXPECT_FALSE(document.Picture().Pixels.IsInk(30, 30));
}

TEST_F(FileFlowsTest, UndoCannotGoBackPastALoadOrASave) {
    WriteBytes("font.ch4", std::vector<uint8_t>(2048, 0xFF));
    Edit();
    dialogs.answers.push_back(TAnswer::No);
    flows.OpenFile(Path("font.ch4"));
    document.Undo();
    EXPECT_EQ(document.Picture().Width(), 128);
    EXPECT_TRUE(document.Picture().Pixels.IsInk(0, 0))
        << "undo right after loading changes nothing";

    // One level acts as the single snapshot did: the save took it. A history keeps its steps.
    for (const int levels : {1, DefaultUndoLevels}) {
        document.SetUndoLevels(levels);
        document.BeginEdit("Test").Pixels().Set(0, 0, true);
        ASSERT_TRUE(flows.SaveToFile(Path("saved.ch8"), false));
        document.Undo();
        EXPECT_EQ(document.Picture().Pixels.IsInk(0, 0), levels > 1) << levels;
        document.BeginEdit("Test").Pixels().Set(0, 0, false);
    }
}

TEST_F(FileFlowsTest, SaveInTapeModeWritesTheScreenBackIntoTheOpenSnapshot) {
    // A 48K SNA: the register record, then the memory from 16384 on.
    std::vector<uint8_t> sna(27 + 49152);
    for (size_t i = 0; i < sna.size(); ++i)
        sna[i] = static_cast<uint8_t>(i * 11 + i / 253);
    WriteBytes("game.sna", sna);
    int tapeSaves = 0;
    flows.SetTapeHooks({[](const std::string&) { return true; },
                        [&](const std::string&) { return ++tapeSaves > 0; }, nullptr});
    flows.OpenFile(Path("game.sna"));
    ASSERT_TRUE(document.file.tapeMode);
    document.NewPicture(256, 192);
    Edit();
    ChangePicture(document, [](TSpectrumPicture& picture) { picture.Attributes[5] = 0x47; });
    flows.SaveCommand();
    EXPECT_TRUE(dialogs.filters.empty()) << "no name is asked for";
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(tapeSaves, 0);
    EXPECT_FALSE(document.file.modified);
    std::array<uint8_t, ScreenImageSize> screen{};
    ASSERT_TRUE(EncodeScreen6912(document.Picture().Pixels, document.Picture().Attributes, screen));
    std::vector<uint8_t> expected = sna;
    std::copy(screen.begin(), screen.end(), expected.begin() + 27);
    EXPECT_EQ(ReadBytes("game.sna"), expected);

    // A snapshot that does not hold the memory is left as it was, and the change stays.
    WriteBytes("game.sna", {1, 2, 3});
    Edit();
    flows.SaveCommand();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].rfind("Cannot save the screen into " + Path("game.sna"), 0), 0u);
    EXPECT_EQ(ReadBytes("game.sna"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(document.file.modified);
}
