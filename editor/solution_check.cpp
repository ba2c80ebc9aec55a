#include "solution_check.h"

namespace editor {

SolutionCheck::SolutionCheck(double seconds, QObject* parent)
    : QObject(parent), seconds_(seconds), solver_([](const solve::Puzzle& p, const solve::Limits& l) { return solve::solvePuzzle(p, l); })
{
}

void SolutionCheck::setSolver(Solver solver) { solver_ = std::move(solver); }

std::uint64_t SolutionCheck::start(const solve::Picture& picture)
{
    const std::uint64_t generation = solve_.generation() + 1;
    return solve_.start([this, picture, generation, seconds = seconds_, solver = solver_](const std::atomic<bool>& cancel) -> board::BackgroundSolve::Done {
        const solve::Puzzle clues = solve::cluesOf(picture);
        solve::Limits limits{seconds, &cancel};
        limits.answer = &picture; // the drawn picture has its clues: only another is looked for
        const solve::Result result = solver(clues, limits);
        if (result.cancelled)
            return {};
        const std::optional<solve::Grade> grade = solve::gradeSolved(clues, result, GradeSeconds, &cancel);
        if (cancel.load())
            return {};
        CheckOutcome outcome;
        outcome.generation = generation;
        outcome.verdict = result.verdict;
        outcome.lineSolved = result.verdict == solve::Verdict::Unique && result.lineSolved;
        if (grade)
            outcome.grade = grade->level;
        if (result.verdict == solve::Verdict::Multiple)
            for (const solve::Picture& s : result.solutions)
                if (s != picture) {
                    outcome.other = s;
                    break;
                }
        return [this, outcome] { emit finished(outcome); };
    });
}

} // namespace editor
