// The belief-propagation search for a first picture, against brute-force enumeration on small boards and
// the oracle's clue count on large ones; and the solver's verdicts where it races beside CaDiCaL.
#include "solve/belief_search.h"

#include "solve/solver.h"

#include "brute_force.h"
#include "picture_bits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

using namespace solve;

namespace {

oracle::Clues cluesOfPuzzle(const Puzzle& p)
{
    oracle::Clues c;
    c.rows = p.rows;
    c.columns = p.columns;
    return c;
}

bool hasClues(const Picture& picture, const Puzzle& p)
{
    return picture.width == p.width && picture.height == p.height &&
           oracle::cluesOfBits(bitsOf(picture)) == cluesOfPuzzle(p);
}

bool sameBits(const oracle::Bits& a, const oracle::Bits& b)
{
    return a.width == b.width && a.height == b.height && a.rows == b.rows;
}

// No restart: the choices are then tried both ways, so the search is complete.
BeliefLimits complete()
{
    BeliefLimits limits;
    limits.seconds = 60;
    limits.backtracksPerRestart = INT_MAX;
    return limits;
}

// Each way the search runs: complete or with restarts, and without CaDiCaL's asks, with them from the
// start (small boards seldom take back enough choices for the usual wait), or as usual.
std::vector<BeliefLimits> everyWay()
{
    std::vector<BeliefLimits> ways;
    for (BeliefLimits limits : {complete(), BeliefLimits{}}) {
        BeliefLimits none = limits, first = limits;
        none.satConflicts = 0;
        first.backtracksBeforeAsking = 0;
        ways.insert(ways.end(), {none, first, limits});
    }
    return ways;
}

struct Shape {
    int width, height;
    double density;
};

// Sizes a brute force enumerates in well under a second, sparse to dense.
const Shape small[] = {{4, 4, 0.5}, {5, 5, 0.4}, {5, 5, 0.6}, {6, 5, 0.5}, {6, 6, 0.35}, {6, 6, 0.5}, {7, 6, 0.45}};

TEST(BeliefSearch, OnSmallBoardsItsPictureIsOneOfTheBruteForceSolutions)
{
    std::mt19937 rng(17);
    int boards = 0, several = 0;
    std::uint64_t asks = 0;
    for (const Shape& s : small)
        for (int i = 0; i < 60; ++i) {
            const oracle::Bits truth = oracle::randomBits(rng, s.width, s.height, s.density);
            const Puzzle p = puzzleOf(truth);
            const std::vector<oracle::Bits> all =
                oracle::Enumerator(s.width, s.height, cluesOfPuzzle(p), 1 << 20).found();
            ASSERT_FALSE(all.empty());
            several += all.size() > 1;
            for (const BeliefLimits& limits : everyWay()) {
                const BeliefResult r = beliefSearch(p, {}, limits);
                ASSERT_EQ(r.outcome, BeliefOutcome::Found) << s.width << "×" << s.height << " #" << i;
                asks += r.effort.satChecks;
                const oracle::Bits got = bitsOf(r.picture);
                EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const oracle::Bits& b) { return sameBits(b, got); }))
                    << s.width << "×" << s.height << " #" << i;
            }
            ++boards;
        }
    // The table must hold boards where another solution could be taken for this one, and boards where
    // CaDiCaL was asked (it then mostly completes the board).
    EXPECT_GT(several, boards / 10);
    EXPECT_GT(asks, 50u);
}

TEST(BeliefSearch, ClueSetsWithoutAPictureNeverYieldOne)
{
    // Rows from one picture, columns from another with as many filled cells: mostly no picture at all,
    // and some that line logic alone does not refute, so that the choices and going back are what decide.
    std::mt19937 rng(5);
    int none = 0, beyondLineLogic = 0;
    for (int i = 0; i < 20000 && beyondLineLogic < 10; ++i) {
        const int w = 5 + i % 3, h = 5 + i % 2;
        const oracle::Bits a = oracle::randomBits(rng, w, h, 0.5), b = oracle::randomBits(rng, w, h, 0.5);
        Puzzle p = puzzleOf(a);
        p.columns = puzzleOf(b).columns;
        const bool empty = oracle::Enumerator(w, h, cluesOfPuzzle(p), 1).found().empty();
        std::vector<Cell> grid(static_cast<std::size_t>(w * h), Cell::Unknown);
        const bool open = wellFormed(p) && propagateLines(p, grid) &&
                          std::count(grid.begin(), grid.end(), Cell::Unknown) > 0;
        if (!open && none >= 60)
            continue;
        for (const BeliefLimits& limits : everyWay()) {
            BeliefLimits brief = limits;
            brief.seconds = 0.2;
            const BeliefResult r = beliefSearch(p, {}, brief);
            if (empty) {
                EXPECT_NE(r.outcome, BeliefOutcome::Found) << "#" << i;
            } else if (r.outcome == BeliefOutcome::Found) {
                EXPECT_TRUE(hasClues(r.picture, p)) << "#" << i;
            }
            // Complete, it proves there is none exactly when the brute force finds none.
            if (limits.backtracksPerRestart == INT_MAX) {
                EXPECT_EQ(r.outcome == BeliefOutcome::NoPicture, empty) << "#" << i;
            }
        }
        none += empty;
        beyondLineLogic += empty && open;
    }
    EXPECT_GE(none, 60);
    EXPECT_GE(beyondLineLogic, 10);
}

TEST(BeliefSearch, KeepsTheKnownCells)
{
    std::mt19937 rng(23);
    for (int i = 0; i < 60; ++i) {
        const oracle::Bits truth = oracle::randomBits(rng, 7, 7, 0.45);
        const Puzzle p = puzzleOf(truth);
        std::vector<Cell> known(49, Cell::Unknown);
        std::bernoulli_distribution some(0.2);
        for (int c = 0; c < 49; ++c)
            if (some(rng))
                known[c] = truth.rows[c / 7] >> (c % 7) & 1 ? Cell::Filled : Cell::Empty;
        for (const BeliefLimits& limits : everyWay()) {
            const BeliefResult r = beliefSearch(p, known, limits);
            ASSERT_EQ(r.outcome, BeliefOutcome::Found) << "#" << i;
            EXPECT_TRUE(hasClues(r.picture, p)) << "#" << i;
            for (int c = 0; c < 49; ++c) {
                if (known[c] != Cell::Unknown) {
                    EXPECT_EQ(r.picture.cells[c] != 0, known[c] == Cell::Filled) << "#" << i << " cell " << c;
                }
            }
        }
    }
}

// Restarting after at most two wrong choices, with what CaDiCaL refuted kept from start to start: on
// random 40 % 20 × 20 boards, what the later starts find must still have the clues and the known cells,
// and a board with a picture is never said to have none.
TEST(BeliefSearch, RestartsAfterAFewWrongChoicesFindOnlyTrueSolutions)
{
    std::mt19937 rng(29);
    int foundAfterRestarts = 0;
    std::uint64_t refuted = 0;
    for (int i = 0; i < 30; ++i) {
        const int w = 20, h = 20, cells = w * h;
        const oracle::Bits truth = oracle::randomBits(rng, w, h, 0.4);
        const Puzzle p = puzzleOf(truth);
        // Every other board with a tenth of its cells given: those a restart must not lose.
        std::vector<Cell> known(static_cast<std::size_t>(cells), Cell::Unknown);
        std::bernoulli_distribution some(i % 2 ? 0.1 : 0.0);
        for (int c = 0; c < cells; ++c)
            if (some(rng))
                known[c] = truth.rows[c / w] >> (c % w) & 1 ? Cell::Filled : Cell::Empty;
        for (const int budget : {0, 1, 2}) {
            BeliefLimits limits;
            limits.seconds = 0.5;
            limits.backtracksPerRestart = budget;
            limits.seed = static_cast<std::uint64_t>(7 + i);
            const BeliefResult r = beliefSearch(p, known, limits);
            ASSERT_NE(r.outcome, BeliefOutcome::NoPicture) << "#" << i << " budget " << budget;
            if (r.outcome != BeliefOutcome::Found)
                continue;
            foundAfterRestarts += r.effort.restarts > 1;
            refuted += r.effort.refuted;
            EXPECT_TRUE(hasClues(r.picture, p)) << "#" << i << " budget " << budget;
            for (int c = 0; c < cells; ++c) {
                if (known[c] != Cell::Unknown) {
                    EXPECT_EQ(r.picture.cells[c] != 0, known[c] == Cell::Filled) << "#" << i << " budget " << budget << " cell " << c;
                }
            }
        }
    }
    // The table must hold boards met only after starting again, and refutations that later starts inherit,
    // or it shows nothing about the restarts.
    EXPECT_GE(foundAfterRestarts, 6) << foundAfterRestarts;
    EXPECT_GT(refuted, 10u) << refuted;
}

TEST(BeliefSearch, ARandomBoardThatLineLogicLeavesOpenGetsAPictureWithItsClues)
{
    std::mt19937 rng(3);
    for (const Shape s : {Shape{20, 20, 0.4}, Shape{30, 30, 0.4}, Shape{32, 24, 0.4}}) {
        const Puzzle p = puzzleOf(oracle::randomBits(rng, s.width, s.height, s.density));
        std::vector<Cell> grid(static_cast<std::size_t>(s.width * s.height), Cell::Unknown);
        ASSERT_TRUE(propagateLines(p, grid));
        ASSERT_GT(std::count(grid.begin(), grid.end(), Cell::Unknown), s.width * s.height / 2);
        const BeliefResult r = beliefSearch(p);
        ASSERT_EQ(r.outcome, BeliefOutcome::Found) << s.width << "×" << s.height;
        EXPECT_TRUE(hasClues(r.picture, p)) << s.width << "×" << s.height;
    }
}

// On random 40 % boards of 50 × 50 some choices that line logic lets stand have no picture: CaDiCaL's
// refutations send the search back to the latest choice they name, and it still ends at a picture.
TEST(BeliefSearch, AfterCaDiCaLRefutesChoicesTheSearchStillEndsAtAPictureWithTheClues)
{
    // The runs of line k (rows first, then columns), counted here, wider than the oracle's 32-bit rows.
    auto runsOf = [](const Picture& picture, int k) {
        std::vector<int> runs;
        const bool row = k < picture.height;
        const int n = row ? picture.width : picture.height, at = row ? k : k - picture.height;
        int run = 0;
        for (int i = 0; i <= n; ++i) {
            const bool filled = i < n && picture.cells[row ? at * picture.width + i : i * picture.width + at];
            if (filled) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
        return runs;
    };
    std::mt19937 rng(7);
    std::bernoulli_distribution filled(0.4);
    std::uint64_t refuted = 0;
    for (int i = 0; i < 3; ++i) {
        Picture truth(50, 50);
        for (auto& c : truth.cells)
            c = filled(rng) ? 1 : 0;
        Puzzle p;
        p.width = p.height = 50;
        for (int k = 0; k < 100; ++k)
            (k < 50 ? p.rows : p.columns).push_back(runsOf(truth, k));
        BeliefLimits limits;
        limits.seconds = 60;
        const BeliefResult r = beliefSearch(p, {}, limits);
        ASSERT_EQ(r.outcome, BeliefOutcome::Found) << "#" << i;
        for (int k = 0; k < 100; ++k)
            EXPECT_EQ(runsOf(r.picture, k), k < 50 ? p.rows[k] : p.columns[k - 50]) << "#" << i << " line " << k;
        refuted += r.effort.refuted;
    }
    EXPECT_GT(refuted, 0u);
}

TEST(BeliefSearch, SidesOver64AreLeftToTheOtherSearches)
{
    Puzzle p;
    p.width = 65;
    p.height = 1;
    p.rows = {{1}};
    p.columns.assign(65, {});
    p.columns[3] = {1};
    EXPECT_EQ(beliefSearch(p).outcome, BeliefOutcome::GaveUp);
}

// Random 40 % boards of 30 × 30 keep CaDiCaL long enough for the race, and on the first of these belief
// propagation meets the first solution: the verdict must still rest on two pictures, each with the clues.
TEST(BeliefSearch, TheSolverStillProvesSeveralSolutionsWithTwoPictures)
{
    std::mt19937 rng(11);
    for (int i = 0; i < 2; ++i) {
        const Puzzle p = puzzleOf(oracle::randomBits(rng, 30, 30, 0.4));
        const Result r = solvePuzzle(p);
        ASSERT_EQ(r.verdict, Verdict::Multiple) << "#" << i;
        ASSERT_EQ(r.solutions.size(), 2u);
        EXPECT_TRUE(hasClues(r.solutions[0], p)) << "#" << i;
        EXPECT_TRUE(hasClues(r.solutions[1], p)) << "#" << i;
        EXPECT_FALSE(r.solutions[0] == r.solutions[1]) << "#" << i;
    }
}

} // namespace
