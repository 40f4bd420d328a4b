// Pictures as they come from cameras and other programs: larger than the editor can use,
// corrupt, named with the wrong extension, or stored on their side.
#include "pictures/bitmap_export.h"
#include "pictures/image_decode.h"
#include "pictures/image_decode_fit.h"
#include "scratch_folder.h"

#include <cstdio> // before jpeglib.h, which needs FILE
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <unistd.h>

using namespace tessera;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t Red = Rgb(255, 0, 0);
constexpr uint32_t Green = Rgb(0, 255, 0);
constexpr uint32_t Blue = Rgb(0, 0, 255);
constexpr uint32_t White = Rgb(255, 255, 255);

// Quadrants red, blue (top) and green, white (bottom), each a whole number of JPEG blocks.
TColourImage Quadrants(int width, int height) {
    TColourImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.Set(x, y,
                      y < height / 2 ? (x < width / 2 ? Red : Blue)
                                     : (x < width / 2 ? Green : White));
    return image;
}

std::vector<uint8_t> Encode(const TColourImage& image, TImageKind kind) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(ExportBitmap(image, kind, 100, 95, bytes, error)) << error;
    return bytes;
}

// The nearest of the four quadrant colours.
uint32_t Nearest(uint32_t colour) {
    uint32_t best = Red;
    int bestDistance = 1 << 30;
    for (uint32_t c : {Red, Green, Blue, White}) {
        const int d = std::abs(RedOf(c) - RedOf(colour)) + std::abs(GreenOf(c) - GreenOf(colour)) +
                      std::abs(BlueOf(c) - BlueOf(colour));
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

class TScratch {
public:
    TScratch() : path_(tessera::test::MakeScratchFolder("tessera-limits")) {}
    ~TScratch() { fs::remove_all(path_); }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const std::string file = (path_ / name).string();
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return file;
    }

private:
    fs::path path_;
};

} // namespace

TEST(CodecLimits, PicturesLargerThanTheEditorUsesAreScaledWhileDecoding) {
    struct TCase {
        int width;
        int height;
        TImageKind kind;
    };
    const TCase cases[] = {
        {9000, 32, TImageKind::Bmp}, {9000, 32, TImageKind::Jpeg}, {9000, 32, TImageKind::Gif},
        {9000, 32, TImageKind::Png}, {32, 9000, TImageKind::Png},  {4400, 4400, TImageKind::Png},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(ImageKindType(c.kind)) + " " + std::to_string(c.width) + " x " +
                     std::to_string(c.height));
        TColourImage image;
        std::string error;
        ASSERT_TRUE(DecodeImage(Encode(Quadrants(c.width, c.height), c.kind), c.kind, image, error))
            << error;
        EXPECT_LE(image.Width(), MaxDecodedSide);
        EXPECT_LE(image.Height(), MaxDecodedSide);
        EXPECT_LE(int64_t(image.Width()) * image.Height(), MaxDecodedPixels);
        EXPECT_LT(image.Width() * int64_t(image.Height()), int64_t(c.width) * c.height);
        // The aspect is kept (JPEG scales by eighths, a side rounds to whole pixels).
        EXPECT_NEAR(double(image.Width()) / image.Height(), double(c.width) / c.height,
                    0.1 * c.width / c.height);
        const int w = image.Width(), h = image.Height();
        EXPECT_EQ(Nearest(image.At(w / 4, h / 4)), Red);
        EXPECT_EQ(Nearest(image.At(3 * w / 4, h / 4)), Blue);
        EXPECT_EQ(Nearest(image.At(w / 4, 3 * h / 4)), Green);
        EXPECT_EQ(Nearest(image.At(3 * w / 4, 3 * h / 4)), White);
    }
}

TEST(CodecLimits, JpegStopsAtTheFirstCorruptData) {
    std::vector<uint8_t> bytes = Encode(Quadrants(256, 256), TImageKind::Jpeg);
    // A restart marker where the file has no restart interval, amid the scan.
    bytes[bytes.size() * 2 / 3] = 0xFF;
    bytes[bytes.size() * 2 / 3 + 1] = 0xD3;
    TColourImage image;
    std::string error;
    EXPECT_FALSE(DecodeJpeg(bytes, image, error));
    EXPECT_NE(error.find("corrupt"), std::string::npos) << error;
    EXPECT_TRUE(image.Empty());
}

TEST(CodecLimits, TheSignatureChoosesTheDecoder) {
    TScratch scratch;
    const TColourImage quadrants = Quadrants(32, 16);
    const std::pair<TImageKind, const char*> misnamed[] = {{TImageKind::Png, "png.jpg"},
                                                           {TImageKind::Jpeg, "jpeg.gif"},
                                                           {TImageKind::Gif, "gif.bmp"},
                                                           {TImageKind::Bmp, "bmp.png"}};
    for (const auto& [kind, name] : misnamed) {
        TColourImage image;
        std::string error;
        EXPECT_TRUE(LoadImageFile(scratch.Write(name, Encode(quadrants, kind)), image, error))
            << name << ": " << error;
        EXPECT_EQ(image.Width(), 32) << name;
    }
    // Without a known signature the extension still decides, and says what is wrong.
    TColourImage image;
    std::string error;
    EXPECT_FALSE(
        LoadImageFile(scratch.Write("junk.png", std::vector<uint8_t>(100, 7)), image, error));
    EXPECT_NE(error.find("not a PNG file"), std::string::npos) << error;
}

namespace {

// A 16 x 16 JPEG, grey or colour (4:4:4), progressive or in one scan, whose frame header then
// claims width x height, padded with a comment so that its size could hold that many pixels.
// The decoder decides from the header, before any scan data is found missing.
std::vector<uint8_t> JpegClaiming(int components, bool progressive, int width, int height) {
    constexpr int Side = 16;
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &data, &size);
    info.image_width = info.image_height = Side;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(Side) * components);
    for (int y = 0; y < Side; ++y) {
        for (size_t x = 0; x < row.size(); ++x)
            row[x] = JSAMPLE(x * 8 + y);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(data, data + size);
    std::free(data);
    for (size_t i = 2; i + 9 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
            bytes[i + 5] = uint8_t(height >> 8);
            bytes[i + 6] = uint8_t(height);
            bytes[i + 7] = uint8_t(width >> 8);
            bytes[i + 8] = uint8_t(width);
            break;
        }
    const size_t padding = size_t(int64_t(width) * height / JpegPixelsPerByte);
    std::vector<uint8_t> comment = {0xFF, 0xFE, uint8_t((padding + 2) >> 8), uint8_t(padding + 2)};
    comment.resize(comment.size() + padding, ' ');
    bytes.insert(bytes.begin() + 2, comment.begin(), comment.end());
    return bytes;
}

} // namespace

// Pictures in several scans keep every coefficient at full size while decoding, so the large
// ones are refused from their header; pictures in one scan are decoded at a reduced scale, and
// small progressive ones decode as ever.
TEST(CodecLimits, JpegInSeveralScansIsRefusedWhenItsBufferWouldBeLarge) {
    struct TCase {
        const char* name;
        int components;
        bool progressive;
        int side;
        bool refused;
    };
    const TCase cases[] = {
        {"grey progressive, 512 MiB of coefficients", 1, true, 16384, true},
        {"colour 4:4:4 progressive, 384 MiB", 3, true, 8192, true},
        {"grey progressive, 128 MiB", 1, true, 8192, true},
        {"grey progressive, 32 MiB", 1, true, 4096, false},
        {"grey in one scan, decoded scaled down", 1, false, 16384, false},
        {"colour 4:4:4 in one scan", 3, false, 8192, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TColourImage image;
        std::string error;
        EXPECT_FALSE(
            DecodeJpeg(JpegClaiming(c.components, c.progressive, c.side, c.side), image, error));
        EXPECT_EQ(error.find("several scans") != std::string::npos, c.refused) << error;
        EXPECT_TRUE(image.Empty());
    }
    for (int components : {1, 3}) {
        TColourImage image;
        std::string error;
        ASSERT_TRUE(DecodeJpeg(JpegClaiming(components, true, 16, 16), image, error)) << error;
        EXPECT_EQ(image.Width(), 16);
        EXPECT_NEAR(RedOf(image.At(3, 5)), 5 + 3 * 8 * components, 8) << components;
    }
}

TEST(CodecLimits, FilesLargerThanAnyPictureAreNotRead) {
    TScratch scratch;
    const std::string name = scratch.Write("huge.png", {});
    fs::resize_file(name, MaxImageFileSize + 1); // sparse: nothing is written
    TColourImage image;
    std::string error;
    EXPECT_FALSE(LoadImageFile(name, image, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

namespace {

// An APP1 segment with a little- or big-endian EXIF directory holding only the orientation.
std::vector<uint8_t> ExifSegment(int orientation, bool bigEndian) {
    const auto u16 = [bigEndian](std::vector<uint8_t>& out, int v) {
        bigEndian ? out.insert(out.end(), {uint8_t(v >> 8), uint8_t(v)})
                  : out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)});
    };
    const auto u32 = [&u16, bigEndian](std::vector<uint8_t>& out, int v) {
        u16(out, bigEndian ? 0 : v);
        u16(out, bigEndian ? v : 0);
    };
    std::vector<uint8_t> tiff = {uint8_t(bigEndian ? 'M' : 'I'), uint8_t(bigEndian ? 'M' : 'I')};
    u16(tiff, 42);
    u32(tiff, 8);
    u16(tiff, 1);
    u16(tiff, 0x0112);
    u16(tiff, 3);
    u32(tiff, 1);
    u16(tiff, orientation);
    u16(tiff, 0);
    u32(tiff, 0);
    std::vector<uint8_t> segment = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    segment.insert(segment.end(), tiff.begin(), tiff.end());
    segment[2] = uint8_t((segment.size() - 2) >> 8);
    segment[3] = uint8_t(segment.size() - 2);
    return segment;
}

} // namespace

TEST(CodecLimits, ExifOrientationStandsThePictureUp) {
    // The colours at the top-left and top-right quadrants once turned as viewers turn them.
    struct TCase {
        int orientation;
        uint32_t topLeft;
        uint32_t topRight;
    };
    const TCase cases[] = {{1, Red, Blue},  {2, Blue, Red},  {3, White, Green}, {4, Green, White},
                           {5, Red, Green}, {6, Green, Red}, {7, White, Blue},  {8, Blue, White},
                           {0, Red, Blue},  {9, Red, Blue}};
    const std::vector<uint8_t> plain = Encode(Quadrants(64, 32), TImageKind::Jpeg);
    for (const TCase& c : cases)
        for (bool bigEndian : {false, true}) {
            SCOPED_TRACE("orientation " + std::to_string(c.orientation) +
                         (bigEndian ? " big-endian" : " little-endian"));
            std::vector<uint8_t> bytes(plain.begin(), plain.begin() + 2);
            const std::vector<uint8_t> exif = ExifSegment(c.orientation, bigEndian);
            bytes.insert(bytes.end(), exif.begin(), exif.end());
            bytes.insert(bytes.end(), plain.begin() + 2, plain.end());
            TColourImage image;
            std::string error;
            ASSERT_TRUE(DecodeJpeg(bytes, image, error)) << error;
            const bool upright = c.orientation >= 5 && c.orientation <= 8;
            EXPECT_EQ(image.Width(), upright ? 32 : 64);
            EXPECT_EQ(image.Height(), upright ? 64 : 32);
            const int w = image.Width(), h = image.Height();
            EXPECT_EQ(Nearest(image.At(w / 4, h / 4)), c.topLeft);
            EXPECT_EQ(Nearest(image.At(3 * w / 4, h / 4)), c.topRight);
        }
}
