// tessera-cli replay as a user runs it: the frame at a tape time as PNG in each border size, the
// animated GIF, and usage errors that write nothing.
#include "common/file_io.h"
#include "model/render.h"
#include "pictures/image_decode.h"
#include "spectrum/tape_block.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>

using namespace tessera;
namespace fs = std::filesystem;

namespace {

const std::string Cli = TESSERA_BINARY_DIR "/bin/tessera-cli";

std::vector<uint8_t> Screen() {
    std::vector<uint8_t> screen(ScreenImageSize);
    for (size_t i = 0; i < screen.size(); ++i)
        screen[i] = static_cast<uint8_t>(i < 6144 ? i * 29 + i / 512 : (i * 7) & 0x7F);
    return screen;
}

class ReplayCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tessera-replay-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ASSERT_TRUE(fs::exists(Cli)) << "build tessera-cli first: " << Cli;
        std::vector<uint8_t> tap;
        ASSERT_TRUE(WriteScreenTap(tap, "replay", Screen()));
        std::string error;
        tape = (dir / "screen.tap").string();
        ASSERT_TRUE(WriteFileSafely(tape, tap, error)) << error;
    }
    void TearDown() override { fs::remove_all(dir); }

    int Run(const std::string& arguments) {
        const std::string command = "'" + Cli + "' replay " + arguments + " 2>/dev/null";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::vector<uint8_t> Read(const fs::path& file) {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_TRUE(ReadWholeFile(file.string(), bytes, error)) << error;
        return bytes;
    }

    fs::path dir;
    std::string tape;
};

} // namespace

TEST_F(ReplayCliTest, FrameAtATapeTime) {
    const struct {
        const char* options;
        int width, height;
        bool loaded; // the tape (49.6 s) is over by then
    } cases[] = {{"--at 60 --border none", 256, 192, true},
                 {"--at 60 --border small", 320, 256, true},
                 {"--at 3 --machine 128", 352, 296, false}};
    TSpectrumPicture picture;
    ASSERT_TRUE(DecodeScreen6912(Screen(), picture));
    TColourImage screen;
    TRenderOptions plain;
    plain.plain = true;
    RenderPicture(picture, TDisplayState{}, plain, {}, screen);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        const fs::path out = dir / "frame.png";
        ASSERT_EQ(Run("'" + tape + "' -o '" + out.string() + "' " + c.options), 0);
        TColourImage image;
        std::string error;
        ASSERT_TRUE(DecodePng(Read(out), image, error)) << error;
        ASSERT_EQ(image.Width(), c.width);
        ASSERT_EQ(image.Height(), c.height);
        const int left = (c.width - 256) / 2, top = c.height == 296 ? 48 : (c.height - 192) / 2;
        int differing = 0;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x)
                differing += image.At(left + x, top + y) != screen.At(x, y);
        if (c.loaded)
            EXPECT_EQ(differing, 0);
        else
            EXPECT_GT(differing, 10000) << "three seconds in, the screen is still clear";
    }
}

TEST_F(ReplayCliTest, AnimatedGifOfTheLoad) {
    const fs::path out = dir / "load.gif";
    ASSERT_EQ(Run("'" + tape + "' -o '" + out.string() + "' --speed 16 --fps 10 --border small"),
              0);
    const std::vector<uint8_t> gif = Read(out);
    ASSERT_GT(gif.size(), 13u);
    EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF89a");
    EXPECT_EQ(gif[6] | (gif[7] << 8), 320);
    EXPECT_EQ(gif[8] | (gif[9] << 8), 256);
}

TEST_F(ReplayCliTest, UsageErrorsWriteNothing) {
    const fs::path gif = dir / "x.gif", png = dir / "x.png";
    const std::string in = "'" + tape + "' ";
    const struct {
        std::string arguments;
        int status;
    } cases[] = {
        {in, 2},
        {in + "-o '" + png.string() + "'", 2},        // an animation is a GIF
        {in + "--at 2 -o '" + gif.string() + "'", 2}, // a frame is a PNG
        {in + "--at -1 -o '" + png.string() + "'", 2},
        {in + "--fps 0 -o '" + gif.string() + "'", 2},
        {in + "--fps 2.5 -o '" + gif.string() + "'", 2},
        {in + "--speed 0 -o '" + gif.string() + "'", 2},
        {in + "--border wide -o '" + gif.string() + "'", 2},
        {in + "--machine 64 -o '" + gif.string() + "'", 2},
        {in + "--colour -o '" + gif.string() + "'", 2},
        {"'" + (dir / "none.tap").string() + "' -o '" + gif.string() + "'", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(Run(c.arguments), c.status);
        EXPECT_FALSE(fs::exists(gif));
        EXPECT_FALSE(fs::exists(png));
    }
}
