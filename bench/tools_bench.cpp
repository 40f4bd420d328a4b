// Flood fill and flips of the largest picture, and one thick freehand segment as a mouse move
// runs it.
#include "tools/area_operations.h"
#include "tools/document.h"
#include "tools/flood_fill.h"

#include <benchmark/benchmark.h>

using namespace tessera;

static void BM_FloodFillEmpty8192(benchmark::State& state) {
    TMonoBitmap layer(MaxPictureSide, MaxPictureSide);
    for (auto _ : state) {
        layer.Fill(true);
        PaintRegion(layer, FloodRegion(layer, {4096, 4096}), TBrush{});
        benchmark::DoNotOptimize(layer.Row(0));
    }
}
BENCHMARK(BM_FloodFillEmpty8192)->Unit(benchmark::kMillisecond);

// A flip of the whole largest picture as the Edit menu runs it (undo step and the part of the
// display in view included), with a pattern that is not the same both ways.
static void BM_FlipPicture8192(benchmark::State& state) {
    TDocument doc;
    doc.NewPicture(MaxPictureSide, MaxPictureSide);
    doc.display.visibleArea = {0, 0, 900, 600};
    {
        TEdit edit = doc.BeginEdit("Pattern");
        for (int y = 0; y < MaxPictureSide; ++y)
            for (int x = y % 7; x < MaxPictureSide; x += 3)
                edit.Pixels().Set(x, y, false);
    }
    const auto operation = static_cast<TAreaOperation>(state.range(0));
    for (auto _ : state)
        RunPixelOperation(doc, operation);
}
BENCHMARK(BM_FlipPicture8192)
    ->Arg(static_cast<int>(TAreaOperation::FlipHorizontal))
    ->Arg(static_cast<int>(TAreaOperation::FlipVertical))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// One move of the freehand tool with a 16-pixel pen: the segment on the pixels and the mask,
// ApplyStrokeAttributes and RenderPicture, at 256 x 192 and at the largest size, where the
// editor converts only the part in view (here 900 x 600, a window at zoom 1) or, hidden, all.
static void BM_FreehandSegmentWidth16(benchmark::State& state) {
    TDocument doc;
    doc.NewPicture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (state.range(2) > 0)
        doc.display.visibleArea = {0, 0, static_cast<int>(state.range(2)), 600};
    doc.drawing.colours = {2, 5, 1, Transparent};
    doc.drawing.lines.SetThickness(16);
    doc.MouseDown(20, 20, false);
    int step = 0;
    for (auto _ : state) {
        const int x = 20 + step % 200, y = 20 + (step / 200) % 150;
        doc.MouseMove(x + 8, y + 5);
        ++step;
    }
    doc.MouseUp(0, 0);
}
BENCHMARK(BM_FreehandSegmentWidth16)
    ->Args({256, 192, 0})
    ->Args({MaxPictureSide, MaxPictureSide, 900})
    ->Args({MaxPictureSide, MaxPictureSide, 0})
    ->Unit(benchmark::kMicrosecond);
