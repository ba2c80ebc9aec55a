#include "play/drag_length.h"

#include <algorithm>

namespace board {

void DragCells::start(Int16 n)
{
    n_ = n < 0 ? 0 : n;
    seen_.assign(std::size_t(n_) * std::size_t(n_), 0);
    inRow_.assign(std::size_t(n_), 0);
    inColumn_.assign(std::size_t(n_), 0);
    count_ = 0;
}

void DragCells::add(Int16 x, Int16 y)
{
    if (x < 0 || y < 0 || x >= n_ || y >= n_)
        return;
    char& s = seen_[std::size_t(y) * std::size_t(n_) + std::size_t(x)];
    if (s)
        return;
    s = 1;
    ++inRow_[std::size_t(y)];
    ++inColumn_[std::size_t(x)];
    ++count_;
}

int DragCells::lengthAt(Int16 x, Int16 y) const
{
    if (x < 0 || y < 0 || x >= n_ || y >= n_)
        return 0;
    return std::max(inRow_[std::size_t(y)], inColumn_[std::size_t(x)]);
}

} // namespace board
