#include "non_answer.h"

#include "formats/puzzle_file.h"
#include "play/grid_picture.h"

namespace teselka {

NonAnswer readNon(std::string_view text, std::optional<solve::Puzzle>& toSolve)
{
    toSolve.reset();
    NonAnswer out;
    const solve::NonParse parsed = solve::parseNon(text);
    if (!parsed.puzzle) {
        out.refusal = NonRefusal::Malformed;
        out.line = parsed.error.line;
        out.fault = parsed.error.fault;
        return out;
    }
    const solve::NonPuzzle& non = *parsed.puzzle;
    out.width = non.puzzle.width;
    out.height = non.puzzle.height;
    if (out.width != out.height) {
        out.refusal = NonRefusal::NotSquare;
        return out;
    }
    if (out.width < board::MinPuzzleSize || out.width > board::MaxPuzzleSize) {
        out.refusal = NonRefusal::TooLarge;
        return out;
    }
    if (!non.goal) {
        toSolve = non.puzzle;
        return out;
    }
    if (!solve::satisfies(non.puzzle, *non.goal)) {
        out.refusal = NonRefusal::GoalMismatch;
        return out;
    }
    out.answer = solve::gridOf(*non.goal);
    return out;
}

NonAnswer solveNon(const solve::Puzzle& puzzle, const std::atomic<bool>* cancel, double seconds)
{
    NonAnswer out;
    out.width = puzzle.width;
    out.height = puzzle.height;
    const solve::Result r = solve::solvePuzzle(puzzle, solve::Limits{seconds, cancel});
    if (r.cancelled)
        out.refusal = NonRefusal::Cancelled;
    else if (r.verdict == solve::Verdict::None)
        out.refusal = NonRefusal::NoSolution;
    else if (r.solutions.empty())
        out.refusal = NonRefusal::Undecided;
    else
        out.answer = solve::gridOf(r.solutions.front());
    return out;
}

} // namespace teselka
