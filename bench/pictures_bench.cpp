#include "pictures/bitmap_export.h"
#include "pictures/import_conversion.h"
#include "pictures/tes_file.h"
#include "pictures/tes_text.h"

#include <benchmark/benchmark.h>

#include "photo_like.h"

#include <algorithm>
#include <cmath>
#include <random>

using namespace tessera;

namespace {

void Convert(benchmark::State& state, int width, int height, bool colours) {
    const TColourImage source = PhotoLike(width, height);
    TImportSettings settings = StartImportSettings(width, height, {});
    settings.colours = colours;
    settings.brightness = 10;
    settings.contrast = 20;
    TImportResult result;
    for (auto _ : state) {
        ComputeImport(source, settings, true, true, result);
        benchmark::DoNotOptimize(result.picture.Attributes.data());
    }
}

void ConvertScreenColour(benchmark::State& state) {
    Convert(state, 256, 192, true);
}
void ConvertScreenGreyscale(benchmark::State& state) {
    Convert(state, 256, 192, false);
}
// Both modes share the cell rows among the cores: the wall time is what a user waits.
void ConvertPhoto4096x3072(benchmark::State& state) {
    Convert(state, 4096, 3072, true);
}
void ConvertPhotoGreyscale4096x3072(benchmark::State& state) {
    Convert(state, 4096, 3072, false);
}

void Export500(benchmark::State& state, TImageKind kind) {
    TColourImage plain(256, 192);
    std::mt19937 random(3);
    // Cells of palette-like colours, as a rendered screen has.
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x)
            plain.Set(x, y, (random() & 1) ? Rgb(0, 0, 160) : Rgb(200, 200, 0));
    std::vector<uint8_t> bytes;
    std::string error;
    for (auto _ : state) {
        ExportBitmap(plain, kind, 500, 90, bytes, error);
        benchmark::DoNotOptimize(bytes.data());
    }
}
void ExportPng500(benchmark::State& state) {
    Export500(state, TImageKind::Png);
}
void ExportJpeg500(benchmark::State& state) {
    Export500(state, TImageKind::Jpeg);
}

// The largest picture with a pattern in its pixels and varied attributes.
TSpectrumPicture LargestPicture() {
    TSpectrumPicture picture;
    picture.NewPicture(MaxPictureSide, MaxPictureSide);
    for (int y = 0; y < MaxPictureSide; ++y)
        for (int x = y % 3; x < MaxPictureSide; x += 5)
            picture.Pixels.Set(x, y, false);
    for (size_t i = 0; i < picture.Attributes.size(); ++i)
        picture.Attributes[i] = static_cast<uint8_t>(i * 13);
    return picture;
}

void WriteTes8192(benchmark::State& state) {
    const TSpectrumPicture picture = LargestPicture();
    for (auto _ : state) {
        std::vector<uint8_t> bytes = WriteTesBytes(picture.Pixels, picture.Attributes);
        benchmark::DoNotOptimize(bytes.data());
    }
}

// Opening a TES file of the largest picture, from its bytes.
void ReadTes8192(benchmark::State& state) {
    const TSpectrumPicture picture = LargestPicture();
    const std::vector<uint8_t> bytes = WriteTesBytes(picture.Pixels, picture.Attributes);
    for (auto _ : state) {
        TSpectrumPicture read;
        std::string message;
        benchmark::DoNotOptimize(ReadTesFile(bytes, read, message));
    }
}

} // namespace

BENCHMARK(WriteTes8192)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(ReadTes8192)->Unit(benchmark::kMillisecond);
BENCHMARK(ConvertScreenColour)->Unit(benchmark::kMicrosecond);
BENCHMARK(ConvertScreenGreyscale)->Unit(benchmark::kMicrosecond);
BENCHMARK(ConvertPhoto4096x3072)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(ConvertPhotoGreyscale4096x3072)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(ExportPng500)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportJpeg500)->Unit(benchmark::kMillisecond);
