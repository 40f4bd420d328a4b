// PNG colour types and GIF transparency and interlacing, with files written here through the
// libraries directly so each form is exactly the one under test.
#include "../spectrum/recording_progress.h"
#include "pictures/image_decode.h"

#include <algorithm>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>

#include <vector>

using namespace tessera;

namespace {

struct TPngForm {
    int colourType;
    int bitDepth;
    std::vector<std::vector<uint8_t>> rows;
    std::vector<png_color> palette = {};
    std::vector<uint8_t> transparency = {};
    bool interlaced = false;
};

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

std::vector<uint8_t> WritePng(const TPngForm& f, int width) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, AppendBytes, nullptr);
    png_set_IHDR(png, info, width, static_cast<png_uint_32>(f.rows.size()), f.bitDepth,
                 f.colourType, f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!f.palette.empty())
        png_set_PLTE(png, info, f.palette.data(), static_cast<int>(f.palette.size()));
    if (!f.transparency.empty())
        png_set_tRNS(png, info, f.transparency.data(), static_cast<int>(f.transparency.size()),
                     nullptr);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (const auto& row : f.rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

int AppendGif(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

// A 2-colour GIF, screen 4 x 8, frame rows given in the order they are stored.
std::vector<uint8_t> WriteGif(int transparent, bool interlaced,
                              const std::vector<std::vector<uint8_t>>& storedRows, int left = 0,
                              int screenWidth = 4) {
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendGif, &error);
    GifColorType colours[2] = {{255, 0, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, screenWidth, 8, 1, 0, map);
    if (transparent >= 0) {
        const GifByteType control[4] = {1, 0, 0, static_cast<GifByteType>(transparent)};
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
    }
    const int width = static_cast<int>(storedRows[0].size());
    EGifPutImageDesc(gif, left, 0, width, static_cast<int>(storedRows.size()), interlaced, nullptr);
    for (const auto& row : storedRows)
        EGifPutLine(gif, const_cast<GifPixelType*>(row.data()), width);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}

constexpr uint32_t White = Rgb(255, 255, 255);

} // namespace

TEST(CodecPng, EveryColourTypeBecomesRgbOverWhite) {
    struct TCase {
        const char* name;
        TPngForm form;
        std::vector<uint32_t> expected; // two pixels
    };
    const TCase cases[] = {
        {"grey 1 bit", {PNG_COLOR_TYPE_GRAY, 1, {{0x40}}}, {Rgb(0, 0, 0), White}},
        {"grey 16 bits",
         {PNG_COLOR_TYPE_GRAY, 16, {{0x80, 0x00, 0x10, 0xFF}}},
         {Rgb(128, 128, 128), Rgb(16, 16, 16)}},
        {"grey with alpha",
         {PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{0, 255, 0, 0}}},
         {Rgb(0, 0, 0), White}},
        {"palette 2 bits with a transparent entry",
         {PNG_COLOR_TYPE_PALETTE, 2, {{0x10}}, {{10, 20, 30}, {40, 50, 60}}, {0, 255}},
         {White, Rgb(40, 50, 60)}},
        {"RGB 16 bits",
         {PNG_COLOR_TYPE_RGB, 16, {{1, 0, 2, 0, 3, 0, 0xFF, 0, 0, 0, 0, 0}}},
         {Rgb(1, 2, 3), Rgb(255, 0, 0)}},
        {"RGBA half transparent",
         {PNG_COLOR_TYPE_RGB_ALPHA, 8, {{0, 0, 0, 128, 10, 20, 30, 255}}},
         {Rgb(127, 127, 127), Rgb(10, 20, 30)}},
    };
    for (const TCase& c : cases) {
        TColourImage image;
        std::string error;
        ASSERT_TRUE(DecodePng(WritePng(c.form, 2), image, error)) << c.name << ": " << error;
        ASSERT_EQ(image.Width(), 2) << c.name;
        EXPECT_EQ(image.At(0, 0), c.expected[0]) << c.name;
        EXPECT_EQ(image.At(1, 0), c.expected[1]) << c.name;
    }
}

TEST(CodecPng, InterlacedRowsComeBackInOrder) {
    TPngForm form{PNG_COLOR_TYPE_GRAY, 8, {}};
    for (int y = 0; y < 9; ++y)
        form.rows.push_back(std::vector<uint8_t>(5, static_cast<uint8_t>(y * 20 + 1)));
    form.interlaced = true;
    TColourImage image;
    std::string error;
    ASSERT_TRUE(DecodePng(WritePng(form, 5), image, error)) << error;
    for (int y = 0; y < 9; ++y)
        EXPECT_EQ(image.At(4, y), Rgb(y * 20 + 1, y * 20 + 1, y * 20 + 1)) << y;
}

TEST(CodecGif, TransparentPixelsAndTheUncoveredScreenAreWhite) {
    TColourImage image;
    std::string error;
    // A 2-wide frame at x = 1 on a 4-wide screen; index 1 is transparent.
    std::vector<std::vector<uint8_t>> rows(8, std::vector<uint8_t>{0, 1});
    ASSERT_TRUE(DecodeGif(WriteGif(1, false, rows, 1), image, error)) << error;
    ASSERT_EQ(image.Width(), 4);
    ASSERT_EQ(image.Height(), 8);
    EXPECT_EQ(image.At(0, 0), White);
    EXPECT_EQ(image.At(1, 0), Rgb(255, 0, 0));
    EXPECT_EQ(image.At(2, 3), White) << "transparent";
    EXPECT_EQ(image.At(3, 7), White);
    ASSERT_TRUE(DecodeGif(WriteGif(-1, false, rows, 1), image, error)) << error;
    EXPECT_EQ(image.At(2, 3), Rgb(0, 0, 255)) << "no transparency";
}

TEST(CodecGif, InterlacedFrameIsDeinterlaced) {
    // Rows 0..7 hold their own row number's parity pattern; stored in pass order 0,4,2,6,1,3,5,7.
    const int order[] = {0, 4, 2, 6, 1, 3, 5, 7};
    std::vector<std::vector<uint8_t>> stored;
    for (int y : order)
        stored.push_back({static_cast<uint8_t>(y & 1), static_cast<uint8_t>((y >> 1) & 1),
                          static_cast<uint8_t>((y >> 2) & 1), 0});
    TColourImage image;
    std::string error;
    ASSERT_TRUE(DecodeGif(WriteGif(-1, true, stored), image, error)) << error;
    for (int y = 0; y < 8; ++y)
        for (int bit = 0; bit < 3; ++bit)
            EXPECT_EQ(image.At(bit, y), ((y >> bit) & 1) ? Rgb(0, 0, 255) : Rgb(255, 0, 0))
                << y << "," << bit;
}

// The decoders that read row by row report each row and stop at the first report after a
// cancel, leaving no picture.
TEST(CodecProgress, RowDecodersReportRowsAndStopWhenCancelled) {
    TColourImage source(64, 300);
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x)
            source.Set(x, y, Rgb(x * 4, y % 256, 128));
    for (const TImageKind kind : {TImageKind::Png, TImageKind::Jpeg}) {
        SCOPED_TRACE(ImageKindType(kind));
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(ImageCodec(kind).encode(source, 90, bytes, error)) << error;
        test::TRecordingProgress progress;
        TColourImage image;
        ASSERT_TRUE(DecodeImage(bytes, kind, image, error, &progress)) << error;
        EXPECT_EQ(image.Height(), 300);
        EXPECT_EQ(progress.maximum, 300);
        EXPECT_EQ(progress.positions.size(), 300u);
        EXPECT_TRUE(std::is_sorted(progress.positions.begin(), progress.positions.end()));
        EXPECT_EQ(progress.positions.back(), 300);

        test::TRecordingProgress cancelling;
        cancelling.cancelAfter = 10;
        EXPECT_FALSE(DecodeImage(bytes, kind, image, error, &cancelling));
        EXPECT_EQ(cancelling.positions.size(), 10u);
        EXPECT_EQ(image.Height(), 0);
    }
}
