// The first half of the import conversion: the source scaled to the picture size, with its
// brightness, contrast and greyscale adjustments. Channels go through 256-entry tables so a
// large picture costs one lookup per channel.
#pragma once
#include "common/colour_image.h"

#include <array>
#include <cstdint>

namespace tessera {

using TChannelTable = std::array<uint8_t, 256>;

// v -> min(255, max(0, v + b)).
TChannelTable BrightnessTable(int brightness);
// v -> min(255, max(0, N((v - 128) x f) + 128)) with f = c / 50 + 1 for c > 0 and
// 1 / (|c| / 50 + 1) for c < 0, f in single precision, halves rounded to even.
TChannelTable ContrastTable(int contrast);
// (77 R + 151 G + 28 B) div 256.
constexpr int Luminance(uint32_t colour) {
    return (77 * RedOf(colour) + 151 * GreenOf(colour) + 28 * BlueOf(colour)) >> 8;
}

// v -> 255 (v / 255)^(100 / gammaPercent): above 100 the middle tones rise.
TChannelTable GammaTable(int gammaPercent);

// The adjustments beyond brightness and contrast, neutral by default.
struct TToneAdjustments {
    // -100 (grey) .. 100 (the distance from the pixel's grey doubled).
    int saturation = 0;
    int gammaPercent = 100;
};

// Scales source to width x height plainly, then applies brightness, contrast, gamma, saturation
// (each skipped when neutral) and, when greyscale, replaces every pixel by its luminance grey.
void AdjustImage(const TColourImage& source, int width, int height, int brightness, int contrast,
                 bool greyscale, TColourImage& adjusted, const TToneAdjustments& tone = {});

} // namespace tessera
