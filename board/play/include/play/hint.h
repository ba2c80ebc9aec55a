// The player's hint: a mistake to show, else one cell that line logic or the answer gives.
#pragma once

#include "core/grid.h"
#include "solve/puzzle.h"

#include <cstdint>
#include <vector>

namespace solve {

// What the user has put on a cell.
using Mark = board::CellMark;

struct Hint {
    enum class Kind : std::uint8_t {
        Mistake,  // (x, y) contradicts the answer: filled where it is empty, or crossed where it is filled
        Deduced,  // line logic decides (x, y) from the clues and the marks: set it to `filled`
        Revealed, // line logic decides nothing new: (x, y) is the next unmarked cell, `filled` the answer's
        Complete, // no mistake and no unmarked cell
    };
    Kind kind = Kind::Complete;
    int x = -1;
    int y = -1;
    bool filled = false; // Deduced and Revealed: true to fill the cell, false to cross it;
                         // Mistake: true when the wrong mark is a fill, false when a cross
    bool operator==(const Hint&) const = default;
};

// Every search runs in reading order: rows from the top, each from the left. So the hint is the
// first mistake; else the first unmarked cell that some row or column, on its own, decides from
// its clue and the marks (filled marks as filled, crosses as empty); else the first unmarked cell.
// Preconditions: `answer` satisfies `puzzle`; `marks` is row-major with the puzzle's width × height
// cells.
Hint hint(const Puzzle& puzzle, const Picture& answer, const std::vector<Mark>& marks);

// The same on the player's grids (column first): `answer` cells equal to 1 are filled and give
// the clues; `board` cells equal to 1 are filled marks, 2 crosses, any other value no mark.
// Precondition: both grids of the same size.
Hint hintOnBoard(const board::Grid& answer, const board::Grid& board);

} // namespace solve
