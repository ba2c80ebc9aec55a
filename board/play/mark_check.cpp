#include "play/mark_check.h"

#include "solve/known_solve.h"
#include "solve/propagation.h"

#include <algorithm>
#include <mutex>

namespace solve {

namespace {

Cell cellOf(Mark m) { return m == Mark::Filled ? Cell::Filled : m == Mark::Crossed ? Cell::Empty : Cell::Unknown; }

class Shrinker {
public:
    Shrinker(const Puzzle& puzzle, const std::vector<Mark>& marks, const Limits& limits, Clock::time_point deadline)
        : puzzle_(puzzle), marks_(marks), limits_(limits), lines_(puzzle), deadline_(deadline)
    {
        limits_.probing = false; // measured: the SAT back end alone finds a solution sooner here
    }

    // Proven: no solution has every mark of `set`. An undecided solve proves nothing.
    bool unsatisfiable(const std::vector<int>& set)
    {
        grid_.assign(marks_.size(), Cell::Unknown);
        for (int c : set)
            grid_[c] = cellOf(marks_[c]);
        Limits within = limits_;
        const double left = std::chrono::duration<double>(deadline_ - Clock::now()).count();
        if (left <= 0)
            return false;
        within.seconds = limits_.seconds > 0 ? std::min(limits_.seconds, left) : left;
        return solveKnown(puzzle_, grid_, within, true).verdict == Verdict::None;
    }

    // Proven by line logic alone, much cheaper than a solve: propagation from the marks of `set` contradicts.
    bool linesRefute(const std::vector<int>& set)
    {
        grid_.assign(marks_.size(), Cell::Unknown);
        for (int c : set)
            grid_[c] = cellOf(marks_[c]);
        Budget budget(limits_.seconds, limits_.cancel);
        Effort effort;
        lines_.seedAll();
        return lines_.propagate(grid_.data(), budget, effort) == Outcome::Contradiction;
    }

    // The marks of the first line that on its own admits no placement; empty when every line does.
    std::vector<int> brokenLine()
    {
        grid_.assign(marks_.size(), Cell::Unknown);
        for (std::size_t c = 0; c < marks_.size(); ++c)
            grid_[c] = cellOf(marks_[c]);
        for (int l = 0; l < lines_.lineCount; ++l) {
            std::uint64_t f[LineSolver::MaxWords], e[LineSolver::MaxWords];
            if (lines_.solveAlone(grid_.data(), l, f, e))
                continue;
            std::vector<int> set;
            for (int i = 0; i < lines_.lengthOf(l); ++i)
                if (const int c = lines_.cellOf(l, i); marks_[c] != Mark::None)
                    set.push_back(c);
            std::sort(set.begin(), set.end());
            return set;
        }
        return {};
    }

    // Drops marks, halves first and then one at a time, while what is left stays unsatisfiable: by line
    // logic while it sees the conflict, then by the solver, which also proves each mark left is needed.
    std::vector<int> shrink(std::vector<int> set)
    {
        const bool lines = linesRefute(set);
        if (lines)
            set = shrinkBy(std::move(set), [this](const std::vector<int>& s) { return linesRefute(s); }, true);
        // Past the deadline nothing more is dropped: the set stays proven, only perhaps larger.
        return shrinkBy(std::move(set), [this](const std::vector<int>& s) { return Clock::now() < deadline_ && unsatisfiable(s); }, !lines);
    }

    template <typename Refuted>
    std::vector<int> shrinkBy(std::vector<int> set, Refuted refuted, bool halves)
    {
        std::size_t chunk = halves ? std::max<std::size_t>(1, set.size() / 2) : 1;
        for (;;) {
            for (std::size_t i = 0; i < set.size();) {
                const std::size_t n = std::min(chunk, set.size() - i);
                std::vector<int> rest(set.begin(), set.begin() + static_cast<std::ptrdiff_t>(i));
                rest.insert(rest.end(), set.begin() + static_cast<std::ptrdiff_t>(i + n), set.end());
                if (!rest.empty() && refuted(rest))
                    set = std::move(rest);
                else
                    i += n;
            }
            if (chunk == 1)
                return set;
            chunk = std::max<std::size_t>(1, chunk / 2);
        }
    }

private:
    const Puzzle& puzzle_;
    const std::vector<Mark>& marks_;
    Limits limits_;
    Propagator lines_;
    std::vector<Cell> grid_;
    Clock::time_point deadline_;
};

// Whether the puzzle has one solution, remembered for the last puzzle asked: the player asks again
// and again about the same one.
std::mutex guard;
Puzzle last;
Verdict known = Verdict::Undecided;
// One verdict worked out at a time: a check that needs the verdict a puzzle's opening is working
// out waits for it rather than solving the same clues beside it.
std::mutex solving;

Verdict knownVerdict(const Puzzle& puzzle)
{
    std::lock_guard lock(guard);
    return known != Verdict::Undecided && last == puzzle ? known : Verdict::Undecided;
}

Verdict verdictOf(const Puzzle& puzzle, const Limits& limits)
{
    if (const Verdict v = knownVerdict(puzzle); v != Verdict::Undecided)
        return v;
    std::lock_guard one(solving);
    if (const Verdict v = knownVerdict(puzzle); v != Verdict::Undecided)
        return v;
    const Verdict v = solvePuzzle(puzzle, limits).verdict;
    std::lock_guard lock(guard);
    last = puzzle;
    known = v;
    return v;
}

} // namespace

void prepareMarkCheck(const Puzzle& puzzle, const Limits& limits) { verdictOf(puzzle, limits); }

bool agreesWith(const Picture& picture, const std::vector<Mark>& marks)
{
    for (std::size_t c = 0; c < marks.size(); ++c)
        if ((marks[c] == Mark::Filled && !picture.cells[c]) || (marks[c] == Mark::Crossed && picture.cells[c]))
            return false;
    return true;
}

MarkCheck checkMarks(const Puzzle& puzzle, const Picture& answer, const std::vector<Mark>& marks, const Limits& limits,
                     double shrinkMs)
{
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(shrinkMs));
    MarkCheck check;
    if (agreesWith(answer, marks)) {
        check.solution = answer;
        return check;
    }
    std::vector<Cell> known(marks.size());
    std::transform(marks.begin(), marks.end(), known.begin(), cellOf);
    Result withMarks = solveKnown(puzzle, known, limits, true);
    if (withMarks.verdict == Verdict::Undecided) {
        check.kind = MarkCheck::Kind::Undecided;
        return check;
    }
    if (withMarks.verdict != Verdict::None) {
        check.solution = std::move(withMarks.solutions.front());
        return check;
    }
    // The answer is one solution: the verdict only looks for another, and a set of marks it has is no conflict.
    Limits fromAnswer = limits;
    fromAnswer.answer = &answer;
    const Verdict all = verdictOf(puzzle, fromAnswer);
    if (all == Verdict::Undecided) {
        check.kind = MarkCheck::Kind::Undecided;
        return check;
    }
    if (all == Verdict::Unique) {
        // The answer is the only solution: every mark it lacks is wrong.
        check.kind = MarkCheck::Kind::Wrong;
        for (std::size_t c = 0; c < marks.size(); ++c)
            if ((marks[c] == Mark::Filled && !answer.cells[c]) || (marks[c] == Mark::Crossed && answer.cells[c]))
                check.cells.push_back(static_cast<int>(c));
        return check;
    }
    check.kind = MarkCheck::Kind::Conflict;
    Shrinker shrinker(puzzle, marks, fromAnswer, deadline);
    std::vector<int> start = shrinker.brokenLine();
    if (start.empty())
        for (std::size_t c = 0; c < marks.size(); ++c)
            if (marks[c] != Mark::None)
                start.push_back(static_cast<int>(c));
    check.cells = shrinker.shrink(std::move(start));
    return check;
}

} // namespace solve
