#include "pictures/import_adjust.h"

#include "pictures/image_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tessera {

namespace {

uint8_t Clamp255(long v) {
    return static_cast<uint8_t>(std::clamp<long>(v, 0, 255));
}

TChannelTable Identity() {
    TChannelTable t{};
    for (int v = 0; v < 256; ++v)
        t[v] = static_cast<uint8_t>(v);
    return t;
}

// Both tables in one, applied in their order.
TChannelTable Combined(const TChannelTable& first, const TChannelTable& second) {
    TChannelTable t{};
    for (int v = 0; v < 256; ++v)
        t[v] = second[first[v]];
    return t;
}

} // namespace

TChannelTable BrightnessTable(int brightness) {
    TChannelTable t{};
    for (int v = 0; v < 256; ++v)
        t[v] = Clamp255(v + brightness);
    return t;
}

TChannelTable ContrastTable(int contrast) {
    if (contrast == 0)
        return Identity();
    const float f = contrast > 0 ? static_cast<float>(contrast / 50.0 + 1.0)
                                 : static_cast<float>(1.0 / (std::abs(contrast) / 50.0 + 1.0));
    TChannelTable t{};
    // lrint under the default rounding mode sends halves to the even neighbour.
    for (int v = 0; v < 256; ++v)
        t[v] = Clamp255(std::lrint(static_cast<double>(v - 128) * static_cast<double>(f)) + 128);
    return t;
}

TChannelTable GammaTable(int gammaPercent) {
    TChannelTable t{};
    const double power = 100.0 / gammaPercent;
    for (int v = 0; v < 256; ++v)
        t[v] = Clamp255(std::lround(255 * std::pow(v / 255.0, power)));
    return t;
}

namespace {

// Moves the channels away from (or towards) the pixel's luminance grey.
uint32_t Saturated(uint32_t c, int saturation) {
    const int l = Luminance(c);
    const auto channel = [&](int v) { return Clamp255(l + (v - l) * (100 + saturation) / 100); };
    return Rgb(channel(RedOf(c)), channel(GreenOf(c)), channel(BlueOf(c)));
}

} // namespace

void AdjustImage(const TColourImage& source, int width, int height, int brightness, int contrast,
                 bool greyscale, TColourImage& adjusted, const TToneAdjustments& tone) {
    const bool gamma = tone.gammaPercent != 100;
    const bool retable = brightness != 0 || contrast != 0 || gamma;
    const bool saturate = tone.saturation != 0;
    if (!retable && !saturate && !greyscale) {
        StretchPlain(source, width, height, adjusted);
        return;
    }
    TChannelTable table = Combined(brightness != 0 ? BrightnessTable(brightness) : Identity(),
                                   ContrastTable(contrast));
    if (gamma)
        table = Combined(table, GammaTable(tone.gammaPercent));
    StretchPlain(source, width, height, adjusted, [&](uint32_t* row, int count) {
        for (uint32_t* p = row; p != row + count; ++p) {
            uint32_t c = *p;
            if (retable)
                c = Rgb(table[RedOf(c)], table[GreenOf(c)], table[BlueOf(c)]);
            if (saturate)
                c = Saturated(c, tone.saturation);
            if (greyscale) {
                const int l = Luminance(c);
                c = Rgb(l, l, l);
            }
            *p = c;
        }
    });
}

} // namespace tessera
