#include "common/rotation.h"

#include <utility>

namespace tessera {

namespace {

enum class Turn { Quarter, Half, ThreeQuarters };

// Where the source pixel (x, y) of a w x h bitmap lands.
std::pair<int, int> Target(Turn turn, int x, int y, int w, int h) {
    switch (turn) {
    case Turn::Quarter:
        return {h - 1 - y, x};
    case Turn::ThreeQuarters:
        return {y, w - 1 - x};
    case Turn::Half:
        break;
    }
    return {w - 1 - x, h - 1 - y};
}

bool SwapsSides(Turn turn) {
    return turn != Turn::Half;
}

void Rotate(TMonoBitmap& bitmap, Turn turn) {
    const int w = bitmap.Width(), h = bitmap.Height();
    TMonoBitmap out = SwapsSides(turn) ? TMonoBitmap(h, w) : TMonoBitmap(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (bitmap.IsInk(x, y)) {
                auto [tx, ty] = Target(turn, x, y, w, h);
                out.Set(tx, ty, false);
            }
    bitmap = std::move(out);
}

void Rotate(TColourImage& image, Turn turn) {
    const int w = image.Width(), h = image.Height();
    TColourImage out = SwapsSides(turn) ? TColourImage(h, w) : TColourImage(w, h);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = image.Row(y);
        for (int x = 0; x < w; ++x) {
            auto [tx, ty] = Target(turn, x, y, w, h);
            out.Row(ty)[tx] = row[x];
        }
    }
    image = std::move(out);
}

} // namespace

void RotateBitmap90(TMonoBitmap& bitmap) {
    Rotate(bitmap, Turn::Quarter);
}
void RotateBitmap90(TColourImage& image) {
    Rotate(image, Turn::Quarter);
}
void RotateBitmap270(TMonoBitmap& bitmap) {
    Rotate(bitmap, Turn::ThreeQuarters);
}
void RotateBitmap270(TColourImage& image) {
    Rotate(image, Turn::ThreeQuarters);
}
void RotateBitmap180(TMonoBitmap& bitmap) {
    Rotate(bitmap, Turn::Half);
}
void RotateBitmap180(TColourImage& image) {
    Rotate(image, Turn::Half);
}

} // namespace tessera
