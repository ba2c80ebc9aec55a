// The cells of the editor's drawing tools: a straight line, a rectangle, a flood fill, and their mirror images.
#pragma once

#include "core/grid.h"

#include <utility>
#include <vector>

namespace board {

using CellList = std::vector<std::pair<Int16, Int16>>;

// The cells of a straight line from (x0, y0) to (x1, y1), both ends included, in order from the first
// (Bresenham's: one cell per step along the longer axis, the nearest cell on the other).
CellList lineCells(Int16 x0, Int16 y0, Int16 x1, Int16 y1);

// The border cells of the rectangle with opposite corners (x0, y0) and (x1, y1), each once.
CellList rectangleOutline(Int16 x0, Int16 y0, Int16 x1, Int16 y1);
// Every cell of that rectangle, column by column.
CellList rectangleCells(Int16 x0, Int16 y0, Int16 x1, Int16 y1);

// The cells 4-connected to (x, y) that look like it: all filled, or all not filled (other digits show
// empty). Nothing for a cell outside the grid.
CellList floodArea(const Grid& grid, Int16 x, Int16 y);

// Which mirror images a change of a cell also makes on an n × n grid.
struct Symmetry {
    bool horizontal = false; // left and right: x ↔ n − 1 − x
    bool vertical = false;   // top and bottom: y ↔ n − 1 − y
    bool any() const { return horizontal || vertical; }
};

// The cells with their mirror images, each cell once, every cell followed by its images; cells outside
// the grid are left out.
CellList mirrored(const CellList& cells, Int16 n, Symmetry symmetry);

} // namespace board
