// The belief-propagation search as a rival of the SAT back end for a board's first solution.
#pragma once

#include "backends.h"

#include "solve/belief_search.h"

#include <atomic>
#include <cstdint>

namespace solve::detail {

class AssumingSat;

// The search on a loaded propagator and a grid line logic left at a fixpoint, until `until`, the budget or
// `stop` (any may be set from another thread: the budget is only read), asking `sat` (over the same clues
// and grid) along the way where given. Lines up to 64 cells (longer: GaveUp at once).
BeliefOutcome beliefSearch(Propagator& e, const std::vector<Cell>& grid, const Budget& budget,
                           const std::atomic<bool>* stop, Clock::time_point until, const BeliefLimits& limits,
                           Picture& picture, BeliefEffort& effort, AssumingSat* sat = nullptr);

// Looks for a first solution of what line logic and probing left in `grid`, on a propagator of its own, so
// that it may run on another thread beside CaDiCaL: until it finds one, `done` is set, the budget runs out
// or `seconds` are spent; `seed` picks its restarts' noise; `askSat`: with CaDiCaL's help after the
// first start (else the messages alone). False, at once, on boards it does not take (sides over 64), and
// when memory runs out.
bool firstByBeliefs(const Propagator& e, const std::vector<Cell>& grid, const Budget& budget,
                    const std::atomic<bool>& done, Picture& first, double seconds, std::uint64_t seed = 1,
                    bool askSat = true);

// The cores the process may run on (its affinity, as taskset sets it, not only the machine's count).
int usableCores();

} // namespace solve::detail
