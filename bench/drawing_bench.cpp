// Drawing on the editor board: one stroke cell, a whole row stroke, the full clue redraw.
#include "bench_boards.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// One cell of a left-button stroke through the real path: a move into a new cell runs
// Block (cell, grid lines) and Sai (two clue bands, grid lines, cursor, clues).
void EditorStrokeCell(benchmark::State& st)
{
    BenchPrompter prompter;
    auto w = busyEditor(prompter, int(st.range(0)));
    const int row = 3;
    press(*w, 0, row);
    int x = 1;
    for (auto _ : st) {
        moveTo(*w, x, row);
        x = x == 1 ? 2 : 1;
    }
    release(*w, x, row);
    benchmark::DoNotOptimize(w->Picture1->image().constBits());
}
BENCHMARK(EditorStrokeCell)->Arg(15)->Arg(25)->Unit(benchmark::kMicrosecond);

// The same cell work called directly, with the cell put back unfilled so every call draws
// a real change and the clue lists keep their length.
void EditorBlockSai(benchmark::State& st)
{
    BenchPrompter prompter;
    auto w = busyEditor(prompter, int(st.range(0)));
    auto& s = w->state();
    const board::Int16 y = 3;
    board::Int16 x = 0; // (x + y) odd: empty in the checkerboard
    for (auto _ : st) {
        w->Block(x, y);
        w->Sai(x, y);
        s.Board(x, y) = s.Answer(x, y) = 0;
        x = board::Int16(x + 2 < s.GridSize ? x + 2 : 0);
    }
    benchmark::DoNotOptimize(w->Picture1->image().constBits());
}
BENCHMARK(EditorBlockSai)->Arg(15)->Arg(25)->Unit(benchmark::kMicrosecond);

// A stroke cell as a shown window lives it: the move, then the repaint it asked for.
void EditorStrokeCellRepainted(benchmark::State& st)
{
    BenchPrompter prompter;
    auto w = busyEditor(prompter, int(st.range(0)));
    w->show();
    QCoreApplication::processEvents();
    const int row = 3;
    press(*w, 0, row);
    int x = 1;
    for (auto _ : st) {
        moveTo(*w, x, row);
        QCoreApplication::processEvents();
        x = x == 1 ? 2 : 1;
    }
    release(*w, x, row);
}
BENCHMARK(EditorStrokeCellRepainted)->Arg(15)->Arg(25)->Unit(benchmark::kMicrosecond);

// A whole stroke across a row: press on the first cell, 24 moves, release.
void EditorStrokeAcrossRow(benchmark::State& st)
{
    BenchPrompter prompter;
    auto w = busyEditor(prompter, 25);
    int row = 0;
    for (auto _ : st) {
        press(*w, 0, row);
        for (int x = 1; x < 25; ++x)
            moveTo(*w, x, row);
        release(*w, 24, row);
        row = (row + 1) % 25;
    }
    st.counters["cells"] = 25;
    benchmark::DoNotOptimize(w->Picture1->image().constBits());
}
BENCHMARK(EditorStrokeAcrossRow)->Unit(benchmark::kMicrosecond);

// The full clue redraw: both bands wiped, every clue list drawn (626 numbers on 25).
void Syoki2Busy(benchmark::State& st)
{
    BenchPrompter prompter;
    auto w = busyEditor(prompter, int(st.range(0)));
    for (auto _ : st)
        w->Syoki2();
    benchmark::DoNotOptimize(w->Picture1->image().constBits());
}
BENCHMARK(Syoki2Busy)->Arg(15)->Arg(25)->Unit(benchmark::kMicrosecond);

} // namespace
