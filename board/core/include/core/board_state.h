// The board of one window: size, the three grids and the keyboard cursor.
#pragma once

#include "core/grid.h"

namespace board {

struct BoardState {
    Int16 GridSize = 15;
    Grid Board;   // what the user set: 0 empty, 1 filled, 2 crossed
    Grid Visited; // 1 on the cell the current stroke last acted on
    Grid Answer;  // the picture the clues come from
    Int16 CurX = 0;
    Int16 CurY = 0;

    BoardState() { rebuild(); }

    // Fresh all-zero grids for the current GridSize, cursor at (0, 0).
    void rebuild();

    // Idou1: moves the cursor for the four arrow keys, wrapping at every edge.
    void Idou1(Int16 KeyCode);
};

} // namespace board
