#include "setup/file_type_registration.h"
#include "setup/system_folders.h"
#include "setup_test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

using namespace tessera::setup;
using namespace tessera::test;
namespace fs = std::filesystem;

TEST(SystemFolders, ExpandPlaceholders) {
    TSystemFolders folders;
    folders.programs = "/home/u/.local/opt/";
    folders.windows = "/usr/";
    folders.system = "/usr/lib/";
    struct TCase {
        const char* folderTemplate;
        const char* user;
        const char* expanded;
    };
    const TCase cases[] = {
        {"<PROGRAMS>Tessera", "", "/home/u/.local/opt/Tessera/"},
        {"<USER>Tessera", "/data/Apps/", "/data/Apps/Tessera/"},
        {"<WINDOWS>a<SYSTEM32>b", "", "/usr/a/usr/lib/b/"},
        {"<programs>Tessera", "", "<programs>Tessera/"}, // case matters
        {"/already/", "", "/already/"},
        {"", "", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ExpandPlaceholders(c.folderTemplate, c.user, folders), c.expanded);
}

TEST(SystemFolders, ForceFoldersAndShortcuts) {
    TScratchDir dir("folders");
    EXPECT_TRUE(ForceFolders(dir / "a/b c/d/"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "a/b c/d"));
    EXPECT_TRUE(ForceFolders(""));
    WriteText(dir / "file", "x");
    EXPECT_FALSE(ForceFolders(dir / "file/sub"));

    const std::string link = dir / "Desktop/Tessera.desktop";
    ASSERT_TRUE(CreateShortcut("/opt/My Apps/tessera", link, "Tessera"));
    const std::vector<uint8_t> bytes = ReadBytes(link);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("Exec=\"/opt/My Apps/tessera\"\n"), std::string::npos);
    EXPECT_NE(text.find("Path=/opt/My Apps\n"), std::string::npos);
    EXPECT_NE(text.find("Name=Tessera\n"), std::string::npos);
    EXPECT_TRUE((fs::status(link).permissions() & fs::perms::owner_exec) != fs::perms::none);
}

// Keys of a desktop entry, in order; a value can never start a line of its own.
std::vector<std::string> EntryKeys(const std::string& text) {
    std::vector<std::string> keys;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        keys.push_back(line.substr(0, line.find('=')));
    return keys;
}

// A "%" would be read as a field code, a line break would add keys of the folder's choosing.
TEST(SystemFolders, ShortcutValuesAreEscaped) {
    TScratchDir dir("escapes");
    struct TCase {
        const char* target;
        const char* name;
        const char* exec;
    };
    const TCase cases[] = {
        {"/opt/100% sure/tessera", "Tessera", "\"/opt/100%% sure/tessera\""},
        {"/opt/a\nExec=evil/tessera", "Tess\nera\nTerminal=true", "\"/opt/a\\nExec=evil/tessera\""},
        {"/opt/q\"uote\\s/$x/tessera", "Tessera", "\"/opt/q\\\\\"uote\\\\\\\\s/\\\\$x/tessera\""},
    };
    const std::vector<std::string> keys = {"[Desktop Entry]", "Type", "Name", "Exec", "Path",
                                           "Terminal"};
    for (const TCase& c : cases) {
        const std::string link = dir / "Tessera.desktop";
        ASSERT_TRUE(CreateShortcut(c.target, link, c.name)) << c.target;
        const std::vector<uint8_t> bytes = ReadBytes(link);
        const std::string text(bytes.begin(), bytes.end());
        EXPECT_EQ(EntryKeys(text), keys) << text;
        EXPECT_NE(text.find(std::string("\nExec=") + c.exec + "\n"), std::string::npos) << text;
    }
}

TEST(SystemFolders, TextHelpers) {
    EXPECT_EQ(FillNameMarks("install %s, then %s", "Tessera"), "install Tessera, then Tessera");
    EXPECT_EQ(BlanksToHardSpaces("Spectrum screens file"), "Spectrum\xC2\xA0screens\xC2\xA0"
                                                           "file");
    EXPECT_EQ(FormatText("%s,%d", {std::string("/opt/icon.png"), 3}), "/opt/icon.png,3");
    EXPECT_EQ(FormatText("100%% %s", {std::string("done")}), "100% done");
    EXPECT_EQ(FormatText("%s", {std::string(5000, 'x')}).size(), 1024u);
    EXPECT_EQ(AvailableSpace("relative/path"), -1);
    EXPECT_GT(AvailableSpace("/tmp/not/yet/there/"), 0);
}

// The script waits for the uninstaller's process, then removes the uninstaller and itself,
// also from a folder whose name has blanks and a quote.
TEST(SystemFolders, DeleteSelfLaterRemovesTheUninstallerAfterItsProcessEnds) {
    TScratchDir dir("self delete");
    const std::string folder = dir / "It's a folder/";
    ASSERT_TRUE(ForceFolders(folder));
    const std::string uninstaller = folder + "uninstall";
    WriteText(uninstaller, "program");
    pid_t child = ::fork();
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    ASSERT_TRUE(DeleteSelfLater(uninstaller, folder, child));
    EXPECT_TRUE(fs::exists(uninstaller)) << "still there while its process runs";
    ::kill(child, SIGTERM);
    ::waitpid(child, nullptr, 0);
    for (int i = 0; i < 300 && (fs::exists(uninstaller) || fs::exists(folder + "delinst.sh")); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(uninstaller));
    EXPECT_FALSE(fs::exists(folder + "delinst.sh"));
    EXPECT_TRUE(fs::is_directory(folder)) << "folders are left";
}
