#include "pictures/bitmap_export.h"
#include "pictures/image_decode.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace tessera;

namespace {

std::vector<uint8_t> Encoded(TImageKind kind) {
    TColourImage image(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            image.Set(x, y, Rgb(x * 4, y * 5, (x ^ y) * 3));
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(ExportBitmap(image, kind, 100, 90, bytes, error)) << error;
    return bytes;
}

} // namespace

TEST(CodecRefusal, TruncatedAndCorruptFilesOfEveryKind) {
    for (TImageKind kind : {TImageKind::Bmp, TImageKind::Jpeg, TImageKind::Gif, TImageKind::Png}) {
        const std::vector<uint8_t> whole = Encoded(kind);
        std::vector<uint8_t> half(whole.begin(), whole.begin() + whole.size() / 2);
        std::vector<uint8_t> headless(whole.begin() + 4, whole.end());
        std::vector<uint8_t> garbage(200, 0x5A);
        garbage.insert(garbage.begin(), whole.begin(), whole.begin() + 3);
        const std::pair<const char*, std::vector<uint8_t>*> cases[] = {
            {"half", &half}, {"headless", &headless}, {"garbage", &garbage}};
        for (const auto& [name, bytes] : cases) {
            TColourImage image(4, 4);
            std::string error;
            EXPECT_FALSE(DecodeImage(*bytes, kind, image, error))
                << ImageKindType(kind) << " " << name;
            EXPECT_FALSE(error.empty()) << ImageKindType(kind) << " " << name;
            EXPECT_TRUE(image.Empty()) << ImageKindType(kind) << " " << name;
        }
        std::vector<uint8_t> empty;
        std::string error;
        TColourImage image;
        EXPECT_FALSE(DecodeImage(empty, kind, image, error)) << ImageKindType(kind);
    }
}

TEST(CodecRefusal, LoadNamesTheFileAndTheReason) {
    TColourImage image;
    std::string error;
    EXPECT_FALSE(LoadImageFile("/nonexistent/picture.png", image, error));
    EXPECT_NE(error.find("/nonexistent/picture.png"), std::string::npos) << error;
    EXPECT_FALSE(LoadImageFile("/tmp/picture.tga", image, error));
    EXPECT_NE(error.find("not a BMP, JPEG, GIF or PNG file"), std::string::npos) << error;
}

TEST(CodecRefusal, ExtensionsPickTheDecoder) {
    EXPECT_EQ(ImageKindFromExtension("jpeg"), TImageKind::Jpeg);
    EXPECT_EQ(ImageKindFromExtension("jpg"), TImageKind::Jpeg);
    EXPECT_EQ(ImageKindFromExtension("png"), TImageKind::Png);
    EXPECT_FALSE(ImageKindFromExtension("scr").has_value());
    EXPECT_STREQ(ImageKindType(TImageKind::Jpeg), "jpg");
}

namespace {

void PutBigEndian32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// A PNG signature and header chunk claiming a large picture, then 20 bytes of its data.
std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    PutBigEndian32(out, 13);
    std::vector<uint8_t> chunk = {'I', 'H', 'D', 'R'};
    PutBigEndian32(chunk, width);
    PutBigEndian32(chunk, height);
    chunk.insert(chunk.end(), {8, 2, 0, 0, 0});
    out.insert(out.end(), chunk.begin(), chunk.end());
    PutBigEndian32(out, static_cast<uint32_t>(crc32(0, chunk.data(), chunk.size())));
    PutBigEndian32(out, 20);
    out.insert(out.end(), {'I', 'D', 'A', 'T'});
    out.resize(out.size() + 24, 0);
    return out;
}

} // namespace

TEST(CodecRefusal, SizesTheDataCannotFillAreRefusedBeforeAllocating) {
    std::vector<std::pair<TImageKind, std::vector<uint8_t>>> cases;
    cases.push_back({TImageKind::Png, PngHeaderOnly(16000, 16000)});
    // A GIF screen of 16000 x 16000 with a 2-colour table and a 1 x 1 frame.
    cases.push_back(
        {TImageKind::Gif,
         {'G', 'I', 'F', '8', '9', 'a', 0x80, 0x3E, 0x80, 0x3E, 0x80, 0, 0, 0,    0,    0, 255, 255,
          255, ',', 0,   0,   0,   0,   1,    0,    1,    0,    0,    2, 2, 0x4C, 0x01, 0, ';'}});
    // A real JPEG with its frame header claiming 16000 x 16000.
    std::vector<uint8_t> jpeg = Encoded(TImageKind::Jpeg);
    for (size_t i = 0; i + 8 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            jpeg[i + 5] = jpeg[i + 7] = 0x3E;
            jpeg[i + 6] = jpeg[i + 8] = 0x80;
            break;
        }
    cases.push_back({TImageKind::Jpeg, jpeg});
    for (const auto& [kind, bytes] : cases) {
        TColourImage image;
        std::string error;
        EXPECT_FALSE(DecodeImage(bytes, kind, image, error)) << ImageKindType(kind);
        EXPECT_NE(error.find("too short for a picture of 16000 x 16000"), std::string::npos)
            << ImageKindType(kind) << ": " << error;
    }
}
