// Writes the random sweep: square boards of 30, 40 and 50 cells a side at 30 % to 70 % fill, four fixed
// seeds each (60 puzzles), as .non files named randFILL_SIZE_sSEED. Most of the sparse ones have several
// solutions; every one should be decided within the checker's 10 s. With --goals each file also holds its
// generating picture as its goal, where the checker's search starts.
// With --seeds N, N seeds each instead of four (the first four are the sweep's).
// usage: make_sweep [--goals] [--seeds N] DIR
#include "formats/non_file.h"
#include "solve/puzzle.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// SplitMix64: the same numbers from the same seed with any standard library.
std::uint64_t nextRandom(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

int main(int argc, char** argv)
{
    bool goals = false;
    int seeds = 4;
    int a = 1;
    for (; a < argc - 1; ++a) {
        const std::string arg = argv[a];
        if (arg == "--goals") {
            goals = true;
        } else if (arg == "--seeds" && a + 1 < argc - 1) {
            seeds = std::atoi(argv[++a]);
        } else {
            break;
        }
    }
    if (a != argc - 1 || seeds < 1) {
        std::fprintf(stderr, "usage: make_sweep [--goals] [--seeds N] DIR\n");
        return 2;
    }
    const std::string dir = argv[argc - 1];
    int written = 0, failed = 0;
    for (int n : {30, 40, 50})
        for (int percent = 30; percent <= 70; percent += 10)
            for (int seed = 0; seed < seeds; ++seed) {
                std::uint64_t state = 7000000ULL + n * 10000ULL + percent * 100ULL + seed;
                solve::Picture p(n, n);
                for (auto& c : p.cells)
                    c = static_cast<double>(nextRandom(state) >> 11) * 0x1.0p-53 < percent / 100.0 ? 1 : 0;
                solve::NonPuzzle non;
                non.puzzle = solve::cluesOf(p);
                const std::string name = "rand" + std::to_string(percent) + "_" + std::to_string(n) + "x" +
                                         std::to_string(n) + "_s" + std::to_string(seed);
                non.title = name;
                if (goals)
                    non.goal = p;
                std::ofstream out(dir + "/" + name + ".non", std::ios::binary);
                out << solve::formatNon(non);
                (out ? written : failed) += 1;
            }
    std::printf("%d puzzles written to %s\n", written, dir.c_str());
    return failed ? 1 : 0;
}
