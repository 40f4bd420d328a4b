// A file whose name has no extension opens as its first bytes say, as the desktop's MIME
// database knows it: a TZX tape, an SZX snapshot and the editor's own text each give the
// screen they hold; a file without a signature is refused with a reason, never shown empty.
#include "../spectrum/snapshot_builder.h"
#include "common/file_io.h"
#include "pictures/first_screen.h"
#include "pictures/picture_formats.h"
#include "pictures/picture_kinds.h"
#include "spectrum/file_signature.h"

#include "scratch_folder.h"
#include <filesystem>
#include <gtest/gtest.h>

using namespace tessera;
namespace fs = std::filesystem;

namespace {

// A screen that no blank or default picture matches.
TSpectrumPicture MarkedScreen() {
    TSpectrumPicture picture;
    picture.Pixels.Set(3, 5, false);
    picture.Pixels.Set(250, 190, false);
    picture.Attributes[0] = 0x47;
    picture.Attributes.back() = 0x91;
    return picture;
}

class FilesBySignature : public ::testing::Test {
protected:
    void SetUp() override { dir = test::MakeScratchFolder("tessera-signature"); }
    void TearDown() override { fs::remove_all(dir); }

    // Writes the picture as the editor saves a file of that kind, under a name without one.
    std::string SavedAs(const std::string& kind, const std::string& name) {
        const std::string file = (dir / name).string();
        TSaveOptions options;
        options.tapeName = "marked";
        std::string message;
        const TSpectrumPicture picture = MarkedScreen();
        EXPECT_TRUE(SavePictureFile(file, *FindPictureWriter(kind), picture, options, message))
            << message;
        return file;
    }
    std::string Written(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string file = (dir / name).string();
        std::string error;
        EXPECT_TRUE(WriteFileSafely(file, bytes, error)) << error;
        return file;
    }
    // A 48K SZX snapshot whose display memory holds the picture.
    std::vector<uint8_t> SnapshotBytes() {
        const TSpectrumPicture picture = MarkedScreen();
        std::array<uint8_t, ScreenImageSize> screen{};
        EXPECT_TRUE(EncodeScreen6912(picture.Pixels, picture.Attributes, screen));
        test::TBytes page5(16384, 0);
        std::copy(screen.begin(), screen.end(), page5.begin());
        test::TSzxBuilder szx(1);
        szx.Chunk("Z80R", test::TBytes(37, 0)).Ramp(5, page5).Ramp(2, test::TBytes(16384, 0));
        szx.Ramp(0, test::TBytes(16384, 0));
        return szx.bytes;
    }

    fs::path dir;
};

} // namespace

TEST_F(FilesBySignature, AFileWithoutExtensionGivesTheScreenItHolds) {
    const std::pair<std::string, std::string> files[] = {
        {"tape", SavedAs("tzx", "tape")},
        {"text", SavedAs("tes", "text")},
        {"snapshot", Written("snapshot", SnapshotBytes())},
    };
    const TSpectrumPicture expected = MarkedScreen();
    for (const auto& [what, file] : files) {
        SCOPED_TRACE(what);
        TSpectrumPicture picture;
        picture.Pixels.Set(0, 0, false); // a leftover that a real read replaces
        std::string message;
        ASSERT_TRUE(ReadFirstScreen(file, picture, message)) << message;
        EXPECT_TRUE(picture.Pixels == expected.Pixels);
        EXPECT_EQ(picture.Attributes, expected.Attributes);
    }
}

TEST_F(FilesBySignature, TheNamesOwnExtensionDecidesWhereThereIsOne) {
    // A screen file that happens to start with a tape's signature is still a screen file.
    std::vector<uint8_t> screen(ScreenImageSize, 0);
    const std::string signature = "ZXTape!\x1a";
    std::copy(signature.begin(), signature.end(), screen.begin());
    EXPECT_EQ(KindExtension(Written("odd.SCR", screen)), "scr");
    EXPECT_EQ(KindExtension(Written("odd", screen)), "tzx");
    EXPECT_EQ(KindExtension((dir / "missing").string()), "");
}

TEST_F(FilesBySignature, AFileWithoutExtensionOrSignatureIsRefusedWithAReason) {
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"signature cut short", {'Z', 'X', 'T', 'a', 'p', 'e', '!'}},
        {"a screen's bytes", std::vector<uint8_t>(ScreenImageSize, 0x55)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        TSpectrumPicture picture;
        std::string message;
        EXPECT_FALSE(ReadFirstScreen(Written("plain", bytes), picture, message));
        EXPECT_NE(message.find("(none)"), std::string::npos) << message;
    }
}
