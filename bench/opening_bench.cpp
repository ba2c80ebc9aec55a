// Opening a 25 × 25 puzzle after the dialog: read, rebuild, every clue, in both programs.
#include "bench_boards.h"
#include "player_window.h"
#include "toolkit/puzzle_io.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// A 25 × 25 checkerboard puzzle file in a fresh folder.
struct BusyPuzzleFile {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("busy.dat"));

    BusyPuzzleFile()
    {
        board::Grid g(25);
        for (int x = 0; x < 25; ++x)
            for (int y = 0; y < 25; ++y)
                g(x, y) = busyCell(x, y) ? 1 : 0;
        if (!board::writePuzzleFile(path, g, nullptr))
            std::abort();
    }
};

void PlayerOpen25(benchmark::State& st)
{
    BusyPuzzleFile file;
    BenchPrompter prompter;
    prompter.path = file.path;
    teselka::PlayerWindow w(&prompter);
    w.Open_Click(); // the first opening also grows the window; the loop measures the steady state
    for (auto _ : st)
        w.Open_Click();
    if (w.state().GridSize != 25 || w.Locked)
        st.SkipWithError("the puzzle did not open");
}
BENCHMARK(PlayerOpen25)->Unit(benchmark::kMicrosecond);

void EditorOpen25(benchmark::State& st)
{
    BusyPuzzleFile file;
    BenchPrompter prompter; // answers Yes to the size question
    prompter.path = file.path;
    editor::EditorWindow w(&prompter);
    w.Open_Click();
    for (auto _ : st)
        w.Open_Click();
    if (w.state().GridSize != 25 || w.state().Answer(0, 0) != 1)
        st.SkipWithError("the puzzle did not open");
}
BENCHMARK(EditorOpen25)->Unit(benchmark::kMicrosecond);

// The first opening of a 25 puzzle on a fresh 15 window, which resizes the window and surface.
void PlayerOpen25FromFresh(benchmark::State& st)
{
    BusyPuzzleFile file;
    BenchPrompter prompter;
    prompter.path = file.path;
    for (auto _ : st) {
        st.PauseTiming();
        auto w = std::make_unique<teselka::PlayerWindow>(&prompter);
        st.ResumeTiming();
        w->Open_Click();
        st.PauseTiming();
        w.reset();
        st.ResumeTiming();
    }
}
BENCHMARK(PlayerOpen25FromFresh)->Unit(benchmark::kMicrosecond);

} // namespace
