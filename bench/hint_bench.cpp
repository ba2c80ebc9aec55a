// A hint on a 25 × 25 random puzzle in the real player window: the search, the cell set and drawn,
// the cursor moved and the solve check; or a mistake outlined and named.
#include "bench_prompter.h"
#include "player_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "formats/puzzle_file.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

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

// The hint answers from the background solve: until its answer has reached the window.
void hintAndWait(teselka::PlayerWindow& w)
{
    w.hint();
    while (w.guide_->busy())
        QCoreApplication::processEvents();
}

// Each hint is undone outside the timing, so every iteration asks the same question.
void hintAndUndo(benchmark::State& st, int rows)
{
    HintWindow h(rows);
    const board::Grid before = h.w.state().Board;
    for (auto _ : st) {
        hintAndWait(h.w);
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
        hintAndWait(h.w);
    if (s.Board != before)
        st.SkipWithError("a mistake's hint changed the board");
}
BENCHMARK(PlayerHint25Mistake)->Unit(benchmark::kMicrosecond);

// What the worker computes, on every 25 × 25 puzzle of the corpus: the marks a third of the answer
// with one cell turned wrong (the conflict shrunk when the puzzle has several solutions), and the
// next cell with its reason from two thirds of the answer. The figure is the slowest puzzle's time.
void HintCheck25Corpus(benchmark::State& st, bool wrong)
{
    std::vector<std::pair<board::Grid, board::Grid>> cases;
    const QDir dir(QStringLiteral(TESELKA_CORPUS_DAT));
    for (const QString& name : dir.entryList({QStringLiteral("*_25x25*.dat")})) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const auto data = board::parsePuzzle(f.readAll().toStdString());
        if (!data)
            continue;
        board::Grid answer(25), marks(25);
        for (int x = 0; x < 25; ++x)
            for (int y = 0; y < 25; ++y)
                answer(x, y) = board::cellValue(*data, board::Int16(x), board::Int16(y)) == board::Filled ? board::Filled : board::Empty;
        for (int x = 0; x < 25; ++x)
            for (int y = 0; y < 25; ++y) {
                const int third = (x * 7 + y * 3) % 3;
                if (wrong ? third == 1 : third != 0)
                    marks(x, y) = answer(x, y) == board::Filled ? board::Filled : board::Crossed;
            }
        if (wrong)
            marks(12, 12) = answer(12, 12) == board::Filled ? board::Crossed : board::Filled;
        cases.push_back({answer, marks});
    }
    if (cases.empty())
        st.SkipWithError("no 25 x 25 puzzle in the corpus");
    double slowest = 0;
    for (auto _ : st) {
        for (const auto& [answer, marks] : cases) {
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(teselka::HintGuide::compute(answer, marks));
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    st.counters["slowest_ms"] = slowest;
    st.counters["puzzles"] = double(cases.size());
}
BENCHMARK_CAPTURE(HintCheck25Corpus, mistake, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HintCheck25Corpus, next_cell, false)->Unit(benchmark::kMillisecond);

} // namespace
