// Decoders of ordinary pictures into colour images: BMP (our own), JPEG (libjpeg-turbo), GIF
// (giflib, first frame) and PNG (libpng). Transparent parts are laid over white. A file that
// does not decode leaves the image empty and gives a message saying why.
#pragma once
#include "common/colour_image.h"
#include "pictures/image_codecs.h"
#include "spectrum/progress.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tessera {

// The largest picture file that is read; it is held whole while it decodes.
constexpr uint64_t MaxImageFileSize = uint64_t(128) << 20;

// An extension of a codec row (lower case, without the dot); nothing for the rest.
std::optional<TImageKind> ImageKindFromExtension(const std::string& extension);
// The kind the content's signature names; nothing when it names none.
std::optional<TImageKind> ImageKindFromSignature(std::span<const uint8_t> bytes);
// The file type a picture imported from this kind gets: "bmp", "jpg", "gif", "png".
const char* ImageKindType(TImageKind kind);

// An empty text when a source of width x height may be decoded (it is scaled down to fit when
// larger than the editor can use), else the reason: more than maxPixels, or, with compressed
// data of inputBytes that cannot give more than pixelsPerByte pixels a byte, a size the data
// cannot fill. Either is refused before anything is allocated for it.
std::string CheckDecodedSize(int64_t width, int64_t height, size_t inputBytes,
                             int64_t pixelsPerByte, int64_t maxPixels);
// The most pixels a byte of each compressed form can give, with room to spare: deflate
// expands at most 1032 times (8 pixels a byte at 1 bit), LZW codes stand for at most 4096
// bytes, a JPEG block takes at least a bit per component (far less with arithmetic coding).
constexpr int64_t PngPixelsPerByte = 1032 * 8;
constexpr int64_t GifPixelsPerByte = 4096;
constexpr int64_t JpegPixelsPerByte = 65536;
// Uncompressed bitmaps hold at least a bit a pixel. Run-length bitmaps from every common
// encoder spend two bytes on at most 255 pixels and two on each line's end; the bound leaves
// room for the occasional skip code.
constexpr int64_t BmpPlainPixelsPerByte = 8;
constexpr int64_t BmpRunLengthPixelsPerByte = 4096;

// Decoders that read row by row (JPEG, PNG without interlacing) report the rows to progress
// and stop, failing, at the first report after it was cancelled; BMP and GIF report nothing.
bool DecodeBmp(std::span<const uint8_t> bytes, TColourImage& image, std::string& error,
               TProgress* progress = nullptr);
bool DecodeJpeg(std::span<const uint8_t> bytes, TColourImage& image, std::string& error,
                TProgress* progress = nullptr);
bool DecodeGif(std::span<const uint8_t> bytes, TColourImage& image, std::string& error,
               TProgress* progress = nullptr);
bool DecodePng(std::span<const uint8_t> bytes, TColourImage& image, std::string& error,
               TProgress* progress = nullptr);
bool DecodeImage(std::span<const uint8_t> bytes, TImageKind kind, TColourImage& image,
                 std::string& error, TProgress* progress = nullptr);

// Reads a file with a picture's extension and decodes it by its signature (a PNG named .jpg
// is still a PNG); the extension decides only when the signature names no kind. The message
// names the file.
bool LoadImageFile(const std::string& fileName, TColourImage& image, std::string& error,
                   TProgress* progress = nullptr);

// Pixel c with alpha a (0..255) laid over white.
uint32_t OverWhite(uint32_t colour, int alpha);

} // namespace tessera
