// Encoders of colour images into ordinary picture files, for the bitmap export.
#pragma once
#include "common/colour_image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tessera {

// A 24-bit bottom-up Windows bitmap.
bool EncodeBmp(const TColourImage& image, std::vector<uint8_t>& out, std::string& error);
// Baseline JPEG at quality 1..100 (clamped).
bool EncodeJpeg(const TColourImage& image, int quality, std::vector<uint8_t>& out,
                std::string& error);
// A GIF with the sixteen display colours as its palette; any other colour takes the nearest.
bool EncodeGif(const TColourImage& image, std::vector<uint8_t>& out, std::string& error);
// An 8-bit RGB PNG.
bool EncodePng(const TColourImage& image, std::vector<uint8_t>& out, std::string& error);

} // namespace tessera
