// The SAT back end's encoding of a board for CaDiCaL, and one resumable CaDiCaL run over it.
#pragma once

#include "backends.h"

#include <cadical.hpp>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace solve::detail {

// Stops a SAT run, from any thread: the budget's clock or cancel flag, or a rival run that finished.
class Stop : public CaDiCaL::Terminator {
public:
    Stop(const Budget& budget, const std::atomic<bool>& done) : budget_(budget), done_(done) {}
    bool terminate() override { return done_.load(std::memory_order_relaxed) || budget_.overAt(Clock::now()); }

private:
    const Budget& budget_;
    const std::atomic<bool>& done_;
};

class ConflictCount : public CaDiCaL::Learner {
public:
    std::uint64_t count = 0;
    bool learning(int) override
    {
        ++count;
        return false;
    }
    void learn(int) override {}
};

class Encoding;

// What one CaDiCaL instance over the encoding of these clues takes, about, in bytes, worked out from the
// clues alone before anything is built (measured: up to some 800 bytes per start variable with its clauses and what CaDiCaL learns).
std::size_t satBytes(const Propagator& e);

// The SAT back end's share of memory: on a random 200 × 200 one instance took 390 MB and the race two.
constexpr std::size_t SatMemory = std::size_t{192} << 20;

// One CaDiCaL instance over the encoding, resumable: run() goes on from where a conflict limit
// stopped it, first to a solution, then to a second one (or the proof there is none).
class SatRun {
public:
    SatRun(const Propagator& e, const std::vector<Cell>& grid, SecondSolution second, const Found& found,
           const Budget& budget, const std::atomic<bool>& done, bool satConfiguration);
    ~SatRun();

    // Fixpoint: decided (found holds the solutions); Spent: stopped or out of conflicts (see paused).
    Outcome run(int conflictLimit);
    // A first solution found by another search, taken as this run's own: run() then looks for a second
    // one, with this one's cells as CaDiCaL's phases.
    void takeFirst(const Picture& first);

    std::uint64_t conflicts() const { return conflicts_.count; }
    Found found;
    std::uint64_t nodes = 0;
    bool paused = false;

private:
    bool stopped() { return stop_.terminate(); }
    Picture model();
    void start(const Found& found, bool satConfiguration);
    Outcome steps(int conflictLimit);

    const Propagator& e_;
    const std::vector<Cell>& grid_;
    SecondSolution second_;
    // CaDiCaL is not safe against a std::bad_alloc thrown inside it: its destructor then frees blocks it
    // never finished setting up. Such an instance is released here, never deleted.
    std::unique_ptr<CaDiCaL::Solver> solver_ = std::make_unique<CaDiCaL::Solver>();
    CaDiCaL::Solver& s_ = *solver_;
    Stop stop_;
    ConflictCount conflicts_;
    std::unique_ptr<Encoding> enc_;
    // 0: symmetric solutions looked for; 1: none found; 2: a symmetric one; 3: after a first solution;
    // 4: its blocking clause added.
    int stage_ = 0;
    int attempt_ = 0;          // the symmetry whose symmetric solutions are looked for
    int attemptConflicts_ = 0; // spent on that so far
    Picture latest_; // the last solution CaDiCaL found, or the known one it started from
    bool knownStart_ = false; // the first solution came with the run, not from CaDiCaL
    int cell_ = 0;
};

} // namespace solve::detail

namespace solve::detail {

// CaDiCaL over the encoding, asked again and again whether some cells' values can be completed to a picture:
// what it learns in one call, it keeps for the next. Built at the first ask, so a search that meets a
// picture without asking takes none of its memory. `grid` must outlive it.
class AssumingSat {
public:
    AssumingSat(const Propagator& e, const std::vector<Cell>& grid, const Budget& budget, const std::atomic<bool>& done);
    ~AssumingSat();

    // 10: a picture (in `picture`) with those values and the grid's; 20: none, and `failed` the indices
    // (into `cells`) of the values the proof used, empty when the grid alone has none; 0: out of
    // conflicts or stopped.
    int solveUnder(const std::vector<int>& cells, const std::vector<Cell>& values, int conflicts,
                   std::vector<int>& failed, Picture& picture);
    // From now on: not all of these cells have these values.
    void forbid(const std::vector<int>& cells, const std::vector<Cell>& values);

private:
    bool ready();
    // After a std::bad_alloc inside CaDiCaL: the instance is released, never deleted (see SatRun).
    void broken();
    int literal(int cell, Cell value) const;

    const Propagator& e_;
    const std::vector<Cell>& grid_;
    Stop stop_;
    std::unique_ptr<CaDiCaL::Solver> solver_;
    std::unique_ptr<Encoding> enc_;
    bool broken_ = false;
};

} // namespace solve::detail
