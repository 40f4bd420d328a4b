/*
 * Tests TFileTypeRegistration against a scratch folder tree, with the fixture pointing the data,
 * config and template folders into a TScratchDir. The calls follow the installer's order:
 * AssociateExtension first, which sets the file type that later calls act on, then AddVerb,
 * MakeLastVerbDefault or MakeVerbDefault, and AddNewFileEntry. The tests read back the MIME
 * package, desktop entries, mimeapps.list and template files as text. A second ForUser instance
 * then undoes an installation through LookUpFileType and the Remove calls, learning the file type
 * from the extension rather than from the first instance.
 */
#include "setup/file_type_registration.h"
#include "setup_test_support.h"

#include <gtest/gtest.h>

using namespace tessera::setup;
using namespace tessera::test;
namespace fs = std::filesystem;

class FileTypeRegistrationTest : public ::testing::Test {
protected:
    TScratchDir dir{"filetypes"};
    // The lambda reads dir, so dir must stay declared above folders, because members are
    // initialized in declaration order. Each folder ends in "/" because the tests join file names
    // on with plain string concatenation.
    TSystemFolders folders = [this] {
        TSystemFolders f;
        f.dataHome = dir / "share/";
        f.configHome = dir / "config/";
        f.templates = dir / "Templates/";
        return f;
    }();
    // Reads the whole file so the tests can search generated text with find.
    std::string Text(const std::string& file) {
        std::vector<uint8_t> bytes = ReadBytes(file);
        return std::string(bytes.begin(), bytes.end());
    }
    // The error_code form makes a missing folder count as 0 instead of throwing, which the check
    // after removal relies on once the data folder has gone.
    size_t FilesUnder(const std::string& folder) {
        size_t count = 0;
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(folder, error))
            count += entry.is_regular_file() &&
                     entry.path().filename().string().starts_with("tilework-");
        return count;
    }
};

// An instance built with false refuses to associate and creates no folder. A ForUser instance
// refuses an extension without its dot, and verbs fail while no file type has been associated.
TEST_F(FileTypeRegistrationTest, InertWithoutRightsAndWithoutDot) {
    TFileTypeRegistration inert(folders, false);
    EXPECT_FALSE(inert.AssociateExtension(".scr", "scrFile", "Screens", "", -1));
    EXPECT_FALSE(fs::exists(folders.dataHome));
    TFileTypeRegistration registration = TFileTypeRegistration::ForUser(folders);
    EXPECT_FALSE(registration.AssociateExtension("scr", "scrFile", "Screens", "", -1));
    EXPECT_FALSE(registration.AddVerb("open", "/bin/x \"%1\"", "Open")) << "no file type yet";
    EXPECT_FALSE(registration.MakeLastVerbDefault());
}

// A program in a folder with "%", a backslash or a line break: the verb's entry keeps one line
// per key and gives the command back unchanged.
TEST_F(FileTypeRegistrationTest, VerbEntriesEscapeTheirValues) {
    TFileTypeRegistration registration = TFileTypeRegistration::ForUser(folders);
    ASSERT_TRUE(registration.AssociateExtension(".scr", "scrFile", "Screens", "", -1));
    // In C++ this is the folder 50%\off, followed by a line break and an injected key, then the
    // program and a quoted "%1" argument.
    const std::string command = "/opt/50%\\off\nNoDisplay=false/tessera \"%1\"";
    ASSERT_TRUE(registration.AddVerb("open", command, "Open\nHidden=true"));
    const std::string entry = Text(folders.dataHome + "applications/tilework-scrfile-open.desktop");
    // Traced: "%" doubles to "%%", the single backslash comes out as four, and the line break
    // becomes the two characters \n. The program path is quoted, and the "%1" argument becomes %f.
    EXPECT_NE(entry.find("\nExec=\"/opt/50%%\\\\\\\\off\\nNoDisplay=false/tessera\" %f\n"),
              std::string::npos)
        << entry;
    // Neither injected key may start a line of its own, so neither becomes a real key in the
    // entry.
    EXPECT_EQ(entry.find("\nHidden="), std::string::npos) << entry;
    EXPECT_EQ(entry.find("\nNoDisplay=false"), std::string::npos) << entry;
    // The file-type values keep the text exactly as given; keys are backslash-separated paths
    // below the file type.
    EXPECT_EQ(registration.ReadFileTypeValue("shell\\open\\command", ""), command);
    EXPECT_EQ(registration.ReadFileTypeValue("shell\\open", ""), "Open\nHidden=true");
}

// The calls of one installation and one uninstallation, as the installer makes them.
TEST_F(FileTypeRegistrationTest, AssociateAndRemoveAgain) {
    TFileTypeRegistration registration = TFileTypeRegistration::ForUser(folders);
    // Blanks become hard spaces so AddNewFileEntry accepts the description, and the "&" checks
    // that the XML package escapes it.
    const std::string description = BlanksToHardSpaces("Spectrum screens & file");
    ASSERT_TRUE(registration.AssociateExtension(".scr", "scrFile", description, "", -1));
    // The given type name is lowercased ("scrFile" to "scrfile"), and that name forms the MIME
    // type application/x-tilework-scrfile and the desktop file name.
    EXPECT_EQ(registration.FileType(), "scrfile");
    const std::string package = folders.dataHome + "mime/packages/tilework-scr.xml";
    EXPECT_NE(Text(package).find("<mime-type type=\"application/x-tilework-scrfile\">"),
              std::string::npos);
    EXPECT_NE(Text(package).find("<glob pattern=\"*.scr\"/>"), std::string::npos);
    EXPECT_NE(Text(package).find("&amp;"), std::string::npos);

    const std::string command = "/opt/My Apps/tessera \"%1\"";
    ASSERT_TRUE(registration.AddVerb("open", command, "Open"));
    ASSERT_TRUE(registration.MakeLastVerbDefault());
    ASSERT_TRUE(registration.AddNewFileEntry(".scr"));
    const std::string entry = folders.dataHome + "applications/tilework-scrfile-open.desktop";
    // The program path contains a blank, so only the path is quoted, and "%1" becomes %f.
    EXPECT_NE(Text(entry).find("Exec=\"/opt/My Apps/tessera\" %f\n"), std::string::npos);
    EXPECT_NE(Text(entry).find("MimeType=application/x-tilework-scrfile;\n"), std::string::npos);
    EXPECT_NE(Text(folders.configHome + "mimeapps.list")
                  .find("[Default Applications]\napplication/x-tilework-scrfile="
                        "tilework-scrfile-open.desktop\n"),
              std::string::npos);
    // The template is named description plus extension and is empty.
    const std::string newFile = folders.templates + description + ".scr";
    EXPECT_TRUE(fs::exists(newFile));
    EXPECT_EQ(fs::file_size(newFile), 0u);
    EXPECT_EQ(registration.ReadFileTypeValue("", ""), description);
    // After MakeLastVerbDefault, the "shell" value names the default verb.
    EXPECT_EQ(registration.ReadFileTypeValue("shell", ""), "open");
    EXPECT_EQ(registration.ReadFileTypeValue("shell\\open\\command", ""), command);
    EXPECT_EQ(registration.ReadFileTypeValue("shell\\open", ""), "Open");

    // A fresh instance has no file type of its own, so it must look up the type from the extension
    // before RemoveVerb can act.
    TFileTypeRegistration removal = TFileTypeRegistration::ForUser(folders);
    EXPECT_TRUE(removal.RemoveNewFileEntry(".scr"));
    ASSERT_EQ(removal.LookUpFileType(".scr"), "scrfile");
    EXPECT_TRUE(removal.RemoveVerb("open"));
    EXPECT_TRUE(removal.RemoveExtension(".scr"));
    EXPECT_FALSE(fs::exists(newFile));
    // No "tilework-" file may remain anywhere under the data folder, and the default line goes
    // from mimeapps.list.
    EXPECT_EQ(FilesUnder(folders.dataHome), 0u);
    EXPECT_EQ(Text(folders.configHome + "mimeapps.list").find("tilework"), std::string::npos);
    EXPECT_EQ(removal.LookUpFileType(".scr"), "");
    // A second removal finds nothing and reports false.
    EXPECT_FALSE(removal.RemoveExtension(".scr"));
}

// mimeapps.list is written first so the test can show that other programs' defaults and added
// associations survive the rewrite.
TEST_F(FileTypeRegistrationTest, AnExtensionKeepsItsFileTypeAndOtherDefaultsStay) {
    ForceFolders(folders.configHome);
    WriteText(folders.configHome + "mimeapps.list",
              "[Default Applications]\ntext/plain=editor.desktop\n[Added Associations]\n"
              "image/png=viewer.desktop;\n");
    TFileTypeRegistration first = TFileTypeRegistration::ForUser(folders);
    ASSERT_TRUE(first.AssociateExtension(".scr", "ScreenPicture", "Old", "", -1));
    TFileTypeRegistration second = TFileTypeRegistration::ForUser(folders);
    ASSERT_TRUE(second.AssociateExtension(".scr", "scrFile", "New", "", -1));
    // The later call with "scrFile" keeps the type already registered for .scr ("screenpicture")
    // but replaces the description with "New".
    EXPECT_EQ(second.FileType(), "screenpicture");
    EXPECT_EQ(second.ReadFileTypeValue("", ""), "New");
    ASSERT_TRUE(second.AddVerb("open", "/bin/tessera \"%1\"", "Open"));
    ASSERT_TRUE(second.MakeVerbDefault("open"));
    const std::string list = Text(folders.configHome + "mimeapps.list");
    EXPECT_NE(list.find("text/plain=editor.desktop\n"), std::string::npos);
    EXPECT_NE(list.find("image/png=viewer.desktop;\n"), std::string::npos);
    EXPECT_NE(list.find("application/x-tilework-screenpicture=tilework-screenpicture-open"),
              std::string::npos);
}

TEST_F(FileTypeRegistrationTest, NewFileEntryNeedsADescriptionWithoutBlanks) {
    TFileTypeRegistration registration = TFileTypeRegistration::ForUser(folders);
    ASSERT_TRUE(registration.AssociateExtension(".tes", "tesFile", "Tessera pictures", "", -1));
    // A description with a plain blank is refused, and the templates folder is not even created.
    EXPECT_FALSE(registration.AddNewFileEntry(".tes"));
    EXPECT_FALSE(fs::exists(folders.templates));
    ASSERT_TRUE(registration.AssociateExtension(".tes", "tesFile",
                                                BlanksToHardSpaces("Tessera pictures"), "", -1));
    EXPECT_TRUE(registration.AddNewFileEntry(".tes"));
    // .chr was never associated, so no file type exists for it.
    EXPECT_FALSE(registration.AddNewFileEntry(".chr")) << "no file type for .chr";
}
