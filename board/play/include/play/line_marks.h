// What a line's marks say against its clue: whether they contradict it, and which runs they settle.
#pragma once

#include "core/grid.h"

#include <vector>

namespace board {

// One line as the user marked it: `cells[i]` Filled, Crossed, or anything else for unmarked; `clues`
// its clue runs in order (none for an empty line). A placement of the clue is consistent with the
// marks when it covers every filled cell and no crossed one.

// No placement of the clue is consistent with the marks.
bool lineContradicts(const Int16* clues, int count, const Int16* cells, int n);

// Entry k is 1 when run k lies on the same cells in every consistent placement and the user has
// filled all of them: closed at both ends so that only that run can be it. All 0 on a contradiction.
std::vector<char> settledRuns(const Int16* clues, int count, const Int16* cells, int n);

// Both at once, in one pass over the line each way (the settled runs only when asked for).
struct LineReading {
    bool contradicts = false;
    std::vector<char> settled; // as settledRuns; empty when not asked for
};
LineReading readLine(const Int16* clues, int count, const Int16* cells, int n, bool settled);

} // namespace board
