#include "model/render.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace tessera;

namespace {

TSpectrumPicture RandomPicture(int w, int h) {
    TSpectrumPicture p;
    p.NewPicture(w, h);
    std::mt19937 random(1);
    for (auto& b : p.Pixels.Bits())
        b = static_cast<uint8_t>(random());
    for (auto& a : p.Attributes)
        a = static_cast<uint8_t>(random());
    return p;
}

void RenderAt(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    TSpectrumPicture p = RandomPicture(w, h);
    TDisplayState display;
    TColourImage image;
    for (auto _ : state) {
        RenderPicture(p, display, {.cursorCross = true}, {}, image);
        benchmark::DoNotOptimize(image.Data());
    }
}
BENCHMARK(RenderAt)->Args({256, 192})->Args({8192, 8192})->Unit(benchmark::kMillisecond);

// One paint of a 1000 x 800 viewport at zoom 8 in the middle of an 8192 x 8192 picture, from
// the display of the part in view.
void PaintViewportZoom8(benchmark::State& state) {
    TSpectrumPicture p = RandomPicture(8192, 8192);
    TDisplayRegion display;
    RenderRegion(WholePicture(p), TDisplayState{}, {}, {}, {3750, 3750, 3875, 3850}, display);
    TColourImage out;
    for (auto _ : state) {
        ScaleDisplayRegion(display, 8, 30000, 30000, 1000, 800, out);
        benchmark::DoNotOptimize(out.Data());
    }
}
BENCHMARK(PaintViewportZoom8)->Unit(benchmark::kMillisecond);

} // namespace
