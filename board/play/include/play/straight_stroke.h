// Keeps a stroke to one row or column: the one of its first move off the first cell.
#pragma once

namespace board {

class StraightStroke {
public:
    // A stroke starts at board point (X, Y).
    void start(float X, float Y);
    // Where a move to (X, Y) is taken to be: unchanged until the pointer first leaves the start cell,
    // then held to the middle of the start cell's row (a move more across than down) or column.
    void keep(float& X, float& Y);
    void end() { running_ = false; }
    bool running() const { return running_; }

    enum class Axis { Undecided, Row, Column };
    Axis axis() const { return axis_; }

private:
    bool running_ = false;
    Axis axis_ = Axis::Undecided;
    int cellX_ = 0, cellY_ = 0;
};

} // namespace board
