// The drag-length label: how many cells the running stroke has acted on, beside the pointer.
#pragma once

#include "play/drag_length.h"

class QLabel;

namespace board {
class Surface;
}

namespace teselka {

class DragCounter {
public:
    explicit DragCounter(board::Surface* surface);

    // A stroke acted on cell (x, y) of a board of size n; `first` starts a new count.
    void acted(board::Int16 x, board::Int16 y, board::Int16 n, bool first);
    // The pointer is at board point (X, Y): the label follows it while shown.
    void pointerAt(float X, float Y);
    // The stroke ended: the label goes.
    void end();

    // The label, for tests: hidden unless a stroke is running with the option on.
    const QLabel* label() const { return label_; }

private:
    void place();

    board::Surface* surface_;
    QLabel* label_ = nullptr; // made at the first stroke
    board::DragCells cells_;
    float pointerX_ = 0, pointerY_ = 0;
};

} // namespace teselka
