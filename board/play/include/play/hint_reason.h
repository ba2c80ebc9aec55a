// The next cell a hint sets, with why: one line decides it, or assuming the other value in one line
// breaks a crossing line, or only the answer gives it.
// (The solver's explained steps could give these reasons one day; for now the line solver does.)
#pragma once

#include "core/grid.h"
#include "solve/puzzle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace solve {

// A line as the propagator numbers them: l < height is row l, else column l − height.
struct LineRef {
    bool column = false;
    int index = -1;
    bool operator==(const LineRef&) const = default;
};

struct ReasonedStep {
    enum class Kind : std::uint8_t {
        OneLine,  // `line` alone, from its clue and the marks, decides the cell
        TwoLines, // the other value, spread by line logic from `line` (the cell's row or column), leaves
                  // `broken` with no placement
        Answer,   // no line decides a cell: the solution gives it
        Complete, // every cell is marked
    };
    Kind kind = Kind::Complete;
    int x = -1;
    int y = -1;
    bool filled = false; // true to fill the cell, false to cross it
    LineRef line;
    LineRef broken;
    bool operator==(const ReasonedStep&) const = default;
};

// Reading order throughout: the first unmarked cell a single row or column decides; else the first
// unmarked cell whose other value, spread by line logic from its column and row (a few dozen line
// solves at most), leaves some line with no placement; else the first unmarked cell, as `solution` has it.
// Preconditions: `solution` satisfies `puzzle` and has every mark; `marks` row-major.
ReasonedStep reasonedStep(const Puzzle& puzzle, const Picture& solution, const std::vector<board::CellMark>& marks);

// The words for the player, UTF-8: 「3 行目の手がかりと今の印から決まります」,
// 「5 列目を塗ると 3 行目が成り立たなくなるため」, 「答えから」; empty for Complete.
std::string reasonWords(const ReasonedStep& step);

// The cells of a line, as (x, y).
std::vector<std::pair<int, int>> cellsOfLine(const LineRef& line, int width, int height);

} // namespace solve
