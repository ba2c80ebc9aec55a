// Between the board's square grids (column first, 1 = filled) and the solver's pictures.
#pragma once

#include "core/grid.h"
#include "solve/puzzle.h"

namespace solve {

Picture pictureOf(const board::Grid& grid);          // cells equal to 1 are filled
board::Grid gridOf(const Picture& picture);          // precondition: square, side ≤ 26

} // namespace solve
