// What the steps of one solve share, inside the solver: the solutions found so far, and the steps
// after propagation (probing, the own depth-first search, the SAT race).
#pragma once

#include "solve/budget.h"
#include "solve/propagation.h"
#include "solve/solver.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace solve::detail {

inline bool decided(const std::vector<Cell>& grid)
{
    return std::memchr(grid.data(), static_cast<int>(Cell::Unknown), grid.size()) == nullptr;
}

inline Picture pictureOfGrid(const Propagator& e, const Cell* grid)
{
    Picture picture(e.width, e.height);
    for (int c = 0; c < e.cells(); ++c)
        picture.cells[c] = grid[c] == Cell::Filled ? 1 : 0;
    return picture;
}

// The share of the board's cells the row clues fill.
inline double filledShare(const Propagator& e)
{
    long long filled = 0;
    for (int l = 0; l < e.height; ++l)
        for (int j = 0; j < e.runCount(l); ++j)
            filled += e.runsOf(l)[j];
    return e.cells() > 0 ? static_cast<double>(filled) / e.cells() : 0;
}

// Up to two distinct solutions.
struct Found {
    std::vector<Picture> solutions;
    void add(Picture p)
    {
        for (const Picture& s : solutions)
            if (s == p)
                return;
        if (solutions.size() < 2)
            solutions.push_back(std::move(p));
    }
    bool two() const { return solutions.size() >= 2; }
};

// Tries both values of every undecided cell: a value that contradicts fixes the other, and cells
// both values agree on are fixed too. Solutions met on the way are kept. Stops, at a fixpoint, when
// `until` comes, so that on a large board the back end still has its share of the budget.
Outcome probe(Propagator& e, std::vector<Cell>& grid, Budget& budget, Effort& effort, Found& found,
              Clock::time_point until);

// Depth-first search on an explicit stack of grids; stops at two solutions. Bounded by `until`: when it
// comes first, *gaveUp is set and what was found so far is kept (grid is then any branch's state).
Outcome search(Propagator& e, std::vector<Cell>& grid, Budget& budget, Effort& effort, Found& found,
               Clock::time_point until = Clock::time_point::max(), bool* gaveUp = nullptr);

// A solution other than `first` that differs from it in four open cells of two rows and two columns,
// where there is one; boards up to 64 cells a side.
bool secondBySwap(const Propagator& e, const std::vector<Cell>& grid, const Picture& first, Picture& second);

// CaDiCaL on what propagation and probing left, raced on a second core when it takes long.
Outcome satSearch(const Propagator& e, const std::vector<Cell>& grid, const Limits& limits, Budget& budget,
                  Effort& effort, Found& found);

} // namespace solve::detail
