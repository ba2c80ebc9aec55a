// The same steps as solvePuzzle, started from the given cells instead of a blank grid.
#include "solve/known_solve.h"

#include "backends.h"

namespace solve {

using namespace detail;

Result solveKnown(const Puzzle& puzzle, const std::vector<Cell>& known, const Limits& limits, bool oneIsEnough)
{
    Budget budget(limits.seconds, limits.cancel);
    Result result;
    thread_local Propagator engine;
    Propagator& e = engine;
    e.load(puzzle);
    std::vector<Cell> grid = known;
    Found found;
    // A picture no solve can find, so that the back ends, which stop at two, stop at the first real one.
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
        return result;
    };

    if (!e.fits() || static_cast<int>(grid.size()) != e.cells())
        return done(Verdict::None);
    e.seedAll();
    Outcome o = e.propagate(grid.data(), budget, result.effort);
    result.lineLogic = grid;
    if (o == Outcome::Spent)
        return done(Verdict::Undecided);
    if (o == Outcome::Contradiction)
        return done(Verdict::None);
    if (decided(grid)) {
        result.lineSolved = true;
        found.add(pictureOfGrid(e, grid.data()));
        return done(Verdict::Unique);
    }
    if (limits.probing) {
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
    if (limits.backend == Backend::Search)
        o = search(e, grid, budget, result.effort, found);
    else
        o = satSearch(e, grid, limits, budget, result.effort, found);
    if (o == Outcome::Spent)
        return done(Verdict::Undecided);
    if (found.two())
        return done(Verdict::Multiple);
    return done(found.solutions.empty() ? Verdict::None : Verdict::Unique);
}

} // namespace solve
