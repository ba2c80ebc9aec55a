#include "core/board_state.h"

#include "core/keys.h"

namespace board {

void BoardState::rebuild()
{
    CurX = 0;
    CurY = 0;
    Board = Grid(GridSize);
    Visited = Grid(GridSize);
    Answer = Grid(GridSize);
}

void BoardState::Idou1(Int16 KeyCode)
{
    const Int16 last = GridSize - 1;
    switch (KeyCode) {
    case keys::Up: CurY = CurY == 0 ? last : CurY - 1; break;
    case keys::Down: CurY = CurY >= last ? 0 : CurY + 1; break;
    case keys::Left: CurX = CurX == 0 ? last : CurX - 1; break;
    case keys::Right: CurX = CurX >= last ? 0 : CurX + 1; break;
    default: break;
    }
}

} // namespace board
