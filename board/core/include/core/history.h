// Undo and redo over whole snapshots of what a window edits, one snapshot pair per step.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace board {

// T is the window's snapshot (grids, cursor, …): copyable and comparable with ==.
// A step is opened with the state before it and closed with the state after it; a step whose
// two states are equal is not recorded. Recording a step drops what could be redone.
template <class T>
class History {
public:
    static constexpr std::size_t DefaultDepth = 1000;

    // Keeps at most `depth` steps (at least one); the oldest is dropped first.
    explicit History(std::size_t depth = DefaultDepth) : depth_(depth > 0 ? depth : 1) {}

    // Opens a step. While one is open, a second begin keeps the first state: a stroke that gets
    // another button before its release stays one step.
    void begin(const T& before)
    {
        if (!open_)
            open_ = before;
    }

    bool stepOpen() const { return open_.has_value(); }

    // Closes the open step; returns whether it was recorded (it changed something).
    // Without an open step nothing happens.
    bool commit(const T& after)
    {
        if (!open_)
            return false;
        T before = std::move(*open_);
        open_.reset();
        if (before == after)
            return false;
        redo_.clear();
        undo_.push_back(Step{std::move(before), after});
        if (undo_.size() > depth_)
            undo_.pop_front();
        return true;
    }

    // Forgets an open step without recording it.
    void cancel() { open_.reset(); }

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    std::size_t undoCount() const { return undo_.size(); }
    std::size_t redoCount() const { return redo_.size(); }

    // The state before the last recorded step, which moves to the redo list.
    // Precondition: canUndo(). An open step is forgotten first.
    const T& undo()
    {
        open_.reset();
        redo_.push_back(std::move(undo_.back()));
        undo_.pop_back();
        return redo_.back().before;
    }

    // The state after the last undone step, which moves back to the undo list.
    // Precondition: canRedo(). An open step is forgotten first.
    const T& redo()
    {
        open_.reset();
        undo_.push_back(std::move(redo_.back()));
        redo_.pop_back();
        return undo_.back().after;
    }

    // A fresh history, as after opening a document.
    void clear()
    {
        undo_.clear();
        redo_.clear();
        open_.reset();
    }

private:
    struct Step {
        T before;
        T after;
    };

    std::size_t depth_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
    std::optional<T> open_;
};

} // namespace board
