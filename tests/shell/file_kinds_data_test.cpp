// The side files that name file types for the desktop and the installer agree with the
// picture kind rows and the emulator file table.
#include "shell/file_kinds.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>

using namespace tessera;

namespace {

std::string SourceText(const std::string& relative) {
    std::ifstream in(std::filesystem::path(TESSERA_SOURCE_DIR) / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first capture of every match.
std::set<std::string> Captures(const std::string& text, const std::string& pattern) {
    std::set<std::string> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        found.insert((*it)[1]);
    return found;
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

TEST(FileKindsDataTest, MimePackageGlobsWhatTheEditorOpens) {
    const std::set<std::string> globs =
        Captures(SourceText("data/desktop/org.tilework.Tessera.mime.xml"),
                 R"re(<glob pattern="\*\.([a-z0-9]+)")re");
    ASSERT_FALSE(globs.empty());
    for (const std::string& extension : globs) {
        const TPictureKindRow* row = FindPictureKind(extension);
        EXPECT_TRUE(row ? CanOpen(*row) : IsEmulatorFileExtension(extension)) << extension;
    }
    // Ordinary pictures belong to the programs made for them.
    for (const TPictureKindRow& row : PictureKinds()) {
        if (!row.reader && !row.tape)
            continue;
        for (const std::string& extension : row.extensions) {
            EXPECT_EQ(globs.count(extension), 1u) << extension;
        }
    }
}

TEST(FileKindsDataTest, DesktopEntryAndThumbnailerNameThePackagesTypes) {
    const std::set<std::string> types =
        Captures(SourceText("data/desktop/org.tilework.Tessera.mime.xml"),
                 R"re(<mime-type type="([^"]+)")re");
    for (const char* file :
         {"data/desktop/org.tilework.Tessera.desktop", "data/desktop/tessera.thumbnailer"}) {
        const std::set<std::string> lines =
            Captures(SourceText(file), R"re(\nMimeType=([^\n]*))re");
        ASSERT_EQ(lines.size(), 1u) << file;
        const std::set<std::string> listed = Captures(*lines.begin(), R"re(([^;]+))re");
        EXPECT_EQ(listed, types) << file;
    }
}

TEST(FileKindsDataTest, InstallerRegistersTheKindsTheEditorReadsItself) {
    const std::string script = SourceText("apps/setup/make_installer.cmake");
    std::smatch list;
    ASSERT_TRUE(std::regex_search(script, list, std::regex(R"re(set\(extensions "([^"]*)"\))re")));
    std::set<std::string> registered;
    for (const std::string& name : Captures(list[1].str(), R"re((?:^|\|)([A-Z0-9]+) \()re"))
        registered.insert(Lower(name));
    std::set<std::string> read;
    for (const TPictureKindRow& row : PictureKinds())
        if (row.reader)
            read.insert(row.extensions.begin(), row.extensions.end());
    EXPECT_EQ(registered, read);
}
