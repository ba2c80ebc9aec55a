// The SAT race: one CaDiCaL run, and when it outlasts a few thousand conflicts a rival in
// CaDiCaL's configuration for satisfiable formulas on a second core; the first to finish decides.
#include "sat_encoding.h"

#include <memory>
#include <thread>

namespace solve::detail {

// CaDiCaL on what propagation and probing left. A run that outlasts a few thousand conflicts is
// raced, on a second core, against one in CaDiCaL's configuration for satisfiable formulas: on the
// hardest corpus puzzles each of the two was sometimes two or three times faster than the other.
Outcome satSearch(const Propagator& e, const std::vector<Cell>& grid, const Limits& limits, Budget& budget,
                  Effort& effort, Found& found)
{
    constexpr int QuickConflicts = 3000;
    std::atomic<bool> done{false};
    SatRun first(e, grid, limits.second, found, budget, done, false);
    Outcome o = first.run(QuickConflicts);
    std::unique_ptr<SatRun> rival;
    Outcome rivalOutcome = Outcome::Spent;
    bool rivalWon = false;
    if (o == Outcome::Spent && first.paused) {
        if (std::thread::hardware_concurrency() > 1) {
            std::atomic<int> winner{-1};
            // The rival encodes on its own thread, so the first run goes on meanwhile.
            std::thread other([&]() {
                rival = std::make_unique<SatRun>(e, grid, limits.second, found, budget, done, true);
                rivalOutcome = rival->run(-1);
                int none = -1;
                if (rivalOutcome != Outcome::Spent && winner.compare_exchange_strong(none, 1))
                    done = true;
            });
            o = first.run(-1);
            int none = -1;
            if (o != Outcome::Spent && winner.compare_exchange_strong(none, 0))
                done = true;
            done = true;
            other.join();
            rivalWon = winner.load() == 1;
        } else {
            o = first.run(-1);
        }
    }
    SatRun& best = rivalWon ? *rival : first;
    if (rivalWon)
        o = rivalOutcome;
    effort.conflicts += first.conflicts() + (rival ? rival->conflicts() : 0);
    effort.nodes += first.nodes + (rival ? rival->nodes : 0);
    found = std::move(best.found);
    if (o == Outcome::Spent)
        budget.check();
    return o;
}

} // namespace solve::detail
