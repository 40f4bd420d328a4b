// tessera-cli thumbnail as a file manager runs it: a PNG for every file that reads, a clean
// failure (and no file) for every other, and the picture a tape holds as its thumbnail.
#include "common/file_io.h"
#include "fixtures.h"
#include "model/render.h"
#include "pictures/image_decode.h"
#include "pictures/picture_kinds.h"
#include "spectrum/screen_block.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tessera;
namespace fs = std::filesystem;

namespace {

const std::string Cli = TESSERA_BINARY_DIR "/bin/tessera-cli";

class ThumbnailCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tessera-thumb-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ASSERT_TRUE(fs::exists(Cli)) << "build tessera-cli first: " << Cli;
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& in, const std::string& out, const std::string& size = "") {
        std::string command = "'" + Cli + "' thumbnail '" + in + "' '" + out + "'";
        if (!size.empty())
            command += " --size " + size;
        command += " 2>/dev/null";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    bool Png(const fs::path& file, TColourImage& image) {
        std::vector<uint8_t> bytes;
        std::string error;
        return ReadWholeFile(file.string(), bytes, error) && DecodePng(bytes, image, error);
    }

    fs::path dir;
};

} // namespace

TEST_F(ThumbnailCliTest, EveryReadableFixtureGivesAPngThatFitsTheSize) {
    const fs::path folder = test::SharedFixture("libspectrum");
    TESSERA_SKIP_WITHOUT(folder);
    int readable = 0;
    int refused = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        SCOPED_TRACE(entry.path().string());
        TSpectrumFile file;
        int fileType = 0;
        std::string reason;
        const bool reads = LoadAndExpand(entry.path().string(), file, fileType, reason);
        const fs::path out = dir / (entry.path().filename().string() + ".png");
        EXPECT_EQ(Run(entry.path().string(), out.string(), "128"), reads ? 0 : 1);
        TColourImage image;
        EXPECT_EQ(Png(out, image), reads);
        if (reads) {
            ++readable;
            EXPECT_EQ(image.Width(), 128);
            EXPECT_EQ(image.Height(), 96);
        } else {
            ++refused;
        }
    }
    EXPECT_GT(readable, 10);
    EXPECT_GT(refused, 0);
}

TEST_F(ThumbnailCliTest, ATapeShowsTheScreenItHolds) {
    TSpectrumPicture picture;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.Pixels.Set(x, y, (x * y) % 5 != 0);
    for (size_t i = 0; i < picture.Attributes.size(); ++i)
        picture.Attributes[i] = static_cast<uint8_t>(i * 11) & 0x7F;
    TSaveOptions options;
    options.tapeName = "screen";
    std::string message;
    const std::string tape = (dir / "loader.tzx").string();
    ASSERT_TRUE(SavePictureFile(tape, *FindPictureWriter("tzx"), picture, options, message))
        << message;
    const fs::path out = dir / "loader.png";
    ASSERT_EQ(Run(tape, out.string()), 0);
    TColourImage thumbnail;
    ASSERT_TRUE(Png(out, thumbnail));
    TColourImage plain;
    RenderPicture(picture, TDisplayState{}, {.plain = true}, {}, plain);
    EXPECT_EQ(thumbnail, plain) << "at the default size a screen is shown pixel for pixel";

    EXPECT_EQ(Run(tape, out.string(), "4"), 2) << "a size below 8 is a usage error";
    EXPECT_EQ(Run((dir / "missing.scr").string(), (dir / "m.png").string()), 1);
    EXPECT_FALSE(fs::exists(dir / "m.png"));
}

// A file manager's thumbnailer makes the output file, hands over its name and reads that very
// file back: the PNG must land in it, not in a new file renamed over the name.
TEST_F(ThumbnailCliTest, ThePngGoesIntoTheFileHandedOver) {
    const fs::path screen = dir / "screen.scr";
    std::string error;
    ASSERT_TRUE(WriteFileSafely(screen.string(), std::string(6912, '\x55'), error)) << error;
    const fs::path out = dir / "handed-over.png";
    ASSERT_TRUE(WriteFileSafely(out.string(), std::string(), error)) << error;
    const int held = ::open(out.c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    struct stat before {};
    ASSERT_EQ(::fstat(held, &before), 0);
    ASSERT_EQ(Run(screen.string(), out.string(), "64"), 0);
    struct stat after {
    }, named{};
    ASSERT_EQ(::fstat(held, &after), 0);
    ASSERT_EQ(::stat(out.c_str(), &named), 0);
    ::close(held);
    EXPECT_EQ(named.st_ino, before.st_ino);
    EXPECT_GT(after.st_size, 0);
    TColourImage image;
    ASSERT_TRUE(Png(out, image));
    EXPECT_EQ(image.Width(), 64);
}
