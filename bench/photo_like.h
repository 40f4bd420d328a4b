// A test picture for the import benchmarks: smooth gradients with grain, as a photograph has,
// so that few neighbouring pixels repeat.
#pragma once
#include "common/colour_image.h"

#include <algorithm>
#include <cmath>
#include <random>

inline tessera::TColourImage PhotoLike(int width, int height) {
    tessera::TColourImage image(width, height);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-12, 12);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double s = std::sin(x * 0.01) * std::cos(y * 0.013);
            const auto channel = [&](double v) {
                return std::clamp(int(v) + grain(random), 0, 255);
            };
            image.Set(x, y,
                      tessera::Rgb(channel(255.0 * x / width), channel(128 + 127 * s),
                                   channel(255.0 * y / height)));
        }
    return image;
}
