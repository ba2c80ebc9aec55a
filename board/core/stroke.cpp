#include "core/stroke.h"

#include <cmath>

namespace board {

void Stroke::pointerDown(Int16 button, float X, float Y)
{
    if (!hooks_.inputOpen())
        return;
    // Positions far outside the surface (a drag past the screen edge) are outside the grid too.
    if (!(X >= 0.0f && Y >= 0.0f && X < 32768.0f && Y < 32768.0f))
        return;
    const auto x = static_cast<Int16>(std::floor(X));
    const auto y = static_cast<Int16>(std::floor(Y));
    if (!state_.Visited.contains(x, y))
        return;
    if (state_.Visited(x, y) == 1)
        return;
    if (button == LeftButton)
        hooks_.leftAction(x, y);
    else if (button == RightButton)
        hooks_.rightAction(x, y);
    Dragging = true;
    clearVisited();
    // A hook may have rebuilt the board; the cell is only marked while it still exists.
    if (state_.Visited.contains(x, y)) {
        state_.Visited(x, y) = 1;
        visitedX_ = x;
        visitedY_ = y;
    }
    hooks_.afterCell(x, y);
}

void Stroke::pointerMove(Int16 buttons, float X, float Y)
{
    if (Dragging)
        pointerDown(buttons, X, Y);
}

void Stroke::pointerUp()
{
    if (!hooks_.inputOpen())
        return;
    Dragging = false;
    clearVisited();
    hooks_.drawCursor();
    hooks_.onRelease();
}

void Stroke::keyDown(Int16 KeyCode)
{
    if (!hooks_.inputOpen())
        return;
    state_.Idou1(KeyCode);
    hooks_.drawGrid();
    hooks_.drawCursor();
    hooks_.keyAction(KeyCode);
}

void Stroke::reset()
{
    Dragging = false;
    clearVisited();
}

void Stroke::clearVisited()
{
    if (state_.Visited.contains(visitedX_, visitedY_))
        state_.Visited(visitedX_, visitedY_) = 0;
    visitedX_ = visitedY_ = -1;
}

} // namespace board
