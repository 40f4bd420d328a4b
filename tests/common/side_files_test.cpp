// Side files are found beside the program (build folder, setup's folder) or in the data folder
// of a Linux install, relative to the program under any prefix.
#include "common/korvane.h"
#include "common/side_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace tessera {
namespace {

namespace fs = std::filesystem;

class SideFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = ProgramDir();
        std::string pattern = (fs::temp_directory_path() / "tessera-side-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "usr" / "bin");
        fs::create_directories(root_ / "usr" / "share" / "tessera");
        SetProgramDir((root_ / "usr" / "bin" / "tessera").string());
    }
    void TearDown() override {
        fs::remove_all(root_);
        SetProgramDir(saved_ + "tessera");
    }
    void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

    std::string saved_;
    fs::path root_;
};

TEST_F(SideFilesTest, BesideTheProgramFirstThenTheDataFolder) {
    const std::string bin = (root_ / "usr" / "bin").string() + "/";
    const std::string data = (root_ / "usr" / "share" / "tessera").string() + "/";
    EXPECT_EQ(InstalledDataDir(), data);
    // Nowhere: the usual place beside the program, so a message names it.
    EXPECT_EQ(SideFilePath("tessera.ch8"), bin + "tessera.ch8");
    Touch(data + "tessera.ch8");
    EXPECT_EQ(SideFilePath("tessera.ch8"), data + "tessera.ch8");
    Touch(bin + "tessera.ch8");
    EXPECT_EQ(SideFilePath("tessera.ch8"), bin + "tessera.ch8");
}

} // namespace
} // namespace tessera
