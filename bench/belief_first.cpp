// Times the belief-propagation search for a first picture on each .non file given, one line each:
//   belief_first SECONDS FILE... — how long the search takes where line logic leaves the board open;
// BELIEF_SEED=N another seed for its restarts' noise; BELIEF_SAT=N CaDiCaL's conflicts for each ask (0: none);
// BELIEF_WAIT=N choices taken back before the first ask.
#include "solve/belief_search.h"

#include "corpus_non.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: belief_first SECONDS FILE...\n");
        return 2;
    }
    solve::BeliefLimits limits;
    limits.seconds = std::atof(argv[1]);
    if (const char* seed = std::getenv("BELIEF_SEED"))
        limits.seed = std::strtoull(seed, nullptr, 10);
    if (const char* sat = std::getenv("BELIEF_SAT"))
        limits.satConflicts = std::atoi(sat);
    if (const char* wait = std::getenv("BELIEF_WAIT"))
        limits.backtracksBeforeAsking = std::atoi(wait);
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        const auto puzzle = corpus::readNon(argv[i]);
        if (!puzzle) {
            std::fprintf(stderr, "%s: unreadable\n", argv[i]);
            ++failed;
            continue;
        }
        const std::clock_t cpu = std::clock();
        const auto start = std::chrono::steady_clock::now();
        const solve::BeliefResult r = solve::beliefSearch(*puzzle, {}, limits);
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
        const char* what = r.outcome == solve::BeliefOutcome::Found       ? "found"
                           : r.outcome == solve::BeliefOutcome::NoPicture ? "none"
                                                                           : "gave-up";
        const bool ok = r.outcome != solve::BeliefOutcome::Found || solve::satisfies(*puzzle, r.picture);
        if (!ok)
            ++failed;
        std::printf("%-40s %-8s wall %9.1f ms cpu %9.1f ms sweeps %8llu decisions %7llu backtracks %7llu restarts %5llu asks %6llu refuted %5llu%s\n",
                    argv[i], what, wall, cpuMs, static_cast<unsigned long long>(r.effort.sweeps),
                    static_cast<unsigned long long>(r.effort.decisions),
                    static_cast<unsigned long long>(r.effort.backtracks),
                    static_cast<unsigned long long>(r.effort.restarts),
                    static_cast<unsigned long long>(r.effort.satChecks),
                    static_cast<unsigned long long>(r.effort.refuted), ok ? "" : " WRONG");
        std::fflush(stdout);
    }
    return failed == 0 ? 0 : 1;
}
