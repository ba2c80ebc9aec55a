// Which lines of a board are finished: their runs of filled cells equal the clues of the answer's line.
#pragma once

#include "core/grid.h"

#include <vector>

namespace board {

// Precondition: board and answer have the same size, i inside it. Any cell value but Filled is not filled.
bool lineFinished(const Grid& board, const Grid& answer, bool column, Int16 i);

struct LineStatus {
    std::vector<char> columns, rows; // 1 where the line is finished
};
LineStatus lineStatus(const Grid& board, const Grid& answer);

// Every line finished: the board solves the puzzle, with this picture or any other of the same clues.
// False when the sizes differ.
bool allLinesFinished(const Grid& board, const Grid& answer);

} // namespace board
