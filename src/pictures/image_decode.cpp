#include "pictures/image_decode.h"

#include "common/file_io.h"
#include "common/korvane.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace tessera {

std::optional<TImageKind> ImageKindFromExtension(const std::string& extension) {
    if (extension == "bmp")
        return TImageKind::Bmp;
    if (extension == "jpg" || extension == "jpeg")
        return TImageKind::Jpeg;
    if (extension == "gif")
        return TImageKind::Gif;
    if (extension == "png")
        return TImageKind::Png;
    return std::nullopt;
}

std::optional<TImageKind> ImageKindFromSignature(std::span<const uint8_t> bytes) {
    const auto starts = [bytes](std::initializer_list<uint8_t> signature) {
        return bytes.size() >= signature.size() &&
               std::equal(signature.begin(), signature.end(), bytes.begin());
    };
    if (starts({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}))
        return TImageKind::Png;
    if (starts({0xFF, 0xD8, 0xFF}))
        return TImageKind::Jpeg;
    if (starts({'G', 'I', 'F', '8', '7', 'a'}) || starts({'G', 'I', 'F', '8', '9', 'a'}))
        return TImageKind::Gif;
    if (starts({'B', 'M'}))
        return TImageKind::Bmp;
    return std::nullopt;
}

const char* ImageKindType(TImageKind kind) {
    switch (kind) {
    case TImageKind::Bmp:
        return "bmp";
    case TImageKind::Jpeg:
        return "jpg";
    case TImageKind::Gif:
        return "gif";
    case TImageKind::Png:
        return "png";
    }
    return "";
}

std::string CheckDecodedSize(int64_t width, int64_t height, size_t inputBytes,
                             int64_t pixelsPerByte, int64_t maxPixels) {
    if (width <= 0 || height <= 0)
        return "the picture has no pixels";
    if (pixelsPerByte > 0 && width * height > static_cast<int64_t>(inputBytes) * pixelsPerByte)
        return "the file is too short for a picture of " + std::to_string(width) + " x " +
               std::to_string(height) + " pixels";
    if (width * height > maxPixels)
        return "the picture is too large (" + std::to_string(width) + " x " +
               std::to_string(height) + " pixels)";
    return {};
}

bool DecodeImage(std::span<const uint8_t> bytes, TImageKind kind, TColourImage& image,
                 std::string& error) {
    switch (kind) {
    case TImageKind::Bmp:
        return DecodeBmp(bytes, image, error);
    case TImageKind::Jpeg:
        return DecodeJpeg(bytes, image, error);
    case TImageKind::Gif:
        return DecodeGif(bytes, image, error);
    case TImageKind::Png:
        return DecodePng(bytes, image, error);
    }
    return false;
}

bool LoadImageFile(const std::string& fileName, TColourImage& image, std::string& error) {
    image.Resize(0, 0);
    const std::optional<TImageKind> kind = ImageKindFromExtension(FileExtLower(fileName));
    if (!kind) {
        error = "Cannot read \"" + fileName + "\": not a BMP, JPEG, GIF or PNG file.";
        return false;
    }
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!ReadWholeFile(fileName, bytes, reason, MaxImageFileSize) ||
        !DecodeImage(bytes, ImageKindFromSignature(bytes).value_or(*kind), image, reason)) {
        image.Resize(0, 0);
        error = "Cannot read \"" + fileName + "\": " + reason + ".";
        return false;
    }
    return true;
}

uint32_t OverWhite(uint32_t colour, int alpha) {
    if (alpha >= 255)
        return colour | 0xFF000000u;
    const auto mix = [alpha](int v) { return (v * alpha + 255 * (255 - alpha) + 127) / 255; };
    return Rgb(mix(RedOf(colour)), mix(GreenOf(colour)), mix(BlueOf(colour)));
}

} // namespace tessera
