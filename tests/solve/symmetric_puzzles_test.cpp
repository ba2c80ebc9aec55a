// Puzzles whose clues a mirror or a turn keeps: the symmetries the SAT back end finds are true ones, the
// ones a symmetric picture has are found, and its verdicts on such puzzles agree with brute force.
#include "sat_symmetry.h"

#include "solve/solver.h"

#include "brute_force.h"
#include "picture_bits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace solve;

namespace {

// Where the picture, mirrored or turned within a box of w × h, takes cell (x, y)'s value from.
struct Transform {
    const char* name;
    bool squareOnly;
    std::function<std::pair<int, int>(int x, int y, int w, int h)> from;
};

const Transform transforms[] = {
    {"LeftRight", false, [](int x, int y, int w, int) { return std::pair{w - 1 - x, y}; }},
    {"UpDown", false, [](int x, int y, int, int h) { return std::pair{x, h - 1 - y}; }},
    {"HalfTurn", false, [](int x, int y, int w, int h) { return std::pair{w - 1 - x, h - 1 - y}; }},
    {"MainDiagonal", true, [](int x, int y, int, int) { return std::pair{y, x}; }},
    {"OtherDiagonal", true, [](int x, int y, int w, int) { return std::pair{w - 1 - y, w - 1 - x}; }},
    {"QuarterTurn", true, [](int x, int y, int w, int) { return std::pair{y, w - 1 - x}; }},
    {"QuarterTurnBack", true, [](int x, int y, int w, int) { return std::pair{w - 1 - y, x}; }},
};

// A board of width × height with a box of bw × bh at (left, top) holding a picture the transform leaves
// as it is; every line at the box's edge has a filled cell, so the box is the smallest holding them all.
oracle::Bits symmetricBits(std::mt19937& rng, const Transform& t, int width, int height, int left, int top, int bw,
                           int bh, double density)
{
    std::bernoulli_distribution fill(density);
    std::vector<int> value(bw * bh, -1);
    for (int start = 0; start < bw * bh; ++start) {
        if (value[start] >= 0)
            continue;
        std::vector<int> orbit;
        for (int c = start; std::find(orbit.begin(), orbit.end(), c) == orbit.end();) {
            orbit.push_back(c);
            const auto [x, y] = t.from(c % bw, c / bw, bw, bh);
            c = y * bw + x;
        }
        bool v = fill(rng);
        for (int c : orbit)
            v = v || c == 0 || c == bw * bh - 1;
        for (int c : orbit)
            value[c] = v;
    }
    oracle::Bits b;
    b.width = width;
    b.height = height;
    b.rows.assign(height, 0);
    for (int y = 0; y < bh; ++y)
        for (int x = 0; x < bw; ++x)
            if (value[y * bw + x])
                b.rows[top + y] |= 1u << (left + x);
    return b;
}

// The picture as read through a cell map: cell c shows sigma[c]'s value.
oracle::Bits readThrough(const oracle::Bits& b, const std::vector<int>& sigma)
{
    oracle::Bits out = b;
    for (int c = 0; c < b.width * b.height; ++c) {
        const int from = sigma[c];
        const bool v = b.rows[from / b.width] >> (from % b.width) & 1u;
        out.rows[c / b.width] = (out.rows[c / b.width] & ~(1u << (c % b.width))) | (std::uint32_t(v) << (c % b.width));
    }
    return out;
}

// The boards tried: sizes, the box inside, and whether the box is square.
struct Board {
    int width, height, left, top, bw, bh;
};
const Board boards[] = {
    {5, 5, 0, 0, 5, 5}, {6, 6, 0, 0, 6, 6}, {6, 5, 0, 0, 6, 5}, {4, 6, 0, 0, 4, 6},
    // Empty lines around the box: right and bottom, as on boards drawn one line short, and left and top.
    {6, 6, 0, 0, 5, 5}, {7, 6, 1, 1, 5, 5}, {7, 5, 1, 0, 4, 5},
};

} // namespace

// Every symmetry found maps the picture's clues onto themselves, and a picture built symmetric has its
// own symmetry found, on a board with or without empty lines around its box.
TEST(ClueSymmetries, FindsExactlyTheMirrorsAndTurnsThatKeepTheClues)
{
    std::mt19937 rng(20261226);
    for (const Board& board : boards)
        for (const Transform& t : transforms) {
            if (t.squareOnly && board.bw != board.bh)
                continue;
            for (int round = 0; round < 30; ++round) {
                const std::string what = std::string(t.name) + " " + std::to_string(board.width) + "x"
                                         + std::to_string(board.height) + " round " + std::to_string(round);
                const oracle::Bits b = symmetricBits(rng, t, board.width, board.height, board.left, board.top,
                                                     board.bw, board.bh, 0.3 + 0.1 * (round % 5));
                const Puzzle p = puzzleOf(b);
                Propagator e(p);
                const std::vector<Cell> open(e.cells(), Cell::Unknown);
                const auto found = detail::clueSymmetries(e, open);
                std::vector<int> expected(e.cells());
                for (int c = 0; c < e.cells(); ++c)
                    expected[c] = c;
                for (int y = 0; y < board.bh; ++y)
                    for (int x = 0; x < board.bw; ++x) {
                        const auto [fx, fy] = t.from(x, y, board.bw, board.bh);
                        expected[(board.top + y) * board.width + board.left + x]
                            = (board.top + fy) * board.width + board.left + fx;
                    }
                ASSERT_NE(std::find(found.begin(), found.end(), expected), found.end()) << what;
                for (const std::vector<int>& sigma : found)
                    ASSERT_TRUE(oracle::cluesOfBits(readThrough(b, sigma)) == oracle::cluesOfBits(b)) << what;
                // A known cell whose image is open rules the symmetry out; known on both sides, it stays.
                std::vector<Cell> known = open;
                const int cell = board.top * board.width + board.left + 1;
                known[cell] = Cell::Empty;
                for (const std::vector<int>& sigma : detail::clueSymmetries(e, known))
                    ASSERT_EQ(sigma[cell], cell) << what;
                for (int c = cell; known[expected[c]] == Cell::Unknown; c = expected[c])
                    known[expected[c]] = Cell::Empty;
                const auto withKnown = detail::clueSymmetries(e, known);
                ASSERT_NE(std::find(withKnown.begin(), withKnown.end(), expected), withKnown.end()) << what;
            }
        }
}

// Random pictures are seldom symmetric; where they are not, nothing is found, and nothing found may
// change the clues.
TEST(ClueSymmetries, FindsNothingFalseOnRandomPictures)
{
    std::mt19937 rng(7);
    int none = 0;
    for (int round = 0; round < 400; ++round) {
        const int w = 3 + round % 4, h = 3 + round / 4 % 4;
        const oracle::Bits b = oracle::randomBits(rng, w, h, 0.5);
        Propagator e(puzzleOf(b));
        const auto found = detail::clueSymmetries(e, std::vector<Cell>(e.cells(), Cell::Unknown));
        none += found.empty();
        for (const std::vector<int>& sigma : found)
            ASSERT_TRUE(oracle::cluesOfBits(readThrough(b, sigma)) == oracle::cluesOfBits(b)) << "round " << round;
    }
    EXPECT_GT(none, 200);
}

namespace {

struct Config {
    const char* name;
    SecondSolution second;
    bool probing;
};

class SymmetricPuzzles : public ::testing::TestWithParam<Config> {};

} // namespace

// The SAT back end on its own (no first search), on puzzles whose clues a symmetry keeps: unique ones,
// ones whose solutions a symmetry maps onto each other, and ones with symmetric and other solutions.
TEST_P(SymmetricPuzzles, AgreeWithBruteForce)
{
    const Config& config = GetParam();
    Limits limits;
    limits.seconds = 60;
    limits.backend = Backend::Sat;
    limits.second = config.second;
    limits.probing = config.probing;
    limits.searchFirstMs = 0;
    std::mt19937 rng(99);
    int verdicts[3] = {0, 0, 0};
    for (const Board& board : boards)
        for (const Transform& t : transforms) {
            if (t.squareOnly && board.bw != board.bh)
                continue;
            for (int round = 0; round < 25; ++round) {
                const std::string what = std::string(t.name) + " " + std::to_string(board.width) + "x"
                                         + std::to_string(board.height) + " round " + std::to_string(round);
                const oracle::Bits b = symmetricBits(rng, t, board.width, board.height, board.left, board.top,
                                                     board.bw, board.bh, 0.35 + 0.05 * (round % 6));
                const oracle::Clues clues = oracle::cluesOfBits(b);
                const std::vector<oracle::Bits> truth = oracle::Enumerator(b.width, b.height, clues, 3).found();
                const Result r = solvePuzzle(puzzleOf(b), limits);
                const Verdict expected = truth.size() == 1 ? Verdict::Unique : Verdict::Multiple;
                ASSERT_EQ(verdictName(r.verdict), std::string(verdictName(expected))) << what;
                ++verdicts[truth.size() == 1 ? 0 : 1];
                ASSERT_EQ(r.solutions.size(), std::min<std::size_t>(truth.size(), 2)) << what;
                for (const Picture& s : r.solutions)
                    ASSERT_TRUE(oracle::cluesOfBits(bitsOf(s)) == clues) << what << ": a solution breaks its clues";
                if (expected == Verdict::Multiple) {
                    ASSERT_NE(r.solutions[0], r.solutions[1]) << what;
                }
            }
        }
    // Both kinds occur often enough to mean something.
    EXPECT_GT(verdicts[0], 50);
    EXPECT_GT(verdicts[1], 50);
}

INSTANTIATE_TEST_SUITE_P(SatBackEnd, SymmetricPuzzles,
                         ::testing::Values(Config{"BlockingWithoutProbing", SecondSolution::Blocking, false},
                                           Config{"PerCellWithoutProbing", SecondSolution::PerCell, false},
                                           Config{"BlockingAfterProbing", SecondSolution::Blocking, true}),
                         [](const ::testing::TestParamInfo<Config>& info) { return std::string(info.param.name); });
