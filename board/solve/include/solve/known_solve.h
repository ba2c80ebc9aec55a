// Solving under assumptions: the puzzle with some cells already fixed (a player's marks, say).
#pragma once

#include "solve/line_solver.h"
#include "solve/puzzle.h"
#include "solve/solver.h"

#include <vector>

namespace solve {

// The puzzle's solutions that agree with every decided cell of `known` (row-major, width × height
// cells, Unknown where free): None when there is none, else up to two in `solutions` as
// solvePuzzle gives them. With `oneIsEnough` it stops at the first: Unique then means "at least one".
// Precondition: wellFormed(puzzle) and known has the puzzle's cells.
Result solveKnown(const Puzzle& puzzle, const std::vector<Cell>& known, const Limits& limits = {},
                  bool oneIsEnough = false);

} // namespace solve
