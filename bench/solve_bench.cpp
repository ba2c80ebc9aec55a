// In-process figures for the solver alone: one line, whole puzzles that line logic solves, puzzles
// that need search, and every puzzle of the shared corpus when it is there.
#include "solve/solver.h"

#include "corpus_non.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace solve;

namespace {

// A random picture of the given fill percentage, from a generator whose output the standard fixes.
Picture randomPicture(std::mt19937& rng, int w, int h, unsigned percent)
{
    Picture p(w, h);
    for (auto& c : p.cells)
        c = rng() % 100 < percent;
    return p;
}

// The first picture from the seed whose clues line logic solves, or that needs search.
Puzzle puzzleWhere(int side, unsigned percent, bool lineSolvable, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    for (;;) {
        const Puzzle p = cluesOf(randomPicture(rng, side, side, percent));
        const Result r = solvePuzzle(p);
        if (r.lineSolved == lineSolvable && r.verdict == Verdict::Unique)
            return p;
    }
}

// A ring and a bar: an image-like picture, as drawn puzzles are.
Puzzle drawnPuzzle(int side)
{
    Picture p(side, side);
    const double c = (side - 1) / 2.0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double d = (x - c) * (x - c) + (y - c) * (y - c);
            p.set(x, y, (d < c * c && d > c * c / 4) || (y > side / 3 && y < side / 2 && x > side / 5));
        }
    return cluesOf(p);
}

void solveLoop(benchmark::State& state, const Puzzle& puzzle, const Limits& limits = {})
{
    Result last;
    for (auto _ : state) {
        Result r = solvePuzzle(puzzle, limits);
        benchmark::DoNotOptimize(r);
        last = std::move(r);
    }
    state.SetLabel(std::string(verdictName(last.verdict)) + (last.lineSolved ? ", line logic" : "")
                   + ", " + std::to_string(last.effort.lines) + " lines, " + std::to_string(last.effort.probes)
                   + " probes, " + std::to_string(last.effort.conflicts) + " conflicts");
}

void LineSolverOnALineOf25(benchmark::State& state)
{
    const int runs[] = {3, 1, 4, 2, 5};
    std::vector<Cell> base(25, Cell::Unknown);
    base[7] = Cell::Filled;
    base[12] = Cell::Empty;
    LineSolver solver;
    std::vector<Cell> line;
    for (auto _ : state) {
        line = base;
        benchmark::DoNotOptimize(solver.solve(runs, 5, line.data(), 25));
    }
}
BENCHMARK(LineSolverOnALineOf25);

void LineSolvableRandom25(benchmark::State& state)
{
    static const Puzzle byDensity[] = {puzzleWhere(25, 50, true, 2512), puzzleWhere(25, 60, true, 2512),
                                       puzzleWhere(25, 70, true, 2512)};
    solveLoop(state, byDensity[(state.range(0) - 50) / 10]);
}
BENCHMARK(LineSolvableRandom25)->Arg(50)->Arg(60)->Arg(70)->Unit(benchmark::kMicrosecond);

void LineSolvableDrawn25(benchmark::State& state)
{
    static const Puzzle p = drawnPuzzle(25);
    solveLoop(state, p);
}
BENCHMARK(LineSolvableDrawn25)->Unit(benchmark::kMicrosecond);

void LineSolvableRandom50(benchmark::State& state)
{
    static const Puzzle p = puzzleWhere(50, 65, true, 5050);
    solveLoop(state, p);
}
BENCHMARK(LineSolvableRandom50)->Unit(benchmark::kMicrosecond);

// Unique puzzles that line logic alone leaves unfinished, through each back end.
void NeedsSearch20(benchmark::State& state)
{
    static const Puzzle p = puzzleWhere(20, 50, false, 2020);
    Limits limits;
    limits.backend = state.range(0) ? Backend::Search : Backend::Sat;
    limits.probing = state.range(1) != 0;
    solveLoop(state, p, limits);
}
BENCHMARK(NeedsSearch20)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"search", "probing"})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
#ifdef TESELKA_CORPUS_DIR
    // One benchmark per corpus puzzle, each run a few times: the slow ones take seconds.
    static std::vector<std::pair<std::string, Puzzle>> puzzles;
    const std::string dir = TESELKA_CORPUS_DIR;
    for (const auto& e : corpus::readManifest(dir + "/manifest.csv"))
        if (auto p = corpus::readNon(dir + "/non/" + e.name + ".non"))
            puzzles.emplace_back(e.name, *p);
    for (const auto& [name, puzzle] : puzzles) {
        const Puzzle* p = &puzzle;
        benchmark::RegisterBenchmark(("Corpus/" + name).c_str(), [p](benchmark::State& s) { solveLoop(s, *p); })
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.05);
    }
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
