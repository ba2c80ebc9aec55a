// The player's Open: a puzzle file through the one opener onto the board; a .non file refused with a
// message that says why, one without a goal solved first while the user waits.
#pragma once

#include "play/puzzle_open.h"
#include "toolkit/background_solve.h"

#include <QObject>
#include <QString>

namespace teselka {

class PlayerWindow;

class PuzzleOpener : public QObject {
    Q_OBJECT
public:
    explicit PuzzleOpener(PlayerWindow& window);

    // The file at `path` by its type. A .dat file that is no puzzle changes nothing and says nothing.
    void open(const QString& path);
    // A .non puzzle is being solved before it opens.
    bool busy() const { return solve_.busy(); }
    // Stops a solve in progress; its result, if it still comes, is dropped.
    void cancel() { solve_.cancel(); }
    board::BackgroundSolve& background() { return solve_; }
    // The solver of a goal-less puzzle: solve::solvePuzzle, unless a test holds it back.
    void setSolver(play::Solver solver) { solver_ = std::move(solver); }

private:
    void finish(const QString& path, play::FileType type, const play::Opening& opening);

    PlayerWindow& window_;
    play::Solver solver_;
    board::BackgroundSolve solve_;
};

} // namespace teselka
