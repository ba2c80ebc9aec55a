// Turns pointer strokes and keys on the board into cell actions through a program's hooks.
#pragma once

#include "core/board_state.h"

namespace board {

// What a program does with the strokes and keys; the only place the two programs differ.
class StrokeHooks {
public:
    virtual ~StrokeHooks() = default;
    virtual bool inputOpen() const { return true; }
    virtual void leftAction(Int16 x, Int16 y) = 0;
    virtual void rightAction(Int16 x, Int16 y) = 0;
    virtual void afterCell(Int16 x, Int16 y) = 0;
    virtual void keyAction(Int16 KeyCode) = 0;
    virtual void onRelease() {}
    // Drawing the machinery itself asks for: grid lines (Sen) and cursor outline (Syoki3).
    virtual void drawGrid() = 0;
    virtual void drawCursor() = 0;
};

// Button values: on a press the button, on a move the mask of held buttons.
enum : Int16 { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

class Stroke {
public:
    Stroke(BoardState& state, StrokeHooks& hooks) : state_(state), hooks_(hooks) {}

    void pointerDown(Int16 button, float X, float Y);
    void pointerMove(Int16 buttons, float X, float Y);
    void pointerUp();
    void keyDown(Int16 KeyCode);

    bool dragging() const { return Dragging; }
    // Ends any stroke in progress without running its release: a fresh board starts with none.
    void reset();

private:
    void clearVisited();

    BoardState& state_;
    StrokeHooks& hooks_;
    bool Dragging = false;
    // The one cell of Visited that may hold 1, so clearing costs nothing per cell.
    int visitedX_ = -1;
    int visitedY_ = -1;
};

} // namespace board
