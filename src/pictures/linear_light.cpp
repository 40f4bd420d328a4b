#include "pictures/linear_light.h"

#include <algorithm>
#include <cmath>

namespace tessera {

namespace {

struct TLinearTable {
    std::array<float, 256> light{};
    TLinearTable() {
        for (int v = 0; v < 256; ++v) {
            const double c = v / 255.0;
            light[v] =
                static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
        }
    }
};

const TLinearTable& Table() {
    static const TLinearTable table;
    return table;
}

} // namespace

float LinearOfCode(int code) {
    return Table().light[code & 0xFF];
}

TLinearColour LinearOf(uint32_t colour) {
    const TLinearTable& t = Table();
    return {t.light[RedOf(colour)], t.light[GreenOf(colour)], t.light[BlueOf(colour)]};
}

int CodeOfLinear(float light) {
    const double l = std::clamp(static_cast<double>(light), 0.0, 1.0);
    const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    return static_cast<int>(std::lround(c * 255));
}

} // namespace tessera
