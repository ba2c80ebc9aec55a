// The random puzzles: line logic alone solves them, they have one solution, a seed gives one picture.
#include "solve/generator.h"

#include "enumerated_lines.h"
#include "solve/solver.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace {

using solve::Picture;
using solve::generatePuzzle;

std::string drawing(const Picture& p)
{
    std::string s;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x)
            s += p.at(x, y) ? '#' : '.';
        s += '\n';
    }
    return s;
}

std::string lines(std::initializer_list<const char*> rows)
{
    std::string s;
    for (const char* row : rows)
        s += std::string(row) + '\n';
    return s;
}

int filledCount(const Picture& p)
{
    int n = 0;
    for (auto c : p.cells)
        n += c;
    return n;
}

TEST(Generator, LineLogicByEnumeratedLinesSolvesEveryPuzzleToItsPicture)
{
    for (int size : {2, 3, 4, 5, 10, 15})
        for (std::uint64_t seed = 0; seed < (size == 15 ? 40u : 120u); ++seed) {
            const Picture p = generatePuzzle(size, seed);
            ASSERT_EQ(p.width, size);
            ASSERT_EQ(p.height, size);
            std::vector<int> grid(std::size_t(size) * size, 0);
            ASSERT_TRUE(solve::test::propagate(solve::test::cluesOf(p), size, size, grid));
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    ASSERT_EQ(grid[y * size + x], p.at(x, y) ? 1 : 2)
                        << "size " << size << " seed " << seed << " cell " << x << "," << y << "\n" << drawing(p);
        }
}

TEST(Generator, TheSolverFindsOneSolutionThatLineLogicAloneReaches)
{
    for (int size : {5, 10, 15, 25, 26})
        for (std::uint64_t seed = 1000; seed < 1100; ++seed) {
            const Picture p = generatePuzzle(size, seed);
            const solve::test::Clues clues = solve::test::cluesOf(p);
            const solve::Result r = solve::solvePuzzle({size, size, clues.rows, clues.columns});
            ASSERT_EQ(r.verdict, solve::Verdict::Unique) << "size " << size << " seed " << seed << "\n" << drawing(p);
            EXPECT_TRUE(r.lineSolved) << "size " << size << " seed " << seed << "\n" << drawing(p);
            EXPECT_EQ(r.solutions.front(), p);
        }
}

TEST(Generator, SmallPuzzlesHaveOneSolutionByExhaustiveSearch)
{
    for (int size : {2, 3, 4, 5, 8})
        for (std::uint64_t seed = 0; seed < 60; ++seed) {
            const Picture p = generatePuzzle(size, seed);
            EXPECT_EQ(solve::test::countSolutions(solve::test::cluesOf(p), size, size, 2), 1)
                << "size " << size << " seed " << seed << "\n" << drawing(p);
        }
}

TEST(Generator, PuzzlesAreNeitherEmptyNorFullAndFromFiveCellsHalfwayFilled)
{
    for (int size : {2, 3, 4, 5, 10, 15, 25, 26, 40})
        for (std::uint64_t seed = 0; seed < 50; ++seed) {
            const Picture p = generatePuzzle(size, seed);
            const int filled = filledCount(p), cells = size * size;
            EXPECT_GT(filled, 0) << size << " " << seed;
            EXPECT_LT(filled, cells) << size << " " << seed;
            if (size >= 5) {
                EXPECT_GE(filled * 100, 30 * cells) << size << " " << seed;
                EXPECT_LE(filled * 100, 75 * cells) << size << " " << seed;
            }
        }
}

TEST(Generator, TheSameSeedGivesTheSamePictureAndOtherSeedsOthers)
{
    std::set<std::string> seen;
    for (std::uint64_t seed = 0; seed < 30; ++seed) {
        const Picture p = generatePuzzle(15, seed);
        EXPECT_EQ(generatePuzzle(15, seed), p);
        seen.insert(drawing(p));
    }
    EXPECT_EQ(seen.size(), 30u);
    EXPECT_NE(generatePuzzle(25, 0), generatePuzzle(25, ~std::uint64_t{0}));
}

TEST(Generator, RefusesSizesItCannotMake)
{
    for (int size : {-1, 0, 1, solve::MaxGeneratedSide + 1})
        EXPECT_THROW(generatePuzzle(size, 0), std::invalid_argument) << size;
    EXPECT_EQ(generatePuzzle(solve::MaxGeneratedSide, 0).width, solve::MaxGeneratedSide);
}

// A seed names a puzzle for good: the pictures below were generated once and must come out the same
// on every machine and with every standard library, or `--seed` would replay another puzzle.
TEST(Generator, KnownSeedsKeepTheirPictures)
{
    EXPECT_EQ(drawing(generatePuzzle(10, 2026)), lines({
                  "......##..",
                  "#.#.#.#...",
                  "#####.....",
                  ".#######..",
                  "..#.#.....",
                  "....###..#",
                  "....######",
                  "...#####..",
                  "....###...",
                  "..#.##....",
              }));
    EXPECT_EQ(drawing(generatePuzzle(15, 1)), lines({
                  "#####..######..",
                  "#####..#####.#.",
                  "####...####....",
                  "####....####.##",
                  "########.######",
                  "########.######",
                  "########.#####.",
                  "#############..",
                  "#############..",
                  "##.##########..",
                  "##.########....",
                  "###########...#",
                  "#########...###",
                  "###...##...####",
                  "##.........####",
              }));
}

} // namespace
