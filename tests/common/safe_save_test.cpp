// Saving over what is already at a name: links, hard links, owners, ACLs, devices, long names.
#include "common/file_io.h"
#include "file_size_limit.h"
#include "scratch_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace tessera;
namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(ReadWholeFile(file.string(), bytes, error)) << file << ": " << error;
    return std::string(bytes.begin(), bytes.end());
}

bool Save(const fs::path& file, const std::string& text, std::string& error,
          TLinks links = TLinks::Follow) {
    return WriteFileSafely(file.string(), text, error, links);
}

struct stat StatOf(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    return info;
}

std::map<std::string, std::string> ExtendedAttributes(const fs::path& file) {
    std::map<std::string, std::string> attributes;
    std::string names(4096, '\0');
    ssize_t size = ::listxattr(file.c_str(), names.data(), names.size());
    names.resize(static_cast<size_t>(std::max<ssize_t>(size, 0)));
    for (size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        std::string value(4096, '\0');
        ssize_t length = ::getxattr(file.c_str(), names.c_str() + at, value.data(), value.size());
        value.resize(static_cast<size_t>(std::max<ssize_t>(length, 0)));
        attributes[names.c_str() + at] = value;
    }
    return attributes;
}

// An access ACL in the kernel's own form: owner rw, user 65534 r, owning group nothing, mask r,
// others nothing. Its mode reads 0640 although the owning group may not read.
std::string RestrictiveAcl() {
    struct Entry {
        uint16_t tag, perm;
        uint32_t id;
    };
    const uint32_t version = 2, anyone = 0xFFFFFFFF;
    const Entry entries[] = {{0x01, 6, anyone},
                             {0x02, 4, 65534},
                             {0x04, 0, anyone},
                             {0x10, 4, anyone},
                             {0x20, 0, anyone}};
    std::string acl(reinterpret_cast<const char*>(&version), sizeof version);
    acl.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return acl;
}

size_t FilesIn(const fs::path& folder) {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class SafeSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = tessera::test::MakeScratchFolder("tessera-save");
        fs::create_directories(dir / "real");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string error;
};

} // namespace

// Each link, however it names its target, still is a link afterwards and the target holds the
// new bytes; no temporary file stays behind in either folder.
TEST_F(SafeSaveTest, SavingThroughLinksWritesTheirTarget) {
    struct Case {
        const char* link;
        const char* pointsTo;
        const char* target;
    };
    const Case cases[] = {
        {"absolute", "", "real/a.scr"}, // filled in below with the absolute path
        {"relative", "real/b.scr", "real/b.scr"},
        {"chain", "relative", "real/b.scr"},
        {"dangling", "real/new.scr", "real/new.scr"},
    };
    Save(dir / "real/a.scr", "old a", error);
    Save(dir / "real/b.scr", "old b", error);
    for (const Case& c : cases) {
        const fs::path link = dir / c.link;
        fs::create_symlink(*c.pointsTo ? fs::path(c.pointsTo) : dir / c.target, link);
        const std::string text = std::string("saved through ") + c.link;
        ASSERT_TRUE(Save(link, text, error)) << c.link << ": " << error;
        EXPECT_TRUE(fs::is_symlink(link)) << c.link;
        EXPECT_EQ(ReadText(dir / c.target), text) << c.link;
    }
    EXPECT_EQ(FilesIn(dir / "real"), 3u);
    EXPECT_EQ(FilesIn(dir), 5u);
    fs::create_symlink("loop", dir / "loop");
    EXPECT_FALSE(Save(dir / "loop", "x", error));
    EXPECT_FALSE(error.empty());
}

// Extraction replaces a link planted under an entry's name instead of writing where it points.
TEST_F(SafeSaveTest, ReplacingNeverFollowsALink) {
    Save(dir / "real/outside.txt", "untouched", error);
    fs::create_symlink(dir / "real/outside.txt", dir / "entry.txt");
    ASSERT_TRUE(Save(dir / "entry.txt", "extracted", error, TLinks::Replace)) << error;
    EXPECT_FALSE(fs::is_symlink(dir / "entry.txt"));
    EXPECT_EQ(ReadText(dir / "entry.txt"), "extracted");
    EXPECT_EQ(ReadText(dir / "real/outside.txt"), "untouched");
}

// Every name of a hard-linked file sees the new bytes, and a write that cannot fit changes
// nothing.
TEST_F(SafeSaveTest, HardLinksStayOneFile) {
    const fs::path first = dir / "real/first.tes", second = dir / "second.tes";
    ASSERT_TRUE(Save(first, "precious", error));
    fs::create_hard_link(first, second);
    ASSERT_TRUE(Save(second, "both names", error)) << error;
    EXPECT_EQ(ReadText(first), "both names");
    EXPECT_EQ(StatOf(first).st_nlink, 2u);

    bool written = true;
    {
        const test::TFileSizeLimit limit(12);
        written = Save(second, std::string(100, 'x'), error);
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadText(first), "both names");
}

// Owner, group, mode, the ACL and other extended attributes survive a save. The owner part
// needs root, the attribute part a file system with user attributes and ACLs.
TEST_F(SafeSaveTest, SavingKeepsOwnerModeAclAndAttributes) {
    const fs::path file = dir / "real/kept.scr";
    ASSERT_TRUE(Save(file, "old", error));
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
    const std::string acl = RestrictiveAcl();
    const bool attributes =
        ::setxattr(file.c_str(), "user.tessera", "kept", 4, 0) == 0 &&
        ::setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
    const struct stat before = StatOf(file);
    const auto attributesBefore = ExtendedAttributes(file);

    ASSERT_TRUE(Save(file, "new", error)) << error;
    EXPECT_EQ(ReadText(file), "new");
    const struct stat after = StatOf(file);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(ExtendedAttributes(file), attributesBefore);
    if (!root || !attributes)
        GTEST_SKIP() << "owner checked: " << root << ", ACL and attributes checked: " << attributes;
}

// A device or pipe behind a link is written into, and its failure is reported as such.
TEST_F(SafeSaveTest, DevicesAreWrittenInPlaceAndTheirFailureReported) {
    if (!fs::exists("/dev/full") || !fs::exists("/dev/null"))
        GTEST_SKIP() << "no /dev/full or /dev/null";
    fs::create_symlink("/dev/full", dir / "full.scr");
    fs::create_symlink("/dev/null", dir / "null.scr");
    EXPECT_FALSE(Save(dir / "full.scr", std::string(6912, '\0'), error));
    EXPECT_NE(error.find("No space left"), std::string::npos) << error;
    EXPECT_TRUE(Save(dir / "null.scr", "discarded", error)) << error;
    ASSERT_EQ(::mkfifo((dir / "pipe.scr").c_str(), 0600), 0);
    EXPECT_FALSE(Save(dir / "pipe.scr", "nobody reads", error)) << "no reader: no wait, no success";
    for (const char* name : {"full.scr", "null.scr"})
        EXPECT_TRUE(fs::is_symlink(dir / name)) << name;
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.scr"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(SafeSaveTest, NamesNearTheLimitCanBeSaved) {
    const fs::path file = dir / (std::string(246, 'n') + ".scr");
    ASSERT_TRUE(Save(file, "first", error)) << error;
    ASSERT_TRUE(Save(file, "second", error)) << error;
    EXPECT_EQ(ReadText(file), "second");
    EXPECT_EQ(FilesIn(dir), 2u);
}
