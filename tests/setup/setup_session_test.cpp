/*
 * Tests TSetupSession end to end against a scratch folder tree and an in-memory TInstallRegistry.
 * Start loads a program file into a new session with a shared temporary folder. The payload's mode
 * chooses the start page; an install session unpacks its archive into a private folder under the
 * temporary folder, and destroying the session removes that folder. Installation runs
 * BuildInstallTasks and then RunInstallation over one TTaskList, whose lines are marked done as
 * steps succeed, while messages collects every message the session reports. Uninstall tests build
 * a session from a hand-made record, or from the uninstaller that an installation wrote.
 */
#include "file_size_limit.h"
#include "setup/setup_session.h"
#include "setup_test_support.h"

#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

using namespace tessera::setup;
using namespace tessera::test;
namespace fs = std::filesystem;

namespace {

// Keeps the entries in memory; the settings-file store is tested with the window code.
class TMemoryRegistry : public TInstallRegistry {
public:
    // Keys have the form "program/<key>/<name>" or "uninstall/<key>/<name>".
    std::map<std::string, std::string> values;
    // With failWrites set, values are still stored, but each write reports failure.
    bool failWrites = false;

    std::string ReadInstallDir(const std::string& key) override {
        auto found = values.find("program/" + key + "/InstallDir");
        return found == values.end() ? std::string() : found->second;
    }
    bool WriteProgramEntry(const std::string& key, const std::string& version,
                           const std::string& installDir) override {
        values["program/" + key + "/Version"] = version;
        values["program/" + key + "/InstallDir"] = installDir;
        return !failWrites;
    }
    bool WriteUninstallEntry(const std::string& key, const std::string& displayName,
                             const std::string& uninstallString) override {
        values["uninstall/" + key + "/DisplayName"] = displayName;
        values["uninstall/" + key + "/UninstallString"] = uninstallString;
        return !failWrites;
    }
    bool DeleteUninstallEntry(const std::string& key) override {
        // Deletes every entry whose key starts with the prefix, and reports true if at least one
        // was removed.
        return std::erase_if(values,
                             [&](auto& v) { return v.first.starts_with("uninstall/" + key); });
    }
    bool DeleteProgramEntry(const std::string& key) override {
        return std::erase_if(values,
                             [&](auto& v) { return v.first.starts_with("program/" + key); });
    }
    // This fixed text is what the session passes on when settings cannot be written.
    std::string LastError() const override { return "settings are read-only"; }
};

class SetupSessionTest : public ::testing::Test {
protected:
    TScratchDir dir{"session"};
    TMemoryRegistry registry;
    std::vector<std::string> messages;
    // The lambda reads dir, so dir must stay declared before folders. The start menu lies under
    // the same share folder that holds the file-type data.
    TSystemFolders folders = [this] {
        TSystemFolders f;
        f.programs = dir / "opt/";
        f.desktop = dir / "Desktop/";
        f.startMenu = dir / "share/applications/";
        f.templates = dir / "Templates/";
        f.dataHome = dir / "share/";
        f.configHome = dir / "config/";
        return f;
    }();

    // The shared temporary folder that setup is given.
    const std::string temporaryFolder = dir / "tmp";

    // The temporary folder must exist before Load. Each message from the session is appended to
    // messages in order.
    std::unique_ptr<TSetupSession> Start(const TProgramFile& file) {
        ForceFolders(temporaryFolder);
        auto session = std::make_unique<TSetupSession>(
            folders, registry, [this](const std::string& text) { messages.push_back(text); });
        session->Load(file, temporaryFolder);
        return session;
    }
    // Lists only the direct entries of the shared temporary folder, where each session's private
    // folder appears.
    std::vector<fs::path> TemporaryContents() const {
        return {fs::directory_iterator(temporaryFolder), fs::directory_iterator()};
    }
    static std::vector<std::string> Texts(const TTaskList& tasks) {
        std::vector<std::string> texts;
        for (const TTaskLine& line : tasks.Lines())
            texts.push_back(line.text);
        return texts;
    }
};

} // namespace

TEST_F(SetupSessionTest, PayloadDecidesThePage) {
    // An empty program file and one with the unknown mode 3 both give no page.
    EXPECT_EQ(Start(TProgramFile{})->StartPage(), NoPage);
    TProgramFile third;
    SplitProgramFile(JoinProgramFile(PlainImage, std::vector<uint8_t>{3, 0, 0, 0}), third);
    EXPECT_EQ(Start(third)->StartPage(), NoPage);
    auto session = Start(InstallerFile());
    EXPECT_EQ(session->StartPage(), PageWelcome);
    // "<PROGRAMS>Tessera" expands to the programs folder plus "Tessera/".
    EXPECT_EQ(session->InstallDir(), dir / "opt/Tessera/");
    // The sizes of all entries: 22 + 2048 + 0 + 13 + 3 + 3.
    EXPECT_EQ(session->RequiredSpace(), 2089);
    // 2089 bytes are shown as "2 K".
    EXPECT_NE(session->SpaceText().find("Space Required: 2 K\nSpace Available: "),
              std::string::npos);
    session.reset();
    EXPECT_TRUE(TemporaryContents().empty()) << "the temporary archive goes with the session";
}

// The archive lies in a folder of its own that only this user may enter, so a file planted
// under any name in the shared folder is never read; two setups at once do not meet.
TEST_F(SetupSessionTest, ArchiveGoesToAPrivateFolder) {
    ForceFolders(temporaryFolder);
    WriteBytes(dir / "tmp/setup.$$$", BuildArchive({StoredEntry("tessera", "planted")}));
    auto first = Start(InstallerFile());
    auto second = Start(InstallerFile());
    std::vector<fs::path> privateFolders;
    for (const fs::path& entry : TemporaryContents()) {
        if (entry.filename() == "setup.$$$")
            continue;
        privateFolders.push_back(entry);
        struct stat info {};
        ASSERT_EQ(::stat(entry.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << entry;
        // Only the owner may read, write or enter the folder, and the owner is the effective user.
        EXPECT_EQ(info.st_mode & 07777, 0700u) << entry;
        EXPECT_EQ(info.st_uid, ::geteuid());
    }
    // Two live sessions give two separate folders, while the planted file stays beside them.
    EXPECT_EQ(privateFolders.size(), 2u);
    TTaskList tasks;
    first->BuildInstallTasks(tasks);
    ASSERT_TRUE(first->RunInstallation(tasks));
    // 22 bytes is the length of the archive's script; the planted entry holds only 7 bytes.
    EXPECT_EQ(ReadBytes(dir / "opt/Tessera/tessera").size(), 22u) << "the payload's own editor";
    first.reset();
    second.reset();
    // Destroying both sessions removes their folders and leaves only the planted file.
    EXPECT_EQ(TemporaryContents(), std::vector<fs::path>{dir / "tmp/setup.$$$"});
}

// A temporary folder that cannot take the archive (full, or a file-size limit as here) stops
// setup at once with the reason, before anything is installed.
TEST_F(SetupSessionTest, ArchiveThatCannotBeWrittenStopsSetup) {
    std::unique_ptr<TSetupSession> session;
    {
        // The limit holds only while Start runs, so later checks run without it.
        const TFileSizeLimit limit(100);
        session = Start(InstallerFile());
    }
    EXPECT_NE(session->LoadError().find("File too large"), std::string::npos)
        << session->LoadError();
    // The reason names the temporary folder that could not take the archive.
    EXPECT_NE(session->LoadError().find(temporaryFolder), std::string::npos);
    EXPECT_EQ(session->StartPage(), NoPage);
    EXPECT_TRUE(TemporaryContents().empty());
    TTaskList tasks;
    session->BuildInstallTasks(tasks);
    EXPECT_FALSE(session->RunInstallation(tasks));
    // RunInstallation reports the load error as its only message, and nothing is installed or
    // registered.
    EXPECT_EQ(messages, std::vector<std::string>{session->LoadError()});
    EXPECT_FALSE(fs::exists(dir / "opt"));
    EXPECT_TRUE(registry.values.empty());
}

TEST_F(SetupSessionTest, BrowseReplacesTheProgramsFolderForGood) {
    auto session = Start(InstallerFile());
    // Browsing to a folder appends the program's name to it, and "/" gives "/Tessera/" without a
    // doubled slash.
    session->BrowseTo(dir / "Apps");
    EXPECT_EQ(session->InstallDir(), dir / "Apps/Tessera/");
    session->BrowseTo("/");
    EXPECT_EQ(session->InstallDir(), "/Tessera/");
    // A typed folder is taken as it stands, with only a trailing slash added.
    session->EditInstallDir(dir / "typed");
    EXPECT_EQ(session->InstallDir(), dir / "typed/");
}

// A folder that is no absolute path shows no space, and before any measurement Go! refuses.
TEST_F(SetupSessionTest, UnmeasuredFolderRefusesToInstall) {
    TInstallPayload payload = ProductPayload();
    payload.folderTemplate = "relative/Tessera";
    auto session = Start(InstallerFile(payload));
    EXPECT_EQ(session->SpaceText(), "");
    TTaskList tasks;
    session->BuildInstallTasks(tasks);
    EXPECT_FALSE(session->RunInstallation(tasks));
    ASSERT_EQ(messages.size(), 1u);
    // The message keeps its "\r\n" line break.
    EXPECT_EQ(messages[0], "Not enough free space on destination!\r\nPlease choose another "
                           "destination and try again.");
    EXPECT_TRUE(registry.values.empty());
}

// An earlier folder from the registry is offered, with a slash added, only while it exists. A
// missing or empty folder falls back to the default.
TEST_F(SetupSessionTest, ReinstallationOffersTheEarlierFolderWhileItExists) {
    ForceFolders(dir / "earlier");
    registry.values["program/Tessera/InstallDir"] = dir / "earlier";
    EXPECT_EQ(Start(InstallerFile())->InstallDir(), dir / "earlier/");
    registry.values["program/Tessera/InstallDir"] = dir / "gone";
    EXPECT_EQ(Start(InstallerFile())->InstallDir(), dir / "opt/Tessera/");
    registry.values["program/Tessera/InstallDir"] = "";
    EXPECT_EQ(Start(InstallerFile())->InstallDir(), dir / "opt/Tessera/");
}

TEST_F(SetupSessionTest, InstallTasksFollowTheOptions) {
    auto session = Start(InstallerFile());
    session->createLinkStartMenu = false;
    session->extensions[0].checked = false;
    TTaskList tasks;
    session->BuildInstallTasks(tasks);
    const std::string folder = dir / "opt/Tessera/";
    // Paths below the installation folder are shown as "../". The hostile entries show as
    // "../../escape.txt" and "..//tmp/abs.txt". With TES unchecked and SCR unchecked by default,
    // only .chr is registered.
    EXPECT_EQ(Texts(tasks), (std::vector<std::string>{
                                "Create directory " + folder + " ...",
                                "Create program registry entry ...",
                                "Create file ../tessera ...",
                                "Create file ../tessera.ch8 ...",
                                "Create directory ../docs/ ...",
                                "Create file ../docs/help.html ...",
                                "Create file ../../escape.txt ...",
                                "Create file ..//tmp/abs.txt ...",
                                "Create shortcut on Desktop ...",
                                "Create uninstall program ...",
                                "Create uninstallation registry entry ...",
                                "Register extension .chr (Raster font file 8x8) ...",
                            }));
    // The association box restores the payload's defaults.
    session->SetAssociateExtensions(false);
    // Switching the box off unchecks the items; switching it on restores the "+" marks from
    // ShippedExtensions.
    EXPECT_FALSE(session->extensions[1].checked);
    session->SetAssociateExtensions(true);
    EXPECT_TRUE(session->extensions[0].checked);
    EXPECT_TRUE(session->extensions[1].checked);
    EXPECT_FALSE(session->extensions[2].checked);
}

// Hostile names are refused and their lines stay open; only the second extension checked
// makes no new-file entry.
TEST_F(SetupSessionTest, InstallationRefusesHostileNames) {
    auto session = Start(InstallerFile());
    session->extensions[0].checked = false;
    TTaskList tasks;
    session->BuildInstallTasks(tasks);
    ASSERT_TRUE(session->RunInstallation(tasks));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(fs::exists(dir / "opt/escape.txt"));
    EXPECT_FALSE(fs::exists("/tmp/abs.txt"));
    // Every line is marked done except the two that name hostile entries.
    for (const TTaskLine& line : tasks.Lines())
        EXPECT_EQ(line.done, line.text.find("escape") == std::string::npos &&
                                 line.text.find("abs.txt") == std::string::npos)
            << line.text;
    EXPECT_EQ(tasks.Lines().back().text, "Installation complete!  - done.");
    EXPECT_FALSE(fs::exists(folders.templates)) << "the first item was not checked";
    EXPECT_TRUE(fs::exists(folders.dataHome + "mime/packages/tilework-chr.xml"));
    EXPECT_EQ(session->MainProgram(), dir / "opt/Tessera/tessera");
    // The uninstall string is the installation folder plus "uninstall".
    EXPECT_EQ(registry.values["uninstall/Tessera/UninstallString"], dir / "opt/Tessera/uninstall");
}

TEST_F(SetupSessionTest, WithoutMainProgramNoLinksNoAssociationsNoCompletion) {
    // The archive holds only a readme, so there is no main program to link to or associate.
    auto session = Start(InstallerFile(ProductPayload(BuildArchive({StoredEntry("readme", "r")}))));
    TTaskList tasks;
    session->BuildInstallTasks(tasks);
    EXPECT_FALSE(session->RunInstallation(tasks));
    // Both later steps fail and report, and the run returns false. The files and the uninstaller
    // are still written, but no desktop link or MIME data is made.
    EXPECT_EQ(messages, (std::vector<std::string>{"Links could not be created!",
                                                  "Extension association could not be "
                                                  "performed!"}));
    EXPECT_TRUE(fs::exists(dir / "opt/Tessera/readme"));
    EXPECT_TRUE(fs::exists(dir / "opt/Tessera/uninstall"));
    EXPECT_FALSE(fs::exists(folders.desktop));
    EXPECT_FALSE(fs::exists(folders.dataHome + "mime"));
}

TEST_F(SetupSessionTest, SettingsThatCannotBeWrittenEndTheRun) {
    registry.failWrites = true;
    auto session = Start(InstallerFile());
    TTaskList tasks;
    session->BuildInstallTasks(tasks);
    EXPECT_FALSE(session->RunInstallation(tasks));
    // The registry's LastError text is the only message, and the run stops before any file is
    // extracted.
    EXPECT_EQ(messages, std::vector<std::string>{"settings are read-only"});
    EXPECT_FALSE(fs::exists(dir / "opt/Tessera/tessera"));
}

TEST_F(SetupSessionTest, UninstallTasksAndRunFromTheRecord) {
    const std::string kept = dir / "app/own-settings.txt";
    const std::string program = dir / "app/tessera";
    const std::string link = dir / "Desktop/Tessera.desktop";
    ForceFolders(dir / "app");
    ForceFolders(dir / "Desktop");
    WriteText(program, "x");
    WriteText(link, "x");
    WriteText(kept, "mine");
    const std::string outside = dir / "outside.txt";
    WriteText(outside, "not installed");
    // The record lists an installed program, a file already gone, a desktop link, and two paths
    // outside the folder: one direct and one reached through "..".
    TUninstallPayload record{
        "Tessera",
        dir / "app/",
        {program, dir / "app/gone.ch8", link, outside, dir / "app/../outside.txt"},
        "TES (Tessera pictures) +|SCR (Spectrum screens file)"};
    TProgramFile file;
    SplitProgramFile(JoinProgramFile(PlainImage, BuildUninstallPayload(record)), file);
    registry.values["program/Tessera/Version"] = "1";
    registry.values["uninstall/Tessera/DisplayName"] = "Tessera";
    auto session = Start(file);
    ASSERT_EQ(session->StartPage(), PageUninstallation);
    TTaskList tasks;
    session->BuildUninstallTasks(tasks);
    // Registry entries are erased first, then checked extensions (only TES, since SCR has no "+"),
    // then files in record order. A ".desktop" link is shown as a shortcut without its suffix.
    EXPECT_EQ(Texts(tasks), (std::vector<std::string>{
                                "Erase uninstallation registry entry ...",
                                "Erase program registry entry ...",
                                "Unregister extension .tes (Tessera pictures) ...",
                                "Erase file " + program + " ...",
                                "Erase file " + dir / "app/gone.ch8" + " ...",
                                "Erase shortcut " + dir / "Desktop/Tessera" + " ...",
                                "Erase file " + outside + " ...",
                                "Erase file " + dir / "app/../outside.txt" + " ...",
                            }));
    session->RunUninstallation(tasks);
    EXPECT_TRUE(session->Uninstalled());
    // Both registry entries and their keys are removed.
    EXPECT_TRUE(registry.values.empty());
    EXPECT_FALSE(fs::exists(program));
    EXPECT_FALSE(fs::exists(link));
    // A file not listed in the record stays.
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_FALSE(tasks.Lines()[4].done) << "a file already gone stays unmarked";
    EXPECT_TRUE(tasks.Lines()[5].done);
    EXPECT_EQ(tasks.Lines()[5].text, "Erase shortcut " + dir / "Desktop/Tessera" + "  - done.");
    // 13 is the length of "not installed": both paths that lie outside the folder are left alone
    // and stay unmarked.
    EXPECT_EQ(ReadBytes(outside).size(), 13u) << "only files inside the installation folder go";
    EXPECT_FALSE(tasks.Lines()[6].done);
    EXPECT_FALSE(tasks.Lines()[7].done);
}

// A "|" (or a line break) in the installation folder can neither join nor split the names in
// the uninstaller's record: uninstalling removes the program and leaves the user's file.
TEST_F(SetupSessionTest, UninstallerRecordSurvivesAnyFolderName) {
    ForceFolders(dir / "docs");
    WriteText(dir / "docs/report.txt", "mine");
    auto installer = Start(InstallerFile());
    // The folder name contains both "|" and a line break, and it starts with the name of an
    // existing user file.
    installer->EditInstallDir(dir / "docs/report.txt|old\nTessera");
    TTaskList tasks;
    installer->BuildInstallTasks(tasks);
    ASSERT_TRUE(installer->RunInstallation(tasks)) << (messages.empty() ? "" : messages[0]);
    const std::string folder = installer->InstallDir();
    TProgramFile uninstallerFile;
    ASSERT_TRUE(ReadProgramFile(folder + UninstallerName, uninstallerFile));
    auto uninstaller = Start(uninstallerFile);
    ASSERT_EQ(uninstaller->StartPage(), PageUninstallation);
    // The uninstaller reads back exactly the file list that the installer recorded.
    EXPECT_EQ(uninstaller->InstalledFiles(), installer->InstalledFiles());
    uninstaller->BuildUninstallTasks(tasks);
    uninstaller->RunUninstallation(tasks);
    // The user's file with the matching name prefix survives the uninstallation.
    EXPECT_TRUE(fs::exists(dir / "docs/report.txt"));
    EXPECT_FALSE(fs::exists(folder + "tessera"));
    EXPECT_FALSE(fs::exists(folder + "docs/help.html"));
    EXPECT_FALSE(fs::exists(folders.desktop + "Tessera.desktop"));
}
