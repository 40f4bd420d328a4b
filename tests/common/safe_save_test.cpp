// Saving over what is already at a name: links, hard links, owners, ACLs, devices, long names.
#include "common/file_io.h"
#include "file_size_limit.h"
#include "scratch_folder.h"

#include <filesystem>
#include <functional>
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

bool WriteInto(const fs::path& file, const std::string& text, std::string& error) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    return WriteIntoFile(file.string(), std::span(bytes, text.size()), error);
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

// A link in a sticky folder open to all is followed only when it is this user's or the folder
// owner's, whichever way the bytes are written. Setting other owners needs root.
TEST_F(SafeSaveTest, LinksInSharedFoldersAreFollowedAsTheKernelWould) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "other owners need root";
    constexpr uid_t Self = 0, Other = 65534;
    struct Case {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner, linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"other user's link in a sticky shared folder", 01777, Self, Other, false},
        {"own link in a sticky shared folder", 01777, Self, Self, true},
        {"folder owner's link in a sticky shared folder", 01777, Other, Other, true},
        {"other user's link in a shared folder without the sticky bit", 0777, Self, Other, true},
        {"other user's link in a sticky folder only its owner writes", 01755, Self, Other, true},
    };
    using TWrite = std::function<bool(const fs::path&)>;
    const std::pair<const char*, TWrite> writers[] = {
        {"safe save", [&](const fs::path& f) { return Save(f, "written", error); }},
        {"write into", [&](const fs::path& f) { return WriteInto(f, "written", error); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        for (const auto& [how, write] : writers) {
            SCOPED_TRACE(std::string(c.name) + ", " + how);
            const fs::path folder = dir / ("shared" + std::to_string(++n));
            const fs::path target = dir / "real" / ("root-only" + std::to_string(n));
            ASSERT_TRUE(Save(target, "precious", error));
            fs::create_directory(folder);
            fs::create_symlink(target, folder / "pic.scr");
            ASSERT_EQ(::lchown((folder / "pic.scr").c_str(), c.linkOwner, c.linkOwner), 0);
            ASSERT_EQ(::chown(folder.c_str(), c.folderOwner, c.folderOwner), 0);
            ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
            EXPECT_EQ(write(folder / "pic.scr"), c.followed) << error;
            EXPECT_EQ(ReadText(target), c.followed ? "written" : "precious");
            EXPECT_TRUE(fs::is_symlink(folder / "pic.scr"));
            if (!c.followed)
                EXPECT_NE(error.find("another user"), std::string::npos) << error;
        }
    }
}

// A side file's name was made from the typed one: a link there is refused, not followed and not
// replaced, while a plain file there is saved over as usual.
TEST_F(SafeSaveTest, RefusingLeavesALinkAndItsTargetAlone) {
    Save(dir / "real/elsewhere.asm", "untouched", error);
    fs::create_symlink(dir / "real/elsewhere.asm", dir / "pic_attr.asm");
    EXPECT_FALSE(Save(dir / "pic_attr.asm", "attributes", error, TLinks::Refuse));
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_symlink(dir / "pic_attr.asm"));
    EXPECT_EQ(ReadText(dir / "real/elsewhere.asm"), "untouched");

    ASSERT_TRUE(Save(dir / "real/plain_attr.asm", "old", error, TLinks::Refuse)) << error;
    ASSERT_TRUE(Save(dir / "real/plain_attr.asm", "new", error, TLinks::Refuse)) << error;
    EXPECT_EQ(ReadText(dir / "real/plain_attr.asm"), "new");
}

// Writing into a file keeps the very file the caller made (a thumbnailer reads back the one it
// handed over), shortens longer old contents and makes the file when it is missing.
TEST_F(SafeSaveTest, WritingIntoAFileKeepsThatFile) {
    const fs::path made = dir / "made.png";
    ASSERT_TRUE(Save(made, "longer old contents", error));
    const ino_t before = StatOf(made).st_ino;
    ASSERT_TRUE(WriteInto(made, "png", error)) << error;
    EXPECT_EQ(StatOf(made).st_ino, before);
    EXPECT_EQ(ReadText(made), "png");

    ASSERT_TRUE(WriteInto(dir / "new.png", "fresh", error)) << error;
    EXPECT_EQ(ReadText(dir / "new.png"), "fresh");
    EXPECT_FALSE(WriteInto(dir / "real", "x", error));
    EXPECT_FALSE(error.empty());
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
