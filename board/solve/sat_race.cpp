// The SAT race: one CaDiCaL run, and when it outlasts a few thousand conflicts a rival in the other
// configuration (CaDiCaL's for satisfiable formulas, or its usual one) on a second core and belief propagation
// (with CaDiCaL's help) on a third (with two cores, on the second before the rival); the first to finish
// decides.
#include "belief_first.h"
#include "sat_encoding.h"

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace solve::detail {

// Freeing a 200 × 200 board's SAT instance takes a third of a second: it is done on a thread of its own,
// so the verdict does not wait for it. Never destroyed, as such a thread may outlast main.
struct Freeing {
    std::mutex mutex;
    std::condition_variable idle;
    int pending = 0;
};

Freeing& freeing()
{
    static Freeing* const f = new Freeing;
    return *f;
}

void freeInBackground(std::unique_ptr<SatRun> first, std::unique_ptr<SatRun> rival)
{
    Freeing& f = freeing();
    {
        std::lock_guard<std::mutex> lock(f.mutex);
        ++f.pending;
    }
    auto release = [&f, first = std::move(first), rival = std::move(rival)]() mutable {
        first.reset();
        rival.reset();
        std::lock_guard<std::mutex> lock(f.mutex);
        if (--f.pending == 0)
            f.idle.notify_all();
    };
    try {
        std::thread(std::move(release)).detach();
    } catch (...) {
        // No thread to be had: freed here, when `release` goes out of scope.
        std::lock_guard<std::mutex> lock(f.mutex);
        if (--f.pending == 0)
            f.idle.notify_all();
    }
}

// CaDiCaL on what propagation and probing left. A run that outlasts a few thousand conflicts is
// raced, on a second core, against one in CaDiCaL's configuration for satisfiable formulas: on the
// hardest corpus puzzles each of the two was sometimes two or three times faster than the other.
Outcome satSearch(const Propagator& e, const std::vector<Cell>& grid, const Limits& limits, Budget& budget,
                  Effort& effort, Found& found)
{
    constexpr int QuickConflicts = 3000;
    std::atomic<bool> done{false};
    // From a known solution the first run is the one in the configuration for satisfiable formulas: with a
    // random 40 % 50 × 50's own picture it found the second in 92 ms where the other took 620; the rival, in
    // the other, is kept for the proof that there is none.
    // (A solve that stops at the first solution holds an empty picture in its place.)
    const bool known = !found.solutions.empty() && static_cast<int>(found.solutions.front().cells.size()) == e.cells();
    auto first = std::make_unique<SatRun>(e, grid, limits.second, found, budget, done, known);
    Outcome o = first->run(QuickConflicts);
    std::unique_ptr<SatRun> rival;
    Outcome rivalOutcome = Outcome::Spent;
    bool rivalWon = false;
    Picture believed;
    if (o == Outcome::Spent && first->paused) {
        const int cores = usableCores();
        const bool thirdCore = cores > 2;
        std::thread other;
        std::atomic<int> winner{-1};
        // Decided from the clues before the rival is built: two instances must fit the back end's memory.
        if (std::thread::hardware_concurrency() > 1 && 2 * satBytes(e) <= SatMemory) {
            try {
                // The rival encodes on its own thread, so the first run goes on meanwhile. Out of memory,
                // it gives up and the first run goes on alone.
                other = std::thread([&]() {
                    // With no third core, belief propagation has the second one for its first 3 s: with
                    // CaDiCaL's help it decided random 40 % 40 × 40 and 50 × 50 boards in 0.2–3 s that the
                    // race left undecided at 10 s (given 2 s, a few were still undecided on a busy machine).
                    try {
                        if (!known && !thirdCore) {
                            int none = -1;
                            if (firstByBeliefs(e, grid, budget, done, believed, 3.0) &&
                                winner.compare_exchange_strong(none, 2)) {
                                done = true;
                                return;
                            }
                            if (done)
                                return;
                        }
                        rival = std::make_unique<SatRun>(e, grid, limits.second, found, budget, done, !known);
                        rivalOutcome = rival->run(-1);
                    } catch (const std::bad_alloc&) {
                        rival.reset();
                        rivalOutcome = Outcome::Spent;
                    }
                    int none = -1;
                    if (rivalOutcome != Outcome::Spent && winner.compare_exchange_strong(none, 1))
                        done = true;
                });
            } catch (const std::system_error&) {
                // No thread to be had: the first run goes on alone.
            }
        }
        // Belief propagation on a third core looks for a first solution, with CaDiCaL's help: on random 40 %
        // boards of 40 × 40 and more it met one in tens of milliseconds to a few seconds where CaDiCaL took
        // seconds to minutes. With a fourth core, a second one, the messages alone with other noise, for half
        // as long: on the boards they lead to a picture they often do so several times sooner. None is needed
        // where the runs started from a known solution.
        std::thread beliefs[2];
        const int searches = known ? 0 : cores > 3 ? 2 : thirdCore ? 1 : 0;
        for (int k = 0; k < searches; ++k) {
            try {
                beliefs[k] = std::thread([&, k]() {
                    Picture mine;
                    int none = -1;
                    if (firstByBeliefs(e, grid, budget, done, mine, k == 0 ? 8.0 : 4.0, 1 + k, k == 0) &&
                        winner.compare_exchange_strong(none, 2)) {
                        believed = std::move(mine);
                        done = true;
                    }
                });
            } catch (const std::system_error&) {
                // No thread to be had: the race goes on without it.
            }
        }
        // Joined on every way out, a thrown std::bad_alloc included.
        struct Join {
            std::thread& thread;
            std::thread (&beliefs)[2];
            std::atomic<bool>& done;
            ~Join()
            {
                done = true;
                if (thread.joinable())
                    thread.join();
                for (std::thread& b : beliefs)
                    if (b.joinable())
                        b.join();
            }
        } join{other, beliefs, done};
        o = first->run(-1);
        int none = -1;
        if (o != Outcome::Spent && winner.compare_exchange_strong(none, 0))
            done = true;
        done = true;
        if (other.joinable())
            other.join();
        for (std::thread& b : beliefs)
            if (b.joinable())
                b.join();
        rivalWon = winner.load() == 1;
        // Belief propagation met a first solution and stopped the runs: the first goes on to a second.
        if (winner.load() == 2 && o == Outcome::Spent && !budget.overAt(Clock::now())) {
            done = false;
            first->takeFirst(believed);
            o = first->found.two() ? Outcome::Fixpoint : first->run(-1);
        }
    }
    SatRun& best = rivalWon ? *rival : *first;
    if (rivalWon)
        o = rivalOutcome;
    effort.conflicts += first->conflicts() + (rival ? rival->conflicts() : 0);
    effort.nodes += first->nodes + (rival ? rival->nodes : 0);
    found = std::move(best.found);
    if (o == Outcome::Spent)
        budget.check();
    if (e.cells() > 64 * 64)
        freeInBackground(std::move(first), std::move(rival));
    return o;
}

} // namespace solve::detail

namespace solve {

void awaitFreed()
{
    detail::Freeing& f = detail::freeing();
    std::unique_lock<std::mutex> lock(f.mutex);
    f.idle.wait(lock, [&f] { return f.pending == 0; });
}

} // namespace solve
