// Undo and redo of the picture a window edits, shared by both programs: a step runs from its first
// change to the end of its stroke, key or command, and is brought back through the painter's sync.
#pragma once

#include "core/board_state.h"
#include "core/history.h"
#include "view/board_painter.h"

#include <functional>
#include <vector>

class QAction;

namespace board {

class PictureHistory {
public:
    // What one step brings back. The row placements ride along so that a row's two-digit clues come
    // back where the routine that drew them had put them; they do not make a step of their own.
    struct Snapshot {
        Grid Board;
        Grid Answer;
        Int16 CurX = 0;
        Int16 CurY = 0;
        std::vector<char> narrowRows;
        bool operator==(const Snapshot& o) const
        {
            return Board == o.Board && Answer == o.Answer && CurX == o.CurX && CurY == o.CurY;
        }
    };

    // keepsCursor: a step brings the cursor back too (the editor's); else the cursor stays where it is.
    PictureHistory(BoardState& state, BoardPainter& painter, bool keepsCursor)
        : state_(state), painter_(painter), keepsCursor_(keepsCursor)
    {
    }

    // Menu items enabled exactly while there is something to undo or redo; none unless given.
    void setActions(QAction* undo, QAction* redo);
    // The grey of the clues after a step is brought back (the player's finished lines); none unless set.
    std::function<ClueStyle()> style;

    // Opens a step before the first change, unless one is open already.
    void begin();
    bool stepOpen() const { return steps_.stepOpen(); }
    // Closes the open step, recording it if it changed the picture; returns whether it did.
    bool commit();
    // A fresh history, as after loading a document.
    void clear();
    // Close an open step (what a stroke held so far is a step of its own), then bring back the state
    // before the last step (or after the last undone one) and sync the painter to it.
    // False, with nothing changed on the board, when there is no such step.
    bool undo();
    bool redo();

    const History<Snapshot>& steps() const { return steps_; }

private:
    Snapshot snapshot() const;
    void restore(const Snapshot& s);
    void showChoices();

    BoardState& state_;
    BoardPainter& painter_;
    bool keepsCursor_;
    History<Snapshot> steps_;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
};

} // namespace board
