// The line solver against every placement of small lines: what it decides is what all fillings agree on.
#include "solve/line_solver.h"

#include "brute_force.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

using solve::Cell;
using solve::LineSolver;

namespace {

// '#' filled, '.' empty, '?' unknown.
std::vector<Cell> lineOf(const std::string& text)
{
    std::vector<Cell> line;
    for (char c : text)
        line.push_back(c == '#' ? Cell::Filled : c == '.' ? Cell::Empty : Cell::Unknown);
    return line;
}

std::string textOf(const std::vector<Cell>& line)
{
    std::string text;
    for (Cell c : line)
        text += c == Cell::Filled ? '#' : c == Cell::Empty ? '.' : '?';
    return text;
}

// What every filling of the line with these runs that keeps the known cells agrees on; "" if none.
std::string bruteForce(const std::vector<int>& runs, const std::vector<Cell>& line)
{
    const int n = static_cast<int>(line.size());
    bool any = false;
    std::uint32_t canFill = 0, canEmpty = 0;
    for (std::uint32_t m = 0; m < (1u << n); ++m) {
        bool keeps = true;
        for (int i = 0; i < n && keeps; ++i)
            keeps = line[i] == Cell::Unknown || (line[i] == Cell::Filled) == bool(m >> i & 1u);
        if (!keeps || oracle::runsOfMask(m, n) != runs)
            continue;
        any = true;
        canFill |= m;
        canEmpty |= ~m;
    }
    if (!any)
        return "";
    std::string text;
    for (int i = 0; i < n; ++i) {
        const bool f = canFill >> i & 1u, e = canEmpty >> i & 1u;
        text += f && e ? '?' : f ? '#' : '.';
    }
    return text;
}

std::string solved(LineSolver& solver, const std::vector<int>& runs, std::vector<Cell> line)
{
    if (!solver.solve(runs.data(), static_cast<int>(runs.size()), line.data(), static_cast<int>(line.size())))
        return "";
    return textOf(line);
}

} // namespace

TEST(LineSolver, DecidesTheNamedCases)
{
    struct Case {
        std::vector<int> runs;
        const char* line;
        const char* expected; // "" for a contradiction
    };
    const Case cases[] = {
        {{}, "?????", "....."},
        {{5}, "?????", "#####"},
        {{3}, "?????", "??#??"},
        {{1, 1}, "???", "#.#"},
        {{2, 1}, "?????", "?#???"},
        {{1}, "??#??", "..#.."},
        {{3}, "?#???.", "?##?.."},
        {{1, 1}, "#????", "#.???"},
        // Overlap of the left- and right-most placements decides nothing here; the placements do.
        {{1, 2}, "??.#??", "??.##."},
        {{2}, "#?#??", ""},
        {{6}, "?????", ""},
        {{2, 2}, "????", ""},
        {{1}, ".....", ""},
        {{}, "??#", ""},
        {{1, 1}, "#.#.#", ""},
        {{2}, "?#.#?", ""},
    };
    LineSolver solver;
    for (const Case& c : cases)
        EXPECT_EQ(solved(solver, c.runs, lineOf(c.line)), c.expected) << "line " << c.line;
}

TEST(LineSolver, AgreesWithEveryPlacementOnAllShortLines)
{
    LineSolver solver;
    for (int n = 1; n <= 8; ++n) {
        std::set<std::vector<int>> clues;
        for (std::uint32_t m = 0; m < (1u << n); ++m)
            clues.insert(oracle::runsOfMask(m, n));
        clues.insert(std::vector<int>{n + 1});                 // longer than the line
        clues.insert(std::vector<int>(n / 2 + 1, 1));          // one run too many
        int states = 1;
        for (int i = 0; i < n; ++i)
            states *= 3;
        for (const auto& runs : clues)
            for (int s = 0; s < states; ++s) {
                std::vector<Cell> line(n);
                for (int i = 0, t = s; i < n; ++i, t /= 3)
                    line[i] = static_cast<Cell>(t % 3);
                ASSERT_EQ(solved(solver, runs, line), bruteForce(runs, line))
                    << "length " << n << ", line " << textOf(line) << ", " << runs.size() << " runs";
            }
    }
}

TEST(LineSolver, AgreesWithEveryPlacementOnRandomLongerLines)
{
    std::mt19937 rng(20261222);
    LineSolver solver;
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = 9 + static_cast<int>(rng() % 8);
        // Clues of a random line; known cells mostly from another line of the same clue, some noise.
        const std::uint32_t picture = rng() & ((1u << n) - 1);
        const auto runs = oracle::runsOfMask(picture, n);
        std::vector<Cell> line(n, Cell::Unknown);
        const unsigned reveal = rng() % 5;
        for (int i = 0; i < n; ++i)
            if (rng() % 5 < reveal)
                line[i] = (picture >> i & 1u) ? Cell::Filled : Cell::Empty;
        if (trial % 4 == 0)
            line[rng() % n] = static_cast<Cell>(1 + rng() % 2);
        ASSERT_EQ(solved(solver, runs, line), bruteForce(runs, line)) << "line " << textOf(line);
    }
}

// Lines up to the longest puzzle side, both the bit-mask path (up to its limit) and the general one,
// against every filling of their unknown cells, which are kept few enough to enumerate.
TEST(LineSolver, AgreesWithEveryFillingOfTheUnknownCellsOfLongLines)
{
    std::mt19937 rng(6262);
    LineSolver solver;
    for (int trial = 0; trial < 4000; ++trial) {
        const int n = 1 + static_cast<int>(rng() % (trial % 2 ? 62 : 200));
        std::vector<bool> picture(n);
        const unsigned percent = 20 + rng() % 70;
        for (int i = 0; i < n; ++i)
            picture[i] = rng() % 100 < percent;
        std::vector<int> runs;
        for (int i = 0, run = 0; i <= n; ++i) {
            if (i < n && picture[i]) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
        if (trial % 7 == 0 && !runs.empty())
            runs[rng() % runs.size()] += 1; // often no longer fits what is known
        std::vector<Cell> line(n);
        std::vector<int> unknown;
        for (int i = 0; i < n; ++i) {
            if (unknown.size() < 11 && rng() % 100 < 40) {
                line[i] = Cell::Unknown;
                unknown.push_back(i);
            } else {
                line[i] = picture[i] ? Cell::Filled : Cell::Empty;
            }
        }
        // The oracle: every filling of the unknown cells, its runs counted afresh.
        bool any = false;
        std::vector<bool> canFill(n), canEmpty(n);
        for (std::uint32_t m = 0; m < (1u << unknown.size()); ++m) {
            std::vector<bool> cells(n);
            for (int i = 0; i < n; ++i)
                cells[i] = line[i] == Cell::Filled;
            for (std::size_t u = 0; u < unknown.size(); ++u)
                cells[unknown[u]] = m >> u & 1u;
            std::vector<int> got;
            for (int i = 0, run = 0; i <= n; ++i) {
                if (i < n && cells[i]) {
                    ++run;
                } else if (run > 0) {
                    got.push_back(run);
                    run = 0;
                }
            }
            if (got != runs)
                continue;
            any = true;
            for (int i = 0; i < n; ++i)
                (cells[i] ? canFill : canEmpty)[i] = true;
        }
        std::string expected;
        if (any)
            for (int i = 0; i < n; ++i)
                expected += canFill[i] && canEmpty[i] ? '?' : canFill[i] ? '#' : '.';
        ASSERT_EQ(solved(solver, runs, line), expected) << "general path, line " << textOf(line);
        if (n <= LineSolver::MaxBitsLength) {
            std::uint64_t filled = 0, empty = 0;
            for (int i = 0; i < n; ++i) {
                filled |= std::uint64_t(line[i] == Cell::Filled) << i;
                empty |= std::uint64_t(line[i] == Cell::Empty) << i;
            }
            std::string bits;
            if (solver.solveBits(runs.data(), static_cast<int>(runs.size()), n, filled, empty))
                for (int i = 0; i < n; ++i)
                    bits += (filled >> i & 1) ? ((empty >> i & 1) ? '!' : '#') : (empty >> i & 1) ? '.' : '?';
            ASSERT_EQ(bits, expected) << "bit-mask path, line " << textOf(line);
        }
    }
}

TEST(LineSolver, TheBitMaskPathAgreesWithEveryPlacementOnAllShortLines)
{
    LineSolver solver;
    for (int n = 1; n <= 8; ++n) {
        std::set<std::vector<int>> clues;
        for (std::uint32_t m = 0; m < (1u << n); ++m)
            clues.insert(oracle::runsOfMask(m, n));
        clues.insert(std::vector<int>{n + 1});
        int states = 1;
        for (int i = 0; i < n; ++i)
            states *= 3;
        for (const auto& runs : clues)
            for (int s = 0; s < states; ++s) {
                std::vector<Cell> line(n);
                std::uint64_t filled = 0, empty = 0;
                for (int i = 0, t = s; i < n; ++i, t /= 3) {
                    line[i] = static_cast<Cell>(t % 3);
                    filled |= std::uint64_t(line[i] == Cell::Filled) << i;
                    empty |= std::uint64_t(line[i] == Cell::Empty) << i;
                }
                std::string bits;
                if (solver.solveBits(runs.data(), static_cast<int>(runs.size()), n, filled, empty))
                    for (int i = 0; i < n; ++i)
                        bits += (filled >> i & 1) ? '#' : (empty >> i & 1) ? '.' : '?';
                ASSERT_EQ(bits, bruteForce(runs, line)) << "length " << n << ", line " << textOf(line);
            }
    }
}
