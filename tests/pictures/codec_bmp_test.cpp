#include "common/byte_reader.h"
#include "pictures/image_decode.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tessera;

namespace {

struct TBmpForm {
    const char* name;
    int width;
    int height; // negative: top-down
    int bits;
    uint32_t compression;
    std::vector<uint8_t> pixelData;
    std::vector<uint32_t> expected; // top row first
    std::vector<uint32_t> masks = {};
    uint32_t headerSize = 40;
};

// Palette entry i is a colour that tells i.
uint32_t Entry(int i) {
    return Rgb(i * 10, 255 - i * 10, i * 3);
}

std::vector<uint8_t> BuildBmp(const TBmpForm& f, size_t paletteEntries) {
    std::vector<uint8_t> out;
    const bool core = f.headerSize == 12;
    const size_t entrySize = core ? 3 : 4;
    const uint32_t offset =
        static_cast<uint32_t>(14 + f.headerSize + f.masks.size() * 4 + paletteEntries * entrySize);
    PutU16(out, 0x4D42);
    PutU32(out, static_cast<uint32_t>(offset + f.pixelData.size()));
    PutU32(out, 0);
    PutU32(out, offset);
    PutU32(out, f.headerSize);
    if (core) {
        PutU16(out, f.width);
        PutU16(out, f.height);
        PutU16(out, 1);
        PutU16(out, f.bits);
    } else {
        PutU32(out, static_cast<uint32_t>(f.width));
        PutU32(out, static_cast<uint32_t>(f.height));
        PutU16(out, 1);
        PutU16(out, f.bits);
        PutU32(out, f.compression);
        PutU32(out, static_cast<uint32_t>(f.pixelData.size()));
        PutU32(out, 0);
        PutU32(out, 0);
        PutU32(out, static_cast<uint32_t>(paletteEntries));
        PutU32(out, 0);
    }
    for (uint32_t m : f.masks)
        PutU32(out, m);
    for (size_t i = 0; i < paletteEntries; ++i) {
        const uint32_t c = Entry(static_cast<int>(i));
        PutU8(out, BlueOf(c));
        PutU8(out, GreenOf(c));
        PutU8(out, RedOf(c));
        if (!core)
            PutU8(out, 0);
    }
    PutBytes(out, f.pixelData);
    return out;
}

std::vector<uint8_t> BuildBmp(const TBmpForm& f) {
    return BuildBmp(f, f.bits <= 8 ? size_t(1) << f.bits : 0);
}

std::vector<uint32_t> PixelsOf(const TColourImage& image) {
    return {image.Data(), image.Data() + size_t(image.Width()) * image.Height()};
}

const std::vector<TBmpForm>& Forms() {
    static const std::vector<TBmpForm> forms = {
        {"1 bit, bottom-up",
         3,
         2,
         1,
         0,
         {0x60, 0, 0, 0, 0xA0, 0, 0, 0},
         {Entry(1), Entry(0), Entry(1), Entry(0), Entry(1), Entry(1)}},
        {"4 bits",
         3,
         2,
         4,
         0,
         {0x45, 0x60, 0, 0, 0x12, 0x30, 0, 0},
         {Entry(1), Entry(2), Entry(3), Entry(4), Entry(5), Entry(6)}},
        {"8 bits",
         3,
         2,
         8,
         0,
         {10, 11, 12, 0, 7, 8, 9, 0},
         {Entry(7), Entry(8), Entry(9), Entry(10), Entry(11), Entry(12)}},
        {"8 bits, top-down",
         3,
         -2,
         8,
         0,
         {7, 8, 9, 0, 10, 11, 12, 0},
         {Entry(7), Entry(8), Entry(9), Entry(10), Entry(11), Entry(12)}},
        {"24 bits",
         2,
         2,
         24,
         0,
         {3, 2, 1, 6, 5, 4, 0, 0, 9, 8, 7, 12, 11, 10, 0, 0},
         {Rgb(7, 8, 9), Rgb(10, 11, 12), Rgb(1, 2, 3), Rgb(4, 5, 6)}},
        {"32 bits, alpha ignored",
         2,
         1,
         32,
         0,
         {3, 2, 1, 0, 6, 5, 4, 0x80},
         {Rgb(1, 2, 3), Rgb(4, 5, 6)}},
        {"16 bits 5-6-5 bit fields",
         2,
         1,
         16,
         3,
         {0x00, 0xF8, 0x1F, 0x00},
         {Rgb(255, 0, 0), Rgb(0, 0, 255)},
         {0xF800, 0x07E0, 0x001F}},
        {"16 bits 5-5-5 default", 1, 1, 16, 0, {0xE0, 0x03, 0, 0}, {Rgb(0, 255, 0)}},
        {"RLE8 with runs and a literal group",
         4,
         2,
         8,
         1,
         {4, 1, 0, 0, 0, 3, 2, 3, 4, 0, 1, 5, 0, 1},
         {Entry(2), Entry(3), Entry(4), Entry(5), Entry(1), Entry(1), Entry(1), Entry(1)}},
        {"RLE8 delta skips to black",
         3,
         2,
         8,
         1,
         {1, 9, 0, 2, 1, 1, 1, 9, 0, 1},
         {Rgb(0, 0, 0), Rgb(0, 0, 0), Entry(9), Entry(9), Rgb(0, 0, 0), Rgb(0, 0, 0)}},
        {"RLE4 with a run and a literal group",
         4,
         2,
         4,
         2,
         {4, 0x12, 0, 0, 0, 3, 0x34, 0x50, 1, 0x60, 0, 1},
         {Entry(3), Entry(4), Entry(5), Entry(6), Entry(1), Entry(2), Entry(1), Entry(2)}},
        {"core header, 24 bits", 1, 1, 24, 0, {30, 20, 10, 0}, {Rgb(10, 20, 30)}, {}, 12},
    };
    return forms;
}

} // namespace

TEST(CodecBmp, DecodesTheCommonForms) {
    for (const TBmpForm& f : Forms()) {
        TColourImage image;
        std::string error;
        ASSERT_TRUE(DecodeBmp(BuildBmp(f), image, error)) << f.name << ": " << error;
        EXPECT_EQ(image.Width(), f.width) << f.name;
        EXPECT_EQ(image.Height(), std::abs(f.height)) << f.name;
        EXPECT_EQ(PixelsOf(image), f.expected) << f.name;
    }
}

TEST(CodecBmp, ShortPaletteReadsBlackForMissingEntries) {
    TBmpForm f{"8 bits, two entries", 2, 1, 8, 0, {1, 200, 0, 0}, {}};
    TColourImage image;
    std::string error;
    ASSERT_TRUE(DecodeBmp(BuildBmp(f, 2), image, error)) << error;
    EXPECT_EQ(PixelsOf(image), (std::vector<uint32_t>{Entry(1), Rgb(0, 0, 0)}));
}

// Headers claiming far more pixels than their data could describe: a run-length bitmap that
// ends at once (found by fuzzing: 64 bytes asked for 540 MB) and a one-bit bitmap without rows.
TEST(CodecBmp, SizesTheDataCannotFillAreRefusedBeforeAllocating) {
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"RLE8", BuildBmp({"RLE8", 12000, 11000, 8, 1, {0, 1}, {}})},
        {"RLE4", BuildBmp({"RLE4", 12000, 11000, 4, 2, {0, 1}, {}})},
        {"1 bit", BuildBmp({"1 bit", 12000, 11000, 1, 0, std::vector<uint8_t>(64, 0), {}})}};
    for (const auto& [name, bytes] : cases) {
        TColourImage image;
        std::string error;
        EXPECT_FALSE(DecodeBmp(bytes, image, error)) << name;
        EXPECT_NE(error.find("too short for a picture of 12000 x 11000"), std::string::npos)
            << name << ": " << error;
    }
    // A run-length picture of every line's runs still decodes: 2 lines of 510 pixels.
    std::vector<uint8_t> runs;
    for (int line = 0; line < 2; ++line)
        runs.insert(runs.end(), {255, 1, 255, 2, 0, 0});
    runs.insert(runs.end(), {0, 1});
    TColourImage image;
    std::string error;
    ASSERT_TRUE(DecodeBmp(BuildBmp({"runs", 510, 2, 8, 1, runs, {}}), image, error)) << error;
    EXPECT_EQ(image.At(300, 1), Entry(2));
}

TEST(CodecBmp, RefusesBrokenFiles) {
    const TBmpForm& eightBits = Forms()[2];
    const TBmpForm& rle8 = Forms()[8];
    std::vector<uint8_t> truncatedPixels = BuildBmp(eightBits);
    truncatedPixels.resize(truncatedPixels.size() - 3);
    std::vector<uint8_t> truncatedRle = BuildBmp(rle8);
    truncatedRle.resize(truncatedRle.size() - 8); // inside the literal group
    std::vector<uint8_t> badMagic = BuildBmp(eightBits);
    badMagic[0] = 'X';
    std::vector<uint8_t> huge = BuildBmp({"huge", 100000, 100000, 24, 0, {0, 0, 0, 0}, {}});
    std::vector<uint8_t> negativeWidth = BuildBmp({"negative", -4, 1, 24, 0, {}, {}});
    std::vector<uint8_t> oddDepth = BuildBmp({"7 bits", 1, 1, 7, 0, {0, 0, 0, 0}, {}});
    std::vector<uint8_t> rleDepth = BuildBmp({"RLE8 at 24", 1, 1, 24, 1, {0, 1}, {}});
    std::vector<uint8_t> headerOnly = BuildBmp(eightBits);
    headerOnly.resize(30);
    std::vector<uint8_t> offsetPastEnd = BuildBmp(eightBits);
    offsetPastEnd[10] = 0xFF;
    offsetPastEnd[11] = 0xFF;
    const std::pair<const char*, std::vector<uint8_t>*> cases[] = {
        {"truncated pixels", &truncatedPixels},
        {"truncated RLE", &truncatedRle},
        {"bad magic", &badMagic},
        {"huge", &huge},
        {"negative width", &negativeWidth},
        {"odd depth", &oddDepth},
        {"RLE8 at 24 bits", &rleDepth},
        {"header only", &headerOnly},
        {"offset past the end", &offsetPastEnd}};
    for (const auto& [name, bytes] : cases) {
        TColourImage image(2, 2);
        std::string error;
        EXPECT_FALSE(DecodeBmp(*bytes, image, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_TRUE(image.Empty()) << name;
    }
}

// A run-length picture wider than the editor can use is scaled down as its rows arrive.
TEST(CodecBmp, WideRunLengthPictureIsScaledRowByRow) {
    // Bottom-up: two rows of index 1, then two rows of index 2 at the top.
    std::vector<uint8_t> runs;
    for (int index : {1, 1, 2, 2}) {
        for (int left = 9000; left > 0; left -= 255)
            runs.insert(runs.end(), {uint8_t(std::min(left, 255)), uint8_t(index)});
        runs.insert(runs.end(), {0, 0});
    }
    runs.insert(runs.end(), {0, 1});
    TColourImage image;
    std::string error;
    ASSERT_TRUE(DecodeBmp(BuildBmp({"wide runs", 9000, 4, 8, 1, runs, {}}), image, error)) << error;
    EXPECT_EQ(image.Width(), 8192);
    EXPECT_EQ(image.Height(), 3);
    EXPECT_EQ(image.At(0, 0), Entry(2));
    EXPECT_EQ(image.At(8191, 2), Entry(1));
}
