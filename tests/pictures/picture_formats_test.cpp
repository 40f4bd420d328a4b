// The rows the open and save flows and tessera-cli share: lookup by extension, load and save
// through files, and a failed save that keeps the previous file.
#include "common/file_io.h"
#include "pictures/picture_kinds.h"
#include "scratch_folder.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace tessera;
namespace fs = std::filesystem;

namespace {

class PictureFormatsTest : public ::testing::Test {
protected:
    void SetUp() override { dir = tessera::test::MakeScratchFolder("tessera-formats"); }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    fs::path dir;
};

} // namespace

TEST(PictureFormatRowsTest, LookupIgnoresCaseAndDot) {
    ASSERT_NE(FindPictureWriter(".TZX"), nullptr);
    EXPECT_EQ(FindPictureWriter(".TZX")->extension, "tzx");
    EXPECT_TRUE(FindPictureWriter("tap")->needsTapeName);
    EXPECT_FALSE(FindPictureWriter("scr")->needsTapeName);
    EXPECT_EQ(FindPictureReader("CH4")->fileType, "ch8");
    EXPECT_EQ(FindPictureReader("hex"), nullptr) << "written only";
    EXPECT_EQ(FindPictureReader("ikw"), nullptr) << "written only";
    EXPECT_EQ(FindPictureWriter("txt"), nullptr);
    EXPECT_EQ(FindPictureWriter(""), nullptr);
}

TEST_F(PictureFormatsTest, EveryReadableKindRoundTripsThroughItsFile) {
    struct Case {
        const char* extension;
        int width, height;
    };
    for (const Case& c : {Case{"scr", 256, 192}, Case{"tes", 40, 24}, Case{"chr", 128, 128},
                          Case{"ch6", 128, 128}}) {
        TSpectrumPicture picture;
        picture.NewPicture(c.width, c.height);
        for (int i = 0; i < c.height; ++i)
            picture.Pixels.Set((i * 7) % c.width, i, false);
        const bool keepsAttributes =
            std::string(c.extension) != "chr" && std::string(c.extension) != "ch6";
        picture.SetAttributeAt(1, 1, 0x47);
        const std::string file = Path(std::string("x.") + c.extension);
        std::string message;
        ASSERT_TRUE(SavePictureFile(file, *FindPictureWriter(c.extension), picture, {}, message))
            << message;
        TSpectrumPicture loaded;
        ASSERT_TRUE(LoadPictureFile(file, *FindPictureReader(c.extension), loaded, message))
            << message;
        EXPECT_EQ(loaded.Pixels, picture.Pixels) << c.extension;
        EXPECT_EQ(loaded.AttributeAt(1, 1), keepsAttributes ? 0x47 : DefaultAttribute);
    }
}

TEST_F(PictureFormatsTest, MissingFileGivesTheSystemReason) {
    TSpectrumPicture picture;
    std::string message;
    EXPECT_FALSE(LoadPictureFile(Path("absent.scr"), *FindPictureReader("scr"), picture, message));
    EXPECT_NE(message.find("No such file"), std::string::npos) << message;
}

TEST_F(PictureFormatsTest, FailedSaveKeepsThePreviousFileAndSaysWhy) {
    const std::string file = Path("keep.hex");
    std::string error;
    ASSERT_TRUE(WriteFileSafely(file, std::string("precious"), error));
    TSpectrumPicture picture;
    std::string message;
    // A file-size limit makes the write fail part-way, as a full disk would, even for root.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = 16;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = SavePictureFile(file, *FindPictureWriter("hex"), picture, {}, message);
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(saved);
    EXPECT_EQ(message.rfind("I/O error during saving file!\n" + file + ": ", 0), 0u) << message;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(file, bytes, error));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "precious");
}

TEST_F(PictureFormatsTest, RefusedPictureWritesNothing) {
    TSpectrumPicture picture;
    picture.NewPicture(64, 64);
    std::string message;
    EXPECT_FALSE(SavePictureFile(Path("x.ch8"), *FindPictureWriter("ch8"), picture, {}, message));
    EXPECT_EQ(message,
              "Only a picture/selection with 128x128 pixels can be saved as a character file!");
    EXPECT_FALSE(fs::exists(dir / "x.ch8"));
}
