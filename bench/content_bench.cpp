// The player's content at its sizes: a fair random puzzle, and a hint.
#include "solve/generator.h"
#include "play/hint.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// One new seed per iteration: the mean over many puzzles.
void GenerateFairPuzzle(benchmark::State& state)
{
    const int size = int(state.range(0));
    std::uint64_t seed = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(solve::generatePuzzle(size, seed++));
}
BENCHMARK(GenerateFairPuzzle)->Arg(10)->Arg(15)->Arg(25)->Unit(benchmark::kMicrosecond);

struct Play {
    board::Grid answer, board;
};

// A 25 × 25 fair puzzle with every k-th cell of the answer marked (k = 0: nothing marked).
Play play(int every)
{
    const int n = 25;
    const solve::Picture p = solve::generatePuzzle(n, 4);
    Play play{board::Grid(n), board::Grid(n)};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            play.answer(x, y) = p.at(x, y);
            if (every && (y * n + x) % every == 0)
                play.board(x, y) = p.at(x, y) ? board::Filled : board::Crossed;
        }
    return play;
}

void HintOnA25Board(benchmark::State& state)
{
    const Play p = play(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(solve::hintOnBoard(p.answer, p.board));
}
BENCHMARK(HintOnA25Board)->Arg(0)->Arg(3)->Arg(1)->ArgName("marked_every")->Unit(benchmark::kMicrosecond);

// The worst case for the search: the only mistake on the last cell.
void HintFindsTheLastCellsMistake(benchmark::State& state)
{
    Play p = play(1);
    p.board(24, 24) = p.answer(24, 24) ? board::Crossed : board::Filled;
    for (auto _ : state)
        benchmark::DoNotOptimize(solve::hintOnBoard(p.answer, p.board));
}
BENCHMARK(HintFindsTheLastCellsMistake)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
