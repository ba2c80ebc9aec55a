#include "play/straight_stroke.h"

#include <cmath>
#include <cstdlib>

namespace board {

void StraightStroke::start(float X, float Y)
{
    running_ = true;
    axis_ = Axis::Undecided;
    cellX_ = int(std::floor(X));
    cellY_ = int(std::floor(Y));
}

void StraightStroke::keep(float& X, float& Y)
{
    if (!running_)
        return;
    if (axis_ == Axis::Undecided) {
        const int dx = int(std::floor(X)) - cellX_, dy = int(std::floor(Y)) - cellY_;
        if (dx == 0 && dy == 0)
            return;
        axis_ = std::abs(dx) >= std::abs(dy) ? Axis::Row : Axis::Column;
    }
    if (axis_ == Axis::Row)
        Y = float(cellY_) + 0.5f;
    else
        X = float(cellX_) + 0.5f;
}

} // namespace board
