/*
 * Maps file extensions and leading signature bytes to a picture kind through the codec table from
 * ImageCodecs, and hands decoding to that kind's decode function. LoadImageFile ties these
 * together: it refuses unknown extensions, reads the whole file up to MaxImageFileSize, then
 * decodes by signature first and by extension second, and empties the image on any failure.
 * CheckDecodedSize is the size gate that decoders call before they allocate, and OverWhite
 * flattens alpha onto white.
 */
#include "pictures/image_decode.h"

#include "common/file_io.h"
#include "common/korvane.h"

#include <algorithm>
#include <vector>

namespace tessera {

// The first codec row in ImageCodecs order that lists the extension wins. Matching is exact, so
// the caller must pass the extension already lower-cased, as LoadImageFile does through
// FileExtLower.
std::optional<TImageKind> ImageKindFromExtension(const std::string& extension) {
    for (const TImageCodec& codec : ImageCodecs())
        if (std::find(codec.extensions.begin(), codec.extensions.end(), extension) !=
            codec.extensions.end())
            return codec.kind;
    return std::nullopt;
}

// A signature matches only when the input is at least as long as it, so a short file is never read
// past its end; the first matching codec row wins.
std::optional<TImageKind> ImageKindFromSignature(std::span<const uint8_t> bytes) {
    for (const TImageCodec& codec : ImageCodecs())
        for (const std::vector<uint8_t>& signature : codec.signatures)
            if (bytes.size() >= signature.size() &&
                std::equal(signature.begin(), signature.end(), bytes.begin()))
                return codec.kind;
    return std::nullopt;
}

const char* ImageKindType(TImageKind kind) {
    return ImageCodec(kind).type;
}

std::string CheckDecodedSize(int64_t width, int64_t height, size_t inputBytes,
                             int64_t pixelsPerByte, int64_t maxPixels) {
    if (width <= 0 || height <= 0)
        return "the picture has no pixels";
    // The emptiness test comes first, so this product is of positive sides; a pixelsPerByte of
    // zero or less skips the data-length test. Example: 100 bytes of PNG data can give at most 100
    // * 8256 = 825600 pixels, so a 1000 x 1000 header is refused.
    if (pixelsPerByte > 0 && width * height > static_cast<int64_t>(inputBytes) * pixelsPerByte)
        return "the file is too short for a picture of " + std::to_string(width) + " x " +
               std::to_string(height) + " pixels";
    if (width * height > maxPixels)
        return "the picture is too large (" + std::to_string(width) + " x " +
               std::to_string(height) + " pixels)";
    return {};
}

bool DecodeImage(std::span<const uint8_t> bytes, TImageKind kind, TColourImage& image,
                 std::string& error, TProgress* progress) {
    return ImageCodec(kind).decode(bytes, image, error, progress);
}

bool LoadImageFile(const std::string& fileName, TColourImage& image, std::string& error,
                   TProgress* progress) {
    image.Resize(0, 0);
    const std::optional<TImageKind> kind = ImageKindFromExtension(FileExtLower(fileName));
    if (!kind) {
        error = "Cannot read \"" + fileName + "\": not a BMP, JPEG, GIF or PNG file.";
        return false;
    }
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!ReadWholeFile(fileName, bytes, reason, MaxImageFileSize) ||
        !DecodeImage(bytes, ImageKindFromSignature(bytes).value_or(*kind), image, reason,
                     progress)) {
        // Emptied again because a decoder may fail after resizing, so a failure never leaves a
        // partial picture; the reason from either reading or decoding is wrapped with the file
        // name.
        image.Resize(0, 0);
        error = "Cannot read \"" + fileName + "\": " + reason + ".";
        return false;
    }
    return true;
}

uint32_t OverWhite(uint32_t colour, int alpha) {
    if (alpha >= 255)
        return colour | 0xFF000000u;
    // Blends each channel toward 255 by alpha with rounding: at alpha 128 a channel of 0 becomes
    // (0 + 255 * 127 + 127) / 255 = 127.
    const auto mix = [alpha](int v) { return (v * alpha + 255 * (255 - alpha) + 127) / 255; };
    return Rgb(mix(RedOf(colour)), mix(GreenOf(colour)), mix(BlueOf(colour)));
}

} // namespace tessera
