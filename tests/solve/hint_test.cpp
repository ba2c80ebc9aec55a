// The hint: the first mistake, else a cell one line decides, else the next cell of the answer.
#include "play/hint.h"

#include "enumerated_lines.h"
#include "picture.h"
#include "solve/generator.h"
#include "solve/line_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace solve {
void PrintTo(const Hint& h, std::ostream* os)
{
    static const char* kinds[] = {"Mistake", "Deduced", "Revealed", "Complete"};
    *os << kinds[int(h.kind)] << " (" << h.x << ", " << h.y << ") " << (h.filled ? "filled" : "crossed");
}
} // namespace solve

namespace {

using solve::Hint;
using Kind = solve::Hint::Kind;

// Marks drawn as rows: '#' filled, 'x' crossed, '.' none, a digit that cell value.
board::Grid marks(const std::vector<std::string>& rows)
{
    board::Grid g(static_cast<board::Int16>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            g(int(x), int(y)) = c == '#' ? board::Int16{board::Filled} : c == 'x' ? board::Int16{board::Crossed}
                                : c >= '0' && c <= '9' ? board::Int16(c - '0') : board::Int16{board::Empty};
        }
    return g;
}

const std::vector<std::string> diamond = {
    "..#..",
    ".###.",
    "#####",
    ".###.",
    "..#..",
};

TEST(Hint, GivesWhatTheTableSays)
{
    struct Case {
        const char* what;
        std::vector<std::string> answer, board;
        Hint expected;
    } cases[] = {
        {"an empty board: column 2 (5 of 5) decides its top cell first",
         diamond, {".....", ".....", ".....", ".....", "....."}, {Kind::Deduced, 2, 0, true}},
        {"the first mistake in reading order, a cross on a filled cell before a wrong fill",
         diamond, {".....", "..x..", ".....", ".....", "....#"}, {Kind::Mistake, 2, 1, false}},
        {"a wrong fill is a mistake even where line logic would decide something else",
         diamond, {"#....", ".....", ".....", ".....", "....."}, {Kind::Mistake, 0, 0, true}},
        {"an unmarked empty cell of the answer is no mistake; column 0 then crosses its top",
         diamond, {"..#..", "..#..", "#####", "..#..", "..#.."}, {Kind::Deduced, 0, 0, false}},
        {"filled marks and crosses both count: row 1's run of 3 lies right of its cross and covers its fill",
         diamond, {"xx#xx", "x.#..", "#####", "..#..", "..#.."}, {Kind::Deduced, 3, 1, true}},
        {"no line decides anything: the first unmarked cell, filled as in the answer",
         {"#.", ".#"}, {"..", ".."}, {Kind::Revealed, 0, 0, true}},
        {"no line decides anything: the first unmarked cell, crossed as in the answer",
         {".#", "#."}, {"..", ".."}, {Kind::Revealed, 0, 0, false}},
        {"after one revealed cell the rest follows by line logic",
         {"#.", ".#"}, {"#.", ".."}, {Kind::Deduced, 1, 0, false}},
        {"values other than filled and crossed are no marks",
         {"#.", ".#"}, {"35", "7."}, {Kind::Revealed, 0, 0, true}},
        {"every cell marked and right: nothing to give",
         diamond, {"xx#xx", "x###x", "#####", "x###x", "xx#xx"}, {Kind::Complete, -1, -1, false}},
        {"every filled cell right and the empties unmarked: the first empty is crossed",
         diamond, {"..#..", ".###.", "#####", ".###.", "..#.."}, {Kind::Deduced, 0, 0, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(solve::hintOnBoard(board::test::picture(c.answer), marks(c.board)), c.expected) << c.what;
}

TEST(Hint, TheCluesAndMarksFormAgreesWithTheBoardForm)
{
    const board::Grid answer = board::test::picture(diamond);
    solve::Puzzle puzzle{5, 5, {{1}, {3}, {5}, {3}, {1}}, {{1}, {3}, {5}, {3}, {1}}};
    solve::Picture picture(5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            picture.set(x, y, diamond[y][x] == '#');
    std::vector<solve::Mark> m(25, solve::Mark::None);
    m[2 * 5 + 0] = solve::Mark::Filled; // (0, 2)
    m[1 * 5 + 0] = solve::Mark::Crossed; // (0, 1)
    board::Grid b(5);
    b(0, 2) = board::Filled;
    b(0, 1) = board::Crossed;
    EXPECT_EQ(solve::hint(puzzle, picture, m), solve::hintOnBoard(answer, b));
    m[4 * 5 + 4] = solve::Mark::Filled;
    EXPECT_EQ(solve::hint(puzzle, picture, m), (Hint{Kind::Mistake, 4, 4, true}));
}

// A line on its own decides a cell when every run placement that fits the marks agrees on it.
int decidedByOneLine(const solve::test::Clues& clues, const board::Grid& b, int x, int y)
{
    const int n = b.size();
    auto code = [&](int xx, int yy) { return b(xx, yy) == board::Filled ? 1 : b(xx, yy) == board::Crossed ? 2 : 0; };
    std::vector<int> row(n), column(n);
    for (int i = 0; i < n; ++i) {
        row[i] = code(i, y);
        column[i] = code(x, i);
    }
    solve::test::decideLine(clues.rows[y], row);
    solve::test::decideLine(clues.columns[x], column);
    return row[x] ? row[x] : column[y];
}

TEST(Hint, OnRandomCorrectMarksTheHintIsTheFirstCellOneLineDecides)
{
    std::mt19937 random(5);
    int revealed = 0, deduced = 0;
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        const int n = 10;
        solve::Picture p = solve::generatePuzzle(n, seed);
        // The generator's pictures with a few cells flipped, so some need a revealed cell.
        for (int k = 0; k < int(seed % 5); ++k) {
            const int x = int(random() % n), y = int(random() % n);
            p.set(x, y, !p.at(x, y));
        }
        board::Grid answer(n), b(n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                answer(x, y) = p.at(x, y);
        const auto clues = solve::test::cluesOf(p);
        // Every other board holds just what line logic decides from nothing, where no line decides
        // more; the others a random third of the answer.
        std::vector<int> known(std::size_t(n) * n, 0);
        if (seed % 2) {
            ASSERT_TRUE(solve::test::propagate(clues, n, n, known));
        }
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if (seed % 2 ? known[y * n + x] != 0 : random() % 3 == 0)
                    b(x, y) = answer(x, y) ? board::Filled : board::Crossed;
        if (seed % 2 && std::count(known.begin(), known.end(), 0) == 0)
            continue;
        const Hint h = solve::hintOnBoard(answer, b);
        ASSERT_NE(h.kind, Kind::Mistake);
        ASSERT_NE(h.kind, Kind::Complete);
        int first = -1;
        for (int i = 0; i < n * n && first < 0; ++i)
            if (b(i % n, i / n) == 0 && decidedByOneLine(clues, b, i % n, i / n))
                first = i;
        if (first < 0) {
            ++revealed;
            int unmarked = 0;
            while (b(unmarked % n, unmarked / n) != 0)
                ++unmarked;
            EXPECT_EQ(h, (Hint{Kind::Revealed, unmarked % n, unmarked / n, answer(unmarked % n, unmarked / n) == 1}));
        } else {
            ++deduced;
            const int x = first % n, y = first / n;
            EXPECT_EQ(h, (Hint{Kind::Deduced, x, y, decidedByOneLine(clues, b, x, y) == 1})) << "seed " << seed;
            EXPECT_EQ(h.filled, answer(x, y) == 1);
        }
    }
    // Both ways out were taken.
    EXPECT_GT(revealed, 0);
    EXPECT_GT(deduced, 0);
}

// At 25 cells enumeration is out of reach: the solver layer's own line solver is the oracle.
TEST(Hint, OnA25BoardTheHintIsTheFirstCellTheExactLineSolverDecidesFromOneLine)
{
    std::mt19937 random(25);
    solve::LineSolver lines;
    for (std::uint64_t seed = 0; seed < 30; ++seed) {
        const int n = 25;
        const solve::Picture p = solve::generatePuzzle(n, seed);
        const auto clues = solve::test::cluesOf(p);
        board::Grid answer(n), b(n);
        std::vector<solve::Cell> known(std::size_t(n) * n, solve::Cell::Unknown);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                answer(x, y) = p.at(x, y);
                if (random() % (2 + seed % 8) == 0) {
                    b(x, y) = p.at(x, y) ? board::Filled : board::Crossed;
                    known[y * n + x] = p.at(x, y) ? solve::Cell::Filled : solve::Cell::Empty;
                }
            }
        std::vector<solve::Cell> decided(known.size(), solve::Cell::Unknown);
        std::vector<solve::Cell> line(n);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x)
                line[x] = known[y * n + x];
            ASSERT_TRUE(lines.solve(clues.rows[y].data(), int(clues.rows[y].size()), line.data(), n));
            for (int x = 0; x < n; ++x)
                if (known[y * n + x] == solve::Cell::Unknown && line[x] != solve::Cell::Unknown)
                    decided[y * n + x] = line[x];
        }
        for (int x = 0; x < n; ++x) {
            for (int y = 0; y < n; ++y)
                line[y] = known[y * n + x];
            ASSERT_TRUE(lines.solve(clues.columns[x].data(), int(clues.columns[x].size()), line.data(), n));
            for (int y = 0; y < n; ++y)
                if (known[y * n + x] == solve::Cell::Unknown && line[y] != solve::Cell::Unknown)
                    decided[y * n + x] = line[y];
        }
        const auto first = std::find_if(decided.begin(), decided.end(), [](solve::Cell c) { return c != solve::Cell::Unknown; });
        const Hint h = solve::hintOnBoard(answer, b);
        if (first == decided.end()) {
            EXPECT_NE(h.kind, Kind::Deduced) << "seed " << seed;
        } else {
            const int i = int(first - decided.begin());
            EXPECT_EQ(h, (Hint{Kind::Deduced, i % n, i / n, *first == solve::Cell::Filled})) << "seed " << seed;
        }
    }
}

TEST(Hint, FollowingHintsOnAFairPuzzleSolvesItWithoutEverRevealing)
{
    for (std::uint64_t seed = 0; seed < 5; ++seed) {
        const int n = 25;
        const solve::Picture p = solve::generatePuzzle(n, seed);
        board::Grid answer(n), b(n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                answer(x, y) = p.at(x, y);
        int steps = 0;
        for (;; ++steps) {
            const Hint h = solve::hintOnBoard(answer, b);
            if (h.kind == Kind::Complete)
                break;
            ASSERT_EQ(h.kind, Kind::Deduced) << "seed " << seed << " step " << steps;
            ASSERT_EQ(b(h.x, h.y), 0);
            b(h.x, h.y) = h.filled ? board::Filled : board::Crossed;
        }
        EXPECT_EQ(steps, n * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                EXPECT_EQ(b(x, y) == board::Filled, answer(x, y) == 1);
    }
}

} // namespace
