#include "scratch_folder.h"
#include "shell/recent_files.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tessera;

using TNames = std::vector<std::string>;

TEST(RecentFiles, NewestFirstEachOnceAtMostTen) {
    TRecentFiles list;
    EXPECT_TRUE(list.Add("/a.scr"));
    EXPECT_TRUE(list.Add("/b.tap"));
    EXPECT_FALSE(list.Add("/b.tap")) << "already first";
    EXPECT_FALSE(list.Add(""));
    EXPECT_TRUE(list.Add("/a.scr"));
    EXPECT_EQ(list.Names(), (TNames{"/a.scr", "/b.tap"}));

    for (int i = 0; i < 12; ++i)
        list.Add("/f" + std::to_string(i));
    ASSERT_EQ(list.Names().size(), size_t(MaxRecentFiles));
    EXPECT_EQ(list.Names().front(), "/f11");
    EXPECT_EQ(list.Names().back(), "/f2") << "the oldest went first";

    EXPECT_TRUE(list.Remove("/f5"));
    EXPECT_FALSE(list.Remove("/f5"));
    EXPECT_EQ(list.Names().size(), size_t(MaxRecentFiles - 1));
}

TEST(RecentFiles, StoredListsAreCleanedOnTheWayIn) {
    TRecentFiles list;
    TNames stored{"/x", "", "/y", "/x"};
    for (int i = 0; i < 12; ++i)
        stored.push_back("/s" + std::to_string(i));
    list.SetNames(stored);
    ASSERT_EQ(list.Names().size(), size_t(MaxRecentFiles));
    EXPECT_EQ((TNames{list.Names()[0], list.Names()[1], list.Names()[2]}),
              (TNames{"/x", "/y", "/s0"}));
}

TEST(RecentFiles, OnlyAnExistingPlainFileCountsAndTheMessageNamesIt) {
    const std::filesystem::path dir = tessera::test::MakeScratchFolder("tessera-recent");
    const std::string file = (dir / "a.scr").string();
    std::ofstream(file) << "x";
    EXPECT_TRUE(RecentFileExists(file));
    EXPECT_FALSE(RecentFileExists(dir.string())) << "a folder";
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(RecentFileExists(file));
    EXPECT_NE(MissingRecentFileMessage(file).find(file), std::string::npos);
}
