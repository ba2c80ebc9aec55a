#include "solve/graded_generator.h"

#include "solve/generator.h"
#include "solve/known_solve.h"
#include "solve/propagation.h"
#include "solve/solver.h"

#include <algorithm>
#include <random>
#include <stdexcept>

namespace solve {

namespace {

// The share of filled cells, in thousandths, that gives the grade most often (measured at 15 and 25):
// nearly full pictures are solved by simple rules, sparse ones need trials or guesses, and the
// sparsest unique pictures are rarer the larger the board.
int densityOf(int size, Level level)
{
    switch (level) {
    case Level::Easy: return 900;
    case Level::Medium: return 780;
    case Level::Hard: return 600; // not drawn: generatePuzzle's pictures are this grade
    case Level::VeryHard: return 500;
    case Level::NeedsGuess: return std::clamp(400 + (size - 15) * 12, 380, 520);
    }
    return 500;
}

std::uint64_t nextSeed(std::uint64_t s)
{
    // splitmix64: every seed leads to an unrelated next one.
    std::uint64_t z = s + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Limits on one picture's work, so that a rare slow one costs a second and not the user's patience.
constexpr double GradeSeconds = 1.0;
constexpr double SolveSeconds = 2.0;

// A walk from one random picture toward a unique one that still needs a guess: fresh random pictures
// of that grade are one in thousands, while flipping a cell where a second solution differs, or any
// cell of a picture that became too easy, reaches one within a few dozen pictures.
constexpr int WalkSteps = 80;

enum class Near { Found, Multiple, TooEasy, GiveUp };

// Line logic and trials of the value the picture does not have, to a standstill: the cells the
// grade's path decides (its fixpoint does not depend on the order). Then, only where cells are left,
// the solver from there. `other` gets the cells worth flipping: where a second solution differs, or
// those left open.
Near nearness(const Picture& picture, std::vector<int>& other, const std::atomic<bool>* cancel)
{
    other.clear();
    const Puzzle puzzle = cluesOf(picture);
    Propagator e(puzzle);
    std::vector<Cell> grid(std::size_t(e.cells()), Cell::Unknown), scratch;
    Budget budget(SolveSeconds, cancel);
    Effort effort;
    e.seedBlank();
    if (e.propagate(grid.data(), budget, effort) != Outcome::Fixpoint)
        return Near::GiveUp;
    auto open = [](const std::vector<Cell>& g) { return std::find(g.begin(), g.end(), Cell::Unknown) != g.end(); };
    for (bool changed = true; changed && open(grid);) {
        changed = false;
        for (int c = 0; c < e.cells(); ++c) {
            if (grid[c] != Cell::Unknown)
                continue;
            const Cell mine = picture.cells[c] ? Cell::Filled : Cell::Empty;
            scratch = grid;
            scratch[c] = mine == Cell::Filled ? Cell::Empty : Cell::Filled;
            e.seedCell(c);
            const Outcome o = e.propagate(scratch.data(), budget, effort);
            if (o == Outcome::Spent)
                return Near::GiveUp;
            if (o == Outcome::Contradiction) {
                grid[c] = mine;
                e.seedCell(c);
                if (e.propagate(grid.data(), budget, effort) != Outcome::Fixpoint)
                    return Near::GiveUp;
                changed = true;
            } else if (!open(scratch)) {
                for (int i = 0; i < e.cells(); ++i)
                    if ((scratch[i] == Cell::Filled) != (picture.cells[i] != 0))
                        other.push_back(i);
                return Near::Multiple;
            }
        }
    }
    if (!open(grid))
        return Near::TooEasy;
    Limits limits;
    limits.seconds = SolveSeconds;
    limits.cancel = cancel;
    limits.answer = &picture;
    const Result r = solveKnown(puzzle, grid, limits);
    if (r.verdict == Verdict::Unique)
        return Near::Found;
    if (r.verdict != Verdict::Multiple)
        return Near::GiveUp;
    // Which second solution the solver meets depends on its threads' timing: the cells left open
    // are the same on every run.
    for (int i = 0; i < e.cells(); ++i)
        if (grid[i] == Cell::Unknown)
            other.push_back(i);
    return Near::Multiple;
}

// The walk from attempt `seed`'s picture; `pictures` counts what it tried.
std::optional<Picture> walkToGuess(int size, std::uint64_t seed, const std::atomic<bool>* cancel, int& pictures, int most)
{
    Picture p = gradedCandidate(size, Level::NeedsGuess, seed);
    std::mt19937_64 random(nextSeed(seed));
    std::vector<int> other;
    for (int step = 0; step < WalkSteps && pictures < most; ++step) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return std::nullopt;
        ++pictures;
        switch (nearness(p, other, cancel)) {
        case Near::Found:
            if (hasGrade(p, Level::NeedsGuess, cancel))
                return p;
            return std::nullopt;
        case Near::Multiple: p.cells[other[random() % other.size()]] ^= 1; break;
        case Near::TooEasy: p.cells[random() % p.cells.size()] ^= 1; break;
        case Near::GiveUp: return std::nullopt;
        }
    }
    return std::nullopt;
}

} // namespace

Picture gradedCandidate(int size, Level level, std::uint64_t seed)
{
    if (size < MinGeneratedSide || size > MaxGeneratedSide)
        throw std::invalid_argument("graded puzzle size out of range");
    if (level == Level::Hard)
        return generatePuzzle(size, seed);
    // mt19937_64's sequence is fixed by the standard, so the picture is the same everywhere.
    std::mt19937_64 random(seed);
    const std::uint64_t density = std::uint64_t(densityOf(size, level));
    Picture p(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            p.set(x, y, random() % 1000 < density);
    return p;
}

bool hasGrade(const Picture& picture, Level level, const std::atomic<bool>* cancel)
{
    const Puzzle puzzle = cluesOf(picture);
    const auto grade = gradePuzzle(puzzle, GradeSeconds);
    if (!grade || grade->level != level)
        return false;
    // Up to a trial across lines every step is forced, so a path that ends solved proves one solution;
    // a path that stalls says nothing about how many there are.
    if (level != Level::NeedsGuess)
        return true;
    Limits limits;
    limits.seconds = SolveSeconds;
    limits.cancel = cancel;
    limits.answer = &picture;
    return solvePuzzle(puzzle, limits).verdict == Verdict::Unique;
}

std::optional<GradedPuzzle> generateGraded(int size, Level level, std::uint64_t seed, const std::atomic<bool>* cancel, int maxAttempts)
{
    if (level == Level::NeedsGuess) {
        int pictures = 0;
        for (int attempt = 1; pictures < maxAttempts; ++attempt, seed = nextSeed(seed)) {
            if (cancel && cancel->load(std::memory_order_relaxed))
                return std::nullopt;
            if (auto p = walkToGuess(size, seed, cancel, pictures, maxAttempts))
                return GradedPuzzle{std::move(*p), seed, attempt};
        }
        return std::nullopt;
    }
    for (int attempt = 1; attempt <= maxAttempts; ++attempt, seed = nextSeed(seed)) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return std::nullopt;
        Picture p = gradedCandidate(size, level, seed);
        if (hasGrade(p, level, cancel))
            return GradedPuzzle{std::move(p), seed, attempt};
    }
    return std::nullopt;
}

} // namespace solve
