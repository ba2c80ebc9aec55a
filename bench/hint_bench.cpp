// A hint on a 25 × 25 random puzzle in the real player window: the search, the cell set and drawn,
// the cursor moved and the solve check; or a mistake outlined and named.
#include "bench_prompter.h"
#include "player_window.h"

#include <benchmark/benchmark.h>

namespace {

// A window on a fair random 25 × 25 puzzle with the answer's first `rows` rows marked right.
struct HintWindow {
    BenchPrompter prompter;
    teselka::PlayerWindow w{&prompter};

    explicit HintWindow(int rows)
    {
        w.openRandom(25, 20261222);
        board::BoardState& s = w.state();
        for (int x = 0; x < 25; ++x)
            for (int y = 0; y < rows; ++y)
                s.Board(x, y) = s.Answer(x, y) == board::Filled ? board::Filled : board::Crossed;
        w.paintBoard();
    }
};

// Each hint is undone outside the timing, so every iteration asks the same question.
void hintAndUndo(benchmark::State& st, int rows)
{
    HintWindow h(rows);
    const board::Grid before = h.w.state().Board;
    for (auto _ : st) {
        h.w.hint();
        st.PauseTiming();
        h.w.undo();
        st.ResumeTiming();
    }
    if (h.w.state().Board != before || h.w.Locked)
        st.SkipWithError("the hint was not a single undoable step");
}

void PlayerHint25Start(benchmark::State& st) { hintAndUndo(st, 0); }
BENCHMARK(PlayerHint25Start)->Unit(benchmark::kMicrosecond);

void PlayerHint25HalfDone(benchmark::State& st) { hintAndUndo(st, 12); }
BENCHMARK(PlayerHint25HalfDone)->Unit(benchmark::kMicrosecond);

void PlayerHint25Mistake(benchmark::State& st)
{
    HintWindow h(12);
    board::BoardState& s = h.w.state();
    // The last cell of the marked rows turned wrong: every search passes the right ones first.
    s.Board(24, 11) = s.Answer(24, 11) == board::Filled ? board::Crossed : board::Filled;
    h.w.paintBoard();
    const board::Grid before = s.Board;
    for (auto _ : st)
        h.w.hint();
    if (s.Board != before)
        st.SkipWithError("a mistake's hint changed the board");
}
BENCHMARK(PlayerHint25Mistake)->Unit(benchmark::kMicrosecond);

} // namespace
