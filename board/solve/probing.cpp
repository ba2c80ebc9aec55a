// Probing: both values of each undecided cell, each followed by propagation.
#include "backends.h"

namespace solve::detail {

Outcome probe(Propagator& e, std::vector<Cell>& grid, Budget& budget, Effort& effort, Found& found,
              Clock::time_point until)
{
    const int cells = e.cells();
    std::vector<Cell> tried[2] = {std::vector<Cell>(cells), std::vector<Cell>(cells)};
    bool changed = true;
    while (changed) {
        changed = false;
        for (int c = 0; c < cells; ++c) {
            if (grid[c] != Cell::Unknown)
                continue;
            if (Clock::now() >= until)
                return Outcome::Fixpoint;
            ++effort.probes;
            bool ok[2];
            for (int v = 0; v < 2; ++v) {
                tried[v] = grid;
                tried[v][c] = v == 0 ? Cell::Filled : Cell::Empty;
                e.seedCell(c);
                const Outcome o = e.propagate(tried[v].data(), budget, effort);
                if (o == Outcome::Spent)
                    return o;
                ok[v] = o == Outcome::Fixpoint;
                if (ok[v] && decided(tried[v]))
                    found.add(pictureOfGrid(e, tried[v].data()));
            }
            if (found.two())
                return Outcome::Fixpoint;
            if (!ok[0] && !ok[1])
                return Outcome::Contradiction;
            if (ok[0] != ok[1]) {
                grid.swap(tried[ok[0] ? 0 : 1]);
                changed = true;
                continue;
            }
            bool merged = false;
            e.seedCell(c); // cleared, then refilled below with the lines of merged cells
            for (int d = 0; d < cells; ++d)
                if (grid[d] == Cell::Unknown && tried[0][d] == tried[1][d] && tried[0][d] != Cell::Unknown) {
                    grid[d] = tried[0][d];
                    e.pushCell(d);
                    merged = true;
                }
            if (merged) {
                changed = true;
                const Outcome o = e.propagate(grid.data(), budget, effort);
                if (o != Outcome::Fixpoint)
                    return o;
            }
        }
    }
    return Outcome::Fixpoint;
}

} // namespace solve::detail
