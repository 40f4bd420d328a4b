// The editor's display of the largest picture through its document: a new picture with its
// first render of a 1600 x 1000 view, a render after a one-pixel edit, a flash tick, and one
// render while a floating overlay is moved.
#include "tools/document.h"
#include "tools/document_edit.h"

#include <benchmark/benchmark.h>

using namespace tessera;

namespace {

constexpr TRect View{0, 0, 1600, 1000};

void NewPictureAndFirstRender(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    TDocument doc;
    doc.display.visibleArea = View;
    for (auto _ : state) {
        doc.NewPicture(side, side);
        benchmark::DoNotOptimize(&doc.displayImage);
        state.PauseTiming();
        doc.NewPicture(ScreenWidth, ScreenHeight);
        state.ResumeTiming();
    }
}
BENCHMARK(NewPictureAndFirstRender)->Arg(MaxPictureSide)->Unit(benchmark::kMillisecond);

void RenderAfterEdit(benchmark::State& state) {
    TDocument doc;
    doc.display.visibleArea = View;
    doc.NewPicture(MaxPictureSide, MaxPictureSide);
    int step = 0;
    for (auto _ : state) {
        TEdit edit = doc.BeginEdit("Dot");
        edit.Pixels().Set(step % 1600, step % 1000, (step & 1) != 0);
        ++step;
    }
}
BENCHMARK(RenderAfterEdit)->Unit(benchmark::kMillisecond);

void FlashTick(benchmark::State& state) {
    TDocument doc;
    doc.display.visibleArea = View;
    doc.NewPicture(MaxPictureSide, MaxPictureSide);
    for (auto _ : state)
        doc.FlashTick();
}
BENCHMARK(FlashTick)->Unit(benchmark::kMillisecond);

void MoveOverlay(benchmark::State& state) {
    TDocument doc;
    doc.display.visibleArea = View;
    doc.NewPicture(MaxPictureSide, MaxPictureSide);
    doc.SetRectangle({64, 64, 320, 256});
    doc.SetMode(TSelectionMode::ColourOverlay);
    int step = 0;
    for (auto _ : state) {
        doc.SetRectangle({64 + step % 512, 64, 320 + step % 512, 256});
        ++step;
    }
}
BENCHMARK(MoveOverlay)->Unit(benchmark::kMillisecond);

} // namespace
