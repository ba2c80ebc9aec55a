// The marking rules of both programs as pure functions: the left and right buttons, the letter keys, the solve test.
#pragma once

#include "core/grid.h"

namespace board {

enum class Program { Editor, Player };

// What the current right-button stroke of the player does, decided by the first cell it acts on.
enum class CrossMode : Int16 { Undecided = 0, Crossing = 1, Emptying = 2, Uncrossing = 3 };

// A cell's change: whether anything happens, and the value it gets.
struct Mark {
    bool acts = false;
    Int16 value = Empty;
    bool operator==(const Mark&) const = default;
};

// The left button fills a cell; in the player a cross is safe from it.
Mark leftButton(Program, Int16 cell);

struct RightStep {
    Mark mark;
    CrossMode mode; // the stroke's mode after this cell
    bool operator==(const RightStep&) const = default;
};

// The player's right button: an empty cell is crossed, a filled one emptied, a crossed one emptied,
// each only while the stroke is undecided or already doing that same thing.
RightStep rightButton(Int16 cell, CrossMode mode);

// C fills the cursor cell unless it is crossed, X empties it, Z (player only) crosses it.
Mark letterKey(Program, Int16 KeyCode, Int16 cell);
// In the player every key runs the solve test after its mark, except C refused by a cross.
bool keyRunsSolveTest(Int16 KeyCode, Int16 cell);

// True when the filled cells of board are exactly those of answer (crosses count as not filled).
bool solved(const Grid& board, const Grid& answer);

} // namespace board
