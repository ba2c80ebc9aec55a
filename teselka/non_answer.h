// What the player makes of a .non puzzle: the answer grid it plays against, or why it refuses the file.
#pragma once

#include "core/grid.h"
#include "formats/non_file.h"
#include "solve/solver.h"

#include <atomic>
#include <optional>
#include <string_view>

namespace teselka {

enum class NonRefusal {
    None,
    Unreadable,   // the file could not be read
    Malformed,    // not the .non format: `fault` says what, `line` where (0 for the whole file)
    NotSquare,    // width and height differ
    TooLarge,     // square, but more than board::MaxPuzzleSize cells a side
    GoalMismatch, // its goal picture does not give its clues
    NoSolution,   // no picture gives its clues
    Undecided,    // the solver ran out of time
    Cancelled,    // a newer request stopped the solver
};

struct NonAnswer {
    NonRefusal refusal = NonRefusal::None;
    int line = 0;
    solve::NonFault fault = solve::NonFault::None;
    int width = 0;
    int height = 0;
    board::Grid answer; // the picture to play against, when nothing refused it
};

// Parses and checks a .non file without solving it. When the file has no goal, `toSolve` gets the
// puzzle whose solution is the answer (and the result refuses nothing and has no answer yet).
NonAnswer readNon(std::string_view text, std::optional<solve::Puzzle>& toSolve);

// The answer of a goal-less puzzle: one of its solutions (any counts, since any solves the board).
// Safe on a worker thread; `cancel` stops it.
NonAnswer solveNon(const solve::Puzzle& puzzle, const std::atomic<bool>* cancel, double seconds = 10.0);

} // namespace teselka
