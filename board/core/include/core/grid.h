// A square grid of 16-bit cells indexed (x, y), column first.
#pragma once

#include "core/puzzle_types.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace board {

class Grid {
public:
    Grid() = default;
    explicit Grid(Int16 size) : size_(size), cells_(static_cast<std::size_t>(size) * size, 0) {}

    Int16 size() const { return size_; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < size_ && y < size_; }

    // Throws std::out_of_range outside 0 … size − 1: a subscript error.
    Int16 at(int x, int y) const { return cells_[index(x, y)]; }
    void set(int x, int y, Int16 v) { cells_[index(x, y)] = v; }

    // Unchecked access for loops already bounded by size().
    Int16 operator()(int x, int y) const { return cells_[static_cast<std::size_t>(x) * size_ + y]; }
    Int16& operator()(int x, int y) { return cells_[static_cast<std::size_t>(x) * size_ + y]; }

    void fill(Int16 v) { std::fill(cells_.begin(), cells_.end(), v); }
    bool operator==(const Grid&) const = default;

private:
    std::size_t index(int x, int y) const
    {
        if (!contains(x, y))
            throw std::out_of_range("cell outside the grid");
        return static_cast<std::size_t>(x) * size_ + y;
    }

    Int16 size_ = 0;
    std::vector<Int16> cells_;
};

} // namespace board
