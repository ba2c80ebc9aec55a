#include "view/picture_history.h"

#include <QAction>

namespace board {

void PictureHistory::setActions(QAction* undo, QAction* redo)
{
    undoAction_ = undo;
    redoAction_ = redo;
    showChoices();
}

PictureHistory::Snapshot PictureHistory::snapshot() const
{
    Snapshot s{state_.Board, state_.Answer, 0, 0, painter_.shownStyle().narrowRows};
    if (keepsCursor_) {
        s.CurX = state_.CurX;
        s.CurY = state_.CurY;
    }
    return s;
}

void PictureHistory::begin()
{
    if (!steps_.stepOpen()) // a stroke copies the picture once, at its first cell
        steps_.begin(snapshot());
}

bool PictureHistory::commit()
{
    if (!steps_.stepOpen() || !steps_.commit(snapshot()))
        return false;
    showChoices();
    return true;
}

void PictureHistory::clear()
{
    steps_.clear();
    showChoices();
}

void PictureHistory::restore(const Snapshot& s)
{
    state_.Board = s.Board;
    state_.Answer = s.Answer;
    if (keepsCursor_) {
        state_.CurX = s.CurX;
        state_.CurY = s.CurY;
    }
    ClueStyle look = style ? style() : ClueStyle{};
    look.narrowRows = s.narrowRows;
    painter_.sync(look);
    showChoices();
}

bool PictureHistory::undo()
{
    commit();
    if (!steps_.canUndo())
        return false;
    const Snapshot s = steps_.undo();
    restore(s);
    return true;
}

bool PictureHistory::redo()
{
    commit();
    if (!steps_.canRedo())
        return false;
    const Snapshot s = steps_.redo();
    restore(s);
    return true;
}

void PictureHistory::showChoices()
{
    if (undoAction_)
        undoAction_->setEnabled(steps_.canUndo());
    if (redoAction_)
        redoAction_->setEnabled(steps_.canRedo());
}

} // namespace board
