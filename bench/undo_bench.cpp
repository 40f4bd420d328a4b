// The undo history on the largest picture: undo and redo of one freehand stroke (each the
// whole command: the step put back and the display rendered for a 900 x 600 view), and the
// memory 100 strokes of 200 pixels keep.
#include "tools/document.h"

#include <benchmark/benchmark.h>

using namespace tessera;

namespace {

void Stroke(TDocument& doc, int x, int y) {
    doc.MouseDown(x, y, false);
    for (int i = 1; i <= 20; ++i)
        doc.MouseMove(x + i * 10, y + (i % 3) * 4);
    doc.MouseUp(x + 200, y);
}

void LargestPicture(TDocument& doc) {
    doc.NewPicture(MaxPictureSide, MaxPictureSide);
    doc.display.visibleArea = {0, 0, 900, 600};
    doc.drawing.colours = {2, 5, 1, Transparent};
    doc.SelectTool(FreehandTool);
}

} // namespace

static void BM_UndoRedoFreehandStroke8192(benchmark::State& state) {
    TDocument doc;
    LargestPicture(doc);
    Stroke(doc, 100, 100);
    const bool undo = state.range(0) == 0;
    for (auto _ : state) {
        if (undo) {
            doc.Undo();
            state.PauseTiming();
            doc.Redo();
            state.ResumeTiming();
        } else {
            state.PauseTiming();
            doc.Undo();
            state.ResumeTiming();
            doc.Redo();
        }
    }
    state.SetLabel(undo ? "undo" : "redo");
}
BENCHMARK(BM_UndoRedoFreehandStroke8192)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first undo after a stroke also closes its step (finding what changed).
static void BM_FirstUndoAfterStroke8192(benchmark::State& state) {
    TDocument doc;
    LargestPicture(doc);
    for (auto _ : state) {
        state.PauseTiming();
        Stroke(doc, 100, 100);
        state.ResumeTiming();
        doc.Undo();
    }
}
BENCHMARK(BM_FirstUndoAfterStroke8192)->Unit(benchmark::kMillisecond);

static void BM_HistoryOf100Strokes8192(benchmark::State& state) {
    for (auto _ : state) {
        TDocument doc;
        LargestPicture(doc);
        for (int i = 0; i < 100; ++i)
            Stroke(doc, 40 + (i % 10) * 800, 40 + (i / 10) * 800);
        doc.Undo();
        doc.Redo();
        state.counters["history_KiB"] = static_cast<double>(doc.History().Bytes()) / 1024.0;
        state.counters["steps"] = doc.History().StepCount();
    }
}
BENCHMARK(BM_HistoryOf100Strokes8192)->Iterations(3)->Unit(benchmark::kMillisecond);
