// Decoders of ordinary pictures into colour images: BMP (our own), JPEG (libjpeg-turbo), GIF
// (giflib, first frame) and PNG (libpng). Transparent parts are laid over white. A file that
// does not decode leaves the image empty and gives a message saying why.
#pragma once
#include "common/colour_image.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tessera {

// Larger pictures are refused before anything is allocated for them.
constexpr int MaxDecodedSide = 16384;

enum class TImageKind { Bmp, Jpeg, Gif, Png };

// "bmp", "jpg"/"jpeg", "gif", "png" (lower case, without the dot); nothing for the rest.
std::optional<TImageKind> ImageKindFromExtension(const std::string& extension);
// The file type a picture imported from this kind gets: "bmp", "jpg", "gif", "png".
const char* ImageKindType(TImageKind kind);

// An empty text when width x height may be decoded, else the reason.
std::string CheckDecodedSize(int64_t width, int64_t height);

bool DecodeBmp(std::span<const uint8_t> bytes, TColourImage& image, std::string& error);
bool DecodeJpeg(std::span<const uint8_t> bytes, TColourImage& image, std::string& error);
bool DecodeGif(std::span<const uint8_t> bytes, TColourImage& image, std::string& error);
bool DecodePng(std::span<const uint8_t> bytes, TColourImage& image, std::string& error);
bool DecodeImage(std::span<const uint8_t> bytes, TImageKind kind, TColourImage& image,
                 std::string& error);

// Reads the file and decodes it by its extension. The message names the file.
bool LoadImageFile(const std::string& fileName, TColourImage& image, std::string& error);

// Pixel c with alpha a (0..255) laid over white.
uint32_t OverWhite(uint32_t colour, int alpha);

} // namespace tessera
