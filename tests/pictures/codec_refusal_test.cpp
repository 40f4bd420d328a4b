#include "pictures/bitmap_export.h"
#include "pictures/image_decode.h"

#include <gtest/gtest.h>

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
