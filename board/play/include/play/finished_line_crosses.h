// The cells a finished line leaves to cross: its empty cells once its filled runs equal its clue.
#pragma once

#include "core/grid.h"

#include <utility>
#include <vector>

namespace board {

// Precondition: board and answer have the same size. For the row and the column through (x, y),
// each one whose filled runs equal the answer's clue, the cells of it that are neither filled nor
// crossed, as (x, y); a cell of both lines once.
std::vector<std::pair<Int16, Int16>> crossesForFinishedLines(const Grid& board, const Grid& answer, Int16 x, Int16 y);

} // namespace board
