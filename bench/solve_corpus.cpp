// Times every back end on every puzzle of a corpus directory (manifest.csv, non/), one line each:
//   solve_corpus DIR [NAME-SUBSTRING] — the figures the back-end choice in solver.h rests on.
#include "solve/solver.h"

#include "corpus_non.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: solve_corpus DIR [NAME-SUBSTRING] [SECONDS]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const char* filter = argc > 2 ? argv[2] : "";
    const double seconds = argc > 3 ? std::atof(argv[3]) : 10;
    struct Config {
        const char* name;
        solve::Backend backend;
        solve::SecondSolution second;
        bool probing;
        double searchFirstMs = 0;
    };
    const Config configs[] = {
        {"dfs2+probe+sat/block", solve::Backend::Sat, solve::SecondSolution::Blocking, true, 2},
        {"dfs10+probe+sat/blk", solve::Backend::Sat, solve::SecondSolution::Blocking, true, 10},
        {"probe+sat/cell", solve::Backend::Sat, solve::SecondSolution::PerCell, true},
        {"probe+sat/block", solve::Backend::Sat, solve::SecondSolution::Blocking, true},
        {"sat/cell", solve::Backend::Sat, solve::SecondSolution::PerCell, false},
        {"sat/block", solve::Backend::Sat, solve::SecondSolution::Blocking, false},
        {"probe+search", solve::Backend::Search, solve::SecondSolution::PerCell, true},
        {"search", solve::Backend::Search, solve::SecondSolution::PerCell, false},
    };
    std::printf("%-24s %-8s", "puzzle", "truth");
    for (const auto& c : configs)
        std::printf(" %16s", c.name);
    std::printf("\n");
    int wrong = 0;
    for (const auto& e : corpus::readManifest(dir + "/manifest.csv")) {
        if (!std::strstr(e.name.c_str(), filter))
            continue;
        const auto puzzle = corpus::readNon(dir + "/non/" + e.name + ".non");
        if (!puzzle)
            continue;
        std::printf("%-24s %-8s", e.name.c_str(), e.unique ? "unique" : "multiple");
        for (const auto& c : configs) {
            solve::Limits limits;
            limits.seconds = seconds;
            limits.backend = c.backend;
            limits.second = c.second;
            limits.probing = c.probing;
            limits.searchFirstMs = c.searchFirstMs;
            const auto r = solve::solvePuzzle(*puzzle, limits);
            const bool agrees = r.verdict == (e.unique ? solve::Verdict::Unique : solve::Verdict::Multiple);
            if (!agrees && r.verdict != solve::Verdict::Undecided)
                ++wrong;
            std::printf(" %15.2f%c", r.milliseconds, agrees ? ' ' : r.verdict == solve::Verdict::Undecided ? '?' : '!');
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    return wrong == 0 ? 0 : 1;
}
