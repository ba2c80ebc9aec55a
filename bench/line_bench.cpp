// One line at a time, per line length, on random lines of a 65 % picture with about half their cells
// known (one fixed set per length). The word forms replaced a table form (O(length × runs) bytes) that
// took 1.2 µs at 25 cells, 18 µs at 62, 41 µs at 100 and 83 µs at 200; the word forms 0.18, 0.37, 1.1
// and 6.6 µs.
#include "solve/line_solver.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

using solve::Cell;
using solve::LineSolver;

namespace {

struct Case {
    std::vector<int> runs;
    std::vector<Cell> line;
};

std::vector<Case> casesOf(int n)
{
    std::mt19937 rng(static_cast<std::uint32_t>(n) * 7919u);
    std::vector<Case> cases(64);
    for (Case& c : cases) {
        std::vector<bool> picture(n);
        for (int i = 0; i < n; ++i)
            picture[i] = rng() % 100 < 65;
        for (int i = 0, run = 0; i <= n; ++i) {
            if (i < n && picture[i]) {
                ++run;
            } else if (run) {
                c.runs.push_back(run);
                run = 0;
            }
        }
        c.line.resize(n);
        for (int i = 0; i < n; ++i)
            c.line[i] = rng() % 2 ? Cell::Unknown : picture[i] ? Cell::Filled : Cell::Empty;
    }
    return cases;
}

void SolveLine(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<Case> cases = casesOf(n);
    LineSolver solver;
    std::vector<Cell> line(n);
    std::size_t i = 0;
    for (auto _ : state) {
        const Case& c = cases[i++ & 63];
        line = c.line;
        const int k = static_cast<int>(c.runs.size());
        benchmark::DoNotOptimize(solver.solve(c.runs.data(), k, line.data(), n));
        benchmark::ClobberMemory();
    }
}

void lengths(benchmark::internal::Benchmark* b)
{
    for (int n : {25, 50, 62, 63, 64, 80, 100, 127, 128, 150, 200})
        b->Arg(n);
    b->ArgName("cells")->Unit(benchmark::kNanosecond);
}

BENCHMARK(SolveLine)->Apply(lengths);

} // namespace

BENCHMARK_MAIN();
