// Line propagation from marked cells against line-by-line enumeration to a fixed point: the same cells
// decided, and a contradiction exactly when some line has no placement left. The marks come from the
// picture with a few of them turned wrong, so that runs decided at a line's ends can also disagree with
// its clue after the line was first solved.
#include "solve/solver.h"

#include "enumerated_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace solve;

TEST(Propagation, AgreesWithEnumeratedLinesFromRightAndWrongMarks)
{
    std::mt19937 rng(1729);
    int contradictions = 0, fixpoints = 0;
    for (int round = 0; round < 6000; ++round) {
        const int w = 1 + static_cast<int>(rng() % 12), h = 1 + static_cast<int>(rng() % 12);
        const unsigned fill = 25 + 15 * (rng() % 4);
        Picture picture(w, h);
        for (auto& c : picture.cells)
            c = rng() % 100 < fill;
        // Each cell shown with its picture's value at some rate; then up to three shown cells turned wrong.
        const unsigned shown = rng() % 80;
        std::vector<int> marks(w * h, 0);
        for (int c = 0; c < w * h; ++c)
            if (rng() % 100 < shown)
                marks[c] = picture.cells[c] ? 1 : 2;
        for (int wrong = static_cast<int>(rng() % 4); wrong > 0; --wrong) {
            const int c = static_cast<int>(rng() % (w * h));
            if (marks[c])
                marks[c] = 3 - marks[c];
        }

        std::vector<Cell> grid(w * h);
        for (int c = 0; c < w * h; ++c)
            grid[c] = marks[c] == 1 ? Cell::Filled : marks[c] == 2 ? Cell::Empty : Cell::Unknown;
        std::vector<int> expected = marks;
        const bool fits = test::propagate(test::cluesOf(picture), w, h, expected);
        const std::string where = "round " + std::to_string(round) + ", " + std::to_string(w) + " x " + std::to_string(h);
        ASSERT_EQ(propagateLines(cluesOf(picture), grid), fits) << where;
        if (!fits) {
            ++contradictions;
            continue;
        }
        ++fixpoints;
        for (int c = 0; c < w * h; ++c)
            ASSERT_EQ(static_cast<int>(grid[c]), expected[c]) << where << ", cell " << c;
    }
    // Both outcomes are met often, so neither half of the comparison is idle.
    EXPECT_GT(contradictions, 1000);
    EXPECT_GT(fixpoints, 1000);
}

} // namespace
