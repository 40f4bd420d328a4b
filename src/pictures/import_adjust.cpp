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

void AdjustImage(const TColourImage& source, int width, int height, int brightness, int contrast,
                 bool greyscale, TColourImage& adjusted) {
    StretchPlain(source, width, height, adjusted);
    const bool retable = brightness != 0 || contrast != 0;
    if (!retable && !greyscale)
        return;
    const TChannelTable table = Combined(brightness != 0 ? BrightnessTable(brightness) : Identity(),
                                         ContrastTable(contrast));
    uint32_t* p = adjusted.Data();
    uint32_t* const end = p + static_cast<size_t>(adjusted.Width()) * adjusted.Height();
    for (; p != end; ++p) {
        uint32_t c = *p;
        if (retable)
            c = Rgb(table[RedOf(c)], table[GreenOf(c)], table[BlueOf(c)]);
        if (greyscale) {
            const int l = Luminance(c);
            c = Rgb(l, l, l);
        }
        *p = c;
    }
}

} // namespace tessera
