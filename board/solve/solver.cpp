// Whole-puzzle solving, step by step, from a blank board or from known cells: line propagation, a short
// depth-first search, probing, then a complete back end (the SAT race or the own search) that stops at
// two solutions.
#include "solve/solver.h"

#include "solve/known_solve.h"

#include "backends.h"
#include "sat_encoding.h"

namespace solve {

const char* verdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::None: return "none";
    case Verdict::Unique: return "unique";
    case Verdict::Multiple: return "multiple";
    case Verdict::Undecided: break;
    }
    return "undecided";
}

using namespace detail;

bool propagateLines(const Puzzle& puzzle, std::vector<Cell>& grid)
{
    Propagator e(puzzle);
    if (static_cast<int>(grid.size()) != e.cells() || !e.fits())
        return false;
    Budget budget;
    Effort effort;
    e.seedAll();
    return e.propagate(grid.data(), budget, effort) == Outcome::Fixpoint;
}

namespace {

// The caller's answer, where it has the clues and every cell line logic decided from the known ones.
bool knownAnswer(const Puzzle& puzzle, const Picture& answer, const std::vector<Cell>& grid)
{
    if (!satisfies(puzzle, answer) || answer.cells.size() != grid.size())
        return false;
    for (std::size_t c = 0; c < grid.size(); ++c)
        if (grid[c] != Cell::Unknown && (grid[c] == Cell::Filled) != (answer.cells[c] != 0))
            return false;
    return true;
}

// The one pipeline: line logic from `grid` (blank, or a caller's known cells), then a short depth-first
// search, probing and a complete back end, each only where the step before left cells open.
Result solveFrom(const Puzzle& puzzle, std::vector<Cell> grid, bool blank, const Limits& limits, bool oneIsEnough)
{
    awaitFreed(); // the last large solve's memory back first, before this one's clock starts
    Budget budget(limits.seconds, limits.cancel);
    Result result;
    // One engine per thread, so a small puzzle's solve allocates next to nothing.
    thread_local Propagator engine;
    Propagator& e = engine;
    e.load(puzzle);
    if (blank)
        grid.assign(e.cells(), Cell::Unknown);
    Found found;
    // A picture no solve can find, so that the steps, which stop at two, stop at the first real one.
    if (oneIsEnough)
        found.solutions.push_back(Picture{});

    auto done = [&](Verdict v) {
        if (oneIsEnough) {
            std::erase(found.solutions, Picture{});
            if (v != Verdict::Undecided)
                v = found.solutions.empty() ? Verdict::None : Verdict::Unique;
        }
        result.verdict = v;
        if (v == Verdict::Undecided)
            result.cancelled = budget.cancelled();
        if (v == Verdict::Unique || v == Verdict::Multiple)
            result.solutions = std::move(found.solutions);
        result.milliseconds = budget.milliseconds();
        return std::move(result); // a copy would allocate the grid and the solutions again
    };

    if (static_cast<int>(grid.size()) != e.cells())
        return done(Verdict::None);
    if (!e.fits()) {
        if (blank)
            result.lineLogic = grid;
        return done(Verdict::None);
    }
    if (blank)
        e.seedBlank();
    else
        e.seedAll();
    Outcome o = e.propagate(grid.data(), budget, result.effort);
    if (o == Outcome::Fixpoint && decided(grid)) {
        // Solved by line logic: the grid is what line logic decided, with nothing left to search.
        result.lineSolved = true;
        found.add(pictureOfGrid(e, grid.data()));
        result.lineLogic = std::move(grid);
        return done(Verdict::Unique);
    }
    result.lineLogic = grid;
    if (o == Outcome::Spent)
        return done(Verdict::Undecided);
    if (o == Outcome::Contradiction)
        return done(Verdict::None);
    if (limits.answer && knownAnswer(puzzle, *limits.answer, grid)) {
        Picture answer = *limits.answer;
        for (std::uint8_t& cell : answer.cells)
            cell = cell != 0; // as the solver's own pictures, so that it is not taken for another
        found.add(std::move(answer));
        if (found.two())
            return done(Verdict::Multiple);
    }

    if (limits.searchFirstMs > 0 && limits.backend == Backend::Sat) {
        std::vector<Cell> branch = grid;
        bool gaveUp = false;
        const Clock::time_point until =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double, std::milli>(limits.searchFirstMs));
        o = search(e, branch, budget, result.effort, found, until, &gaveUp);
        if (o == Outcome::Spent)
            return done(Verdict::Undecided);
        if (found.two())
            return done(Verdict::Multiple);
        if (!gaveUp)
            return done(found.solutions.empty() ? Verdict::None : Verdict::Unique);
        // Cut short: probing and CaDiCaL take over from line logic's grid, knowing its solution if any.
        Picture swapped;
        if (found.solutions.size() == 1 && secondBySwap(e, grid, found.solutions.front(), swapped)) {
            found.add(std::move(swapped));
            return done(Verdict::Multiple);
        }
    }

    if (limits.probing) {
        // A fifth of the budget: on 200 × 200 boards one sweep of probes would take all of it.
        o = probe(e, grid, budget, result.effort, found, budget.share(0.2));
        if (o == Outcome::Spent)
            return done(Verdict::Undecided);
        if (found.two())
            return done(Verdict::Multiple);
        if (o == Outcome::Contradiction)
            return done(found.solutions.empty() ? Verdict::None : Verdict::Unique);
        if (decided(grid)) {
            found.add(pictureOfGrid(e, grid.data()));
            return done(found.two() ? Verdict::Multiple : Verdict::Unique);
        }
    }

    // A formula too large for the SAT back end's memory is left to the own search, which keeps only grids:
    // on random 200 × 200 boards CaDiCaL took 1–1.6 GB and decided none within 10 s.
    if (limits.backend == Backend::Search || satBytes(e) > SatMemory)
        o = search(e, grid, budget, result.effort, found);
    else
        o = satSearch(e, grid, limits, budget, result.effort, found);
    if (o == Outcome::Spent)
        return done(Verdict::Undecided);
    if (found.two())
        return done(Verdict::Multiple);
    return done(found.solutions.empty() ? Verdict::None : Verdict::Unique);
}

} // namespace

Result solvePuzzle(const Puzzle& puzzle, const Limits& limits)
{
    return solveFrom(puzzle, {}, true, limits, false);
}

Result solveKnown(const Puzzle& puzzle, const std::vector<Cell>& known, const Limits& limits, bool oneIsEnough)
{
    return solveFrom(puzzle, known, false, limits, oneIsEnough);
}

} // namespace solve
