// CaDiCaL asked whether some cells' values complete to a picture, against brute force on small boards,
// mirrored ones included: a picture it gives keeps the clues and the values, and the values its
// refutation names have no picture even on their own.
#include "sat_encoding.h"

#include "brute_force.h"
#include "picture_bits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace solve;
using namespace solve::detail;

namespace {

// Whether some brute-force solution has these values in these cells.
bool someSolutionHas(const std::vector<oracle::Bits>& all, int width, const std::vector<int>& cells,
                     const std::vector<Cell>& values)
{
    return std::any_of(all.begin(), all.end(), [&](const oracle::Bits& b) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const bool filled = b.rows[cells[i] / width] >> (cells[i] % width) & 1u;
            if (filled != (values[i] == Cell::Filled))
                return false;
        }
        return true;
    });
}

TEST(AssumingSat, AnswersAgreeWithBruteForceAndARefutationNamesValuesThatCannotStandTogether)
{
    std::mt19937 rng(41);
    int completed = 0, refuted = 0, narrowed = 0;
    for (int i = 0; i < 150; ++i) {
        const int w = 4 + i % 3, h = 4 + i / 3 % 3;
        oracle::Bits truth = oracle::randomBits(rng, w, h, 0.4 + 0.05 * (i % 4));
        // Every third picture mirrored left to right, so its clues have a symmetry.
        if (i % 3 == 0)
            mirrorLeftHalf(truth);
        const Puzzle p = puzzleOf(truth);
        const std::vector<oracle::Bits> all = oracle::Enumerator(w, h, oracle::cluesOfBits(truth), 1 << 20).found();
        Propagator e(p);
        const std::vector<Cell> grid(static_cast<std::size_t>(w * h), Cell::Unknown);
        Budget budget(60);
        const std::atomic<bool> done{false};
        AssumingSat sat(e, grid, budget, done);
        // The same instance asked again and again, as the search asks it: about a third of the cells, with
        // the generating picture's values, a few of them turned over.
        for (int ask = 0; ask < 8; ++ask) {
            std::vector<int> cells;
            std::vector<Cell> values;
            for (int c = 0; c < w * h; ++c)
                if (std::bernoulli_distribution(0.3)(rng)) {
                    const bool filled = (truth.rows[c / w] >> (c % w) & 1u) != std::bernoulli_distribution(0.1)(rng);
                    cells.push_back(c);
                    values.push_back(filled ? Cell::Filled : Cell::Empty);
                }
            std::vector<int> failed;
            Picture picture;
            const int r = sat.solveUnder(cells, values, 100000, failed, picture);
            ASSERT_NE(r, 0) << "#" << i;
            ASSERT_EQ(r == 10, someSolutionHas(all, w, cells, values)) << "#" << i << " ask " << ask;
            if (r == 10) {
                ++completed;
                EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const oracle::Bits& b) { return b.rows == bitsOf(picture).rows; }))
                    << "#" << i;
                for (std::size_t k = 0; k < cells.size(); ++k)
                    EXPECT_EQ(picture.cells[cells[k]] != 0, values[k] == Cell::Filled) << "#" << i;
                continue;
            }
            ++refuted;
            std::vector<int> namedCells;
            std::vector<Cell> namedValues;
            for (int k : failed) {
                ASSERT_LT(k, static_cast<int>(cells.size()));
                namedCells.push_back(cells[k]);
                namedValues.push_back(values[k]);
            }
            EXPECT_FALSE(someSolutionHas(all, w, namedCells, namedValues)) << "#" << i << " ask " << ask;
            narrowed += failed.size() < cells.size();
            // Forbidding what was refuted changes no later answer: it held of every picture already.
            sat.forbid(namedCells, namedValues);
        }
    }
    // Both answers in the table, and refutations that name fewer values than were asked about.
    EXPECT_GT(completed, 100);
    EXPECT_GT(refuted, 100);
    EXPECT_GT(narrowed, 50);
}

} // namespace
