// The length a stroke has drawn, as the drag-length label counts it.
#pragma once

#include "core/grid.h"

#include <utility>
#include <vector>

namespace board {

// The cells a stroke has acted on, each once, in a board of size n.
class DragCells {
public:
    // A fresh stroke on a board of size n: no cells.
    void start(Int16 n);
    void add(Int16 x, Int16 y);
    // The acted-on cells in the row of (x, y) or in its column, whichever holds more.
    int lengthAt(Int16 x, Int16 y) const;
    bool empty() const { return count_ == 0; }

private:
    Int16 n_ = 0;
    std::vector<char> seen_;
    std::vector<int> inRow_, inColumn_;
    int count_ = 0;
};

} // namespace board
