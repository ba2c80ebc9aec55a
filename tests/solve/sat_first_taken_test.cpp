// A CaDiCaL run handed a first solution found elsewhere goes on to a second one, or proves there is none:
// against brute force on small boards, mirrored ones included (the back end's symmetry clauses then apply).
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

bool sameBits(const oracle::Bits& a, const oracle::Bits& b)
{
    return a.width == b.width && a.height == b.height && a.rows == b.rows;
}

TEST(SatFirstTaken, TheRunFindsASecondSolutionExactlyWhenBruteForceHasOne)
{
    std::mt19937 rng(29);
    int unique = 0, several = 0, mirrored = 0;
    for (int i = 0; i < 240; ++i) {
        const int w = 4 + i % 3, h = 4 + i / 3 % 3;
        oracle::Bits truth = oracle::randomBits(rng, w, h, 0.35 + 0.05 * (i % 5));
        // Every third picture mirrored left to right, so its clues have a symmetry.
        if (i % 3 == 0) {
            ++mirrored;
            mirrorLeftHalf(truth);
        }
        const oracle::Clues clues = oracle::cluesOfBits(truth);
        Puzzle p;
        p.width = w;
        p.height = h;
        p.rows = clues.rows;
        p.columns = clues.columns;
        const std::vector<oracle::Bits> all = oracle::Enumerator(w, h, clues, 1 << 20).found();
        ASSERT_FALSE(all.empty());
        (all.size() == 1 ? unique : several)++;
        Propagator e(p);
        const std::vector<Cell> grid(static_cast<std::size_t>(w * h), Cell::Unknown);
        // Each of the first three solutions as the one handed over, with either way to the second.
        for (std::size_t k = 0; k < std::min<std::size_t>(3, all.size()); ++k)
            for (SecondSolution second : {SecondSolution::Blocking, SecondSolution::PerCell}) {
                Budget budget(60);
                std::atomic<bool> done{false};
                SatRun run(e, grid, second, Found{}, budget, done, false);
                run.takeFirst(pictureOf(all[k]));
                const Outcome o = run.found.two() ? Outcome::Fixpoint : run.run(-1);
                ASSERT_EQ(o, Outcome::Fixpoint) << "#" << i;
                const std::vector<Picture>& got = run.found.solutions;
                ASSERT_EQ(got.size(), std::min<std::size_t>(2, all.size())) << "#" << i << " handed " << k;
                EXPECT_TRUE(got[0] == pictureOf(all[k])) << "#" << i;
                for (const Picture& s : got)
                    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const oracle::Bits& b) {
                        return sameBits(b, bitsOf(s));
                    })) << "#" << i;
            }
    }
    // Both kinds in the table, and mirrored boards among them.
    EXPECT_GT(unique, 20);
    EXPECT_GT(several, 20);
    EXPECT_GT(mirrored, 20);
}

} // namespace
