// The drawing tools' cells against brute force on small boards: lines, rectangles, flood fill, mirror images.
#include "core/shapes.h"

#include "picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

namespace {

using namespace board;
using board::test::picture;

// A set drops order and repeats, so a check made through it also needs a comparison of sizes to
// notice a cell listed twice.
std::set<std::pair<Int16, Int16>> asSet(const CellList& cells) { return {cells.begin(), cells.end()}; }

TEST(LineCells, KnownLinesGiveTheirCellsInOrder)
{
    // At x = 0 to 5 the true line has y = 0, 0.4, 0.8, 1.2, 1.6 and 2, which round to the rows
    // listed here.
    EXPECT_EQ(lineCells(0, 0, 5, 2), (CellList{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
    // A line whose ends coincide is one cell, not an empty list.
    EXPECT_EQ(lineCells(3, 3, 3, 3), (CellList{{3, 3}}));
    // The cells run from the first end to the second, so here y falls instead of the ends being
    // swapped into rising order.
    EXPECT_EQ(lineCells(2, 5, 2, 2), (CellList{{2, 5}, {2, 4}, {2, 3}, {2, 2}}));
    EXPECT_EQ(lineCells(4, 0, 0, 4), (CellList{{4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}}));
}

// Every pair of ends on a 7 × 7 board: one cell per step along the longer axis, each step to a neighbour,
// every cell within half a cell of the true line, both ends included.
TEST(LineCells, EveryLineOnASmallBoardStepsOnceAlongItsLongerAxisAndStaysOnTheTrueLine)
{
    const int n = 7;
    for (int x0 = 0; x0 < n; ++x0)
        for (int y0 = 0; y0 < n; ++y0)
            for (int x1 = 0; x1 < n; ++x1)
                for (int y1 = 0; y1 < n; ++y1) {
                    SCOPED_TRACE(testing::Message() << "(" << x0 << "," << y0 << ")-(" << x1 << "," << y1 << ")");
                    const CellList c = lineCells(Int16(x0), Int16(y0), Int16(x1), Int16(y1));
                    const int dx = x1 - x0, dy = y1 - y0;
                    // On an exact diagonal both axes change by one per cell, so counting the tie
                    // as x-major is as good as the other choice.
                    const bool xMajor = std::abs(dx) >= std::abs(dy);
                    // This is an ASSERT because the front and back calls below need a list that is
                    // not empty.
                    ASSERT_EQ(c.size(), std::size_t(std::max(std::abs(dx), std::abs(dy)) + 1));
                    EXPECT_EQ(c.front(), std::make_pair(Int16(x0), Int16(y0)));
                    EXPECT_EQ(c.back(), std::make_pair(Int16(x1), Int16(y1)));
                    for (std::size_t k = 0; k < c.size(); ++k) {
                        const int major = xMajor ? c[k].first - x0 : c[k].second - y0;
                        const int minor = xMajor ? c[k].second - y0 : c[k].first - x0;
                        const int dMajor = xMajor ? dx : dy, dMinor = xMajor ? dy : dx;
                        // Taking the absolute distance from the start lets one check serve lines
                        // running in either direction.
                        EXPECT_EQ(std::abs(major), int(k));
                        // The longer axis has length 0 only when both ends are the same cell, and
                        // the guard avoids dividing by zero there. For (0,0)-(5,2) at k = 2 the
                        // ideal is 2 · 2 / 5 = 0.8, and the cell's 1 is 0.2 away.
                        const double ideal = dMajor == 0 ? 0.0 : double(major) * dMinor / dMajor;
                        // Exact ties may round either way: halfway along (0,0)-(2,1) the ideal is
                        // 0.5, so both 0 and 1 pass. The 1e-9 absorbs rounding in the division.
                        EXPECT_LE(std::fabs(minor - ideal), 0.5 + 1e-9);
                        if (k > 0) {
                            EXPECT_LE(std::abs(c[k].first - c[k - 1].first), 1);
                            EXPECT_LE(std::abs(c[k].second - c[k - 1].second), 1);
                        }
                    }
                }
}

// Every pair of corners on a 5 × 5 board against a scan of every cell of the board.
TEST(Rectangles, OutlineAndFilledRectanglesAreTheCellsAScanOfTheBoardFinds)
{
    const int n = 5;
    for (int x0 = 0; x0 < n; ++x0)
        for (int y0 = 0; y0 < n; ++y0)
            for (int x1 = 0; x1 < n; ++x1)
                for (int y1 = 0; y1 < n; ++y1) {
                    SCOPED_TRACE(testing::Message() << "(" << x0 << "," << y0 << ")-(" << x1 << "," << y1 << ")");
                    std::set<std::pair<Int16, Int16>> inside, border;
                    for (int x = 0; x < n; ++x)
                        for (int y = 0; y < n; ++y) {
                            // The product is zero or negative exactly when x lies between the two
                            // corners, whichever is larger. With x0 = 3 and x1 = 1, x = 2 gives -1
                            // and is inside, while x = 4 gives 3 and is outside.
                            const bool inX = (x - x0) * (x - x1) <= 0, inY = (y - y0) * (y - y1) <= 0;
                            if (!inX || !inY)
                                continue;
                            inside.emplace(Int16(x), Int16(y));
                            // When the corners share a row or column every inside cell passes this
                            // test, so the outline must equal the filled rectangle.
                            if (x == x0 || x == x1 || y == y0 || y == y1)
                                border.emplace(Int16(x), Int16(y));
                        }
                    const CellList filled = rectangleCells(Int16(x0), Int16(y0), Int16(x1), Int16(y1));
                    const CellList outline = rectangleOutline(Int16(x0), Int16(y0), Int16(x1), Int16(y1));
                    EXPECT_EQ(asSet(filled), inside);
                    EXPECT_EQ(filled.size(), inside.size()); // each cell once
                    EXPECT_EQ(asSet(outline), border);
                    // Corner cells belong to two sides, and in a rectangle one cell wide opposite
                    // sides coincide; none of them may be listed twice.
                    EXPECT_EQ(outline.size(), border.size());
                }
}

// The naive fill: mark the start, then mark every cell of its look beside a marked one until nothing changes.
std::set<std::pair<Int16, Int16>> relaxedFill(const Grid& g, int sx, int sy)
{
    // The start must lie on the board, since it is used as an index without a check.
    const int n = g.size();
    std::vector<std::vector<bool>> in(std::size_t(n), std::vector<bool>(std::size_t(n), false));
    // Only Filled or not Filled matters, so any other digit counts as empty.
    const bool filled = g(sx, sy) == Filled;
    in[std::size_t(sx)][std::size_t(sy)] = true;
    // Each pass marks at least one more cell or is the last, so the loop ends. Using marks made
    // earlier in the same pass only shortens the work.
    for (bool changed = true; changed;) {
        changed = false;
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) {
                if (in[std::size_t(x)][std::size_t(y)] || (g(x, y) == Filled) != filled)
                    continue;
                // Each bound is tested before its index is formed; x - 1 at x = 0 would become a
                // huge unsigned value.
                const bool touches = (x > 0 && in[std::size_t(x - 1)][std::size_t(y)]) ||
                                     (x + 1 < n && in[std::size_t(x + 1)][std::size_t(y)]) ||
                                     (y > 0 && in[std::size_t(x)][std::size_t(y - 1)]) ||
                                     (y + 1 < n && in[std::size_t(x)][std::size_t(y + 1)]);
                if (touches)
                    changed = in[std::size_t(x)][std::size_t(y)] = true;
            }
    }
    std::set<std::pair<Int16, Int16>> out;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (in[std::size_t(x)][std::size_t(y)])
                out.emplace(Int16(x), Int16(y));
    return out;
}

TEST(FloodArea, EveryThreeByThreeBoardFromEveryCellMatchesTheNaiveFill)
{
    for (int bits = 0; bits < 512; ++bits) {
        Grid g(3);
        // Bit i sets the cell at column i / 3, row i % 3, so 512 values cover all the boards of
        // two looks. Board 5 has bits 0 and 2 set, which fills (0,0) and (0,2).
        for (int i = 0; i < 9; ++i)
            g(i / 3, i % 3) = (bits >> i) & 1 ? Filled : Empty;
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 3; ++y) {
                const CellList area = floodArea(g, Int16(x), Int16(y));
                ASSERT_EQ(asSet(area), relaxedFill(g, x, y)) << "board " << bits << " from " << x << "," << y;
                ASSERT_EQ(area.size(), asSet(area).size());
            }
    }
}

// Random 7 × 7 boards with some cells of another digit, which look empty and fill with the empty cells.
TEST(FloodArea, RandomBoardsWithOtherDigitsMatchTheNaiveFill)
{
    // The fixed seed gives the same boards on each run, so the round number in a failure message
    // is enough to find the case again.
    std::mt19937 rng(19);
    for (int round = 0; round < 300; ++round) {
        Grid g(7);
        // About one cell in five gets 2; the others are split evenly between 0 and 1.
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 7; ++y)
                g(x, y) = Int16(rng() % 5 == 0 ? 2 : rng() % 2);
        const int x = int(rng() % 7), y = int(rng() % 7);
        const CellList area = floodArea(g, Int16(x), Int16(y));
        ASSERT_EQ(asSet(area), relaxedFill(g, x, y)) << "round " << round;
        ASSERT_EQ(area.size(), asSet(area).size());
        // The start cell comes first in the list, which the set comparison above cannot show.
        EXPECT_EQ(area.front(), std::make_pair(Int16(x), Int16(y)));
    }
}

TEST(FloodArea, AWallStopsItDiagonalsDoNotLeakAndOutsideGivesNothing)
{
    const Grid g = picture({
        "..#..",
        "..#..",
        "###..",
        "...#.",
        "..#..",
    });
    EXPECT_EQ(asSet(floodArea(g, 0, 0)), asSet({{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(floodArea(g, 3, 3).size(), 1u); // its filled neighbours touch at corners only
    // One column past the right edge and one before the left edge test both bounds.
    EXPECT_TRUE(floodArea(g, 5, 0).empty());
    EXPECT_TRUE(floodArea(g, -1, 2).empty());
}

// The images by the cells' flat index i = x·n + y: left–right is (n − 1 − i / n)·n + i % n, top–bottom
// i − i % n + (n − 1 − i % n).
TEST(Mirrored, EveryCellOfSmallBoardsGetsTheImagesOfItsFlatIndex)
{
    for (int n = 1; n <= 6; ++n)
        for (int h = 0; h < 2; ++h)
            for (int v = 0; v < 2; ++v)
                for (int i = 0; i < n * n; ++i) {
                    const Symmetry s{h == 1, v == 1};
                    std::set<int> expected{i};
                    // For n = 3 and i = 2, the cell (0,2), ih is 2 · 3 + 2 = 8, the cell (2,2),
                    // and iv is 0, the cell (0,0).
                    const int ih = (n - 1 - i / n) * n + i % n, iv = i - i % n + (n - 1 - i % n);
                    if (s.horizontal)
                        expected.insert(ih);
                    if (s.vertical)
                        expected.insert(iv);
                    // The fourth image mirrors iv left–right; in the example above, 0 becomes 6,
                    // the cell (2,0). The set merges images that coincide, as at the centre of an
                    // odd board.
                    if (s.horizontal && s.vertical)
                        expected.insert((n - 1 - iv / n) * n + iv % n);
                    const CellList got = mirrored({{Int16(i / n), Int16(i % n)}}, Int16(n), s);
                    std::set<int> indices;
                    for (const auto& [x, y] : got)
                        indices.insert(x * n + y);
                    EXPECT_EQ(indices, expected) << "n " << n << " cell " << i << " h " << h << " v " << v;
                    EXPECT_EQ(got.size(), indices.size());
                    // Calling front on an empty list is undefined, so the test has to stop here if
                    // nothing came back.
                    ASSERT_FALSE(got.empty());
                    EXPECT_EQ(got.front(), std::make_pair(Int16(i / n), Int16(i % n)));
                }
}

TEST(Mirrored, ManyCellsShareImagesOnceAndCellsOutsideTheGridGo)
{
    // The images of (4,0) are already there from (0,0), (7,1) and (-1,0) lie outside and add
    // nothing, and the centre (2,2) is its own image.
    const CellList got = mirrored({{0, 0}, {4, 0}, {7, 1}, {-1, 0}, {2, 2}}, 5, Symmetry{true, true});
    // Comparing lists rather than sets fixes the order too: a cell, its left–right image, its
    // top–bottom image, then both together.
    EXPECT_EQ(got, (CellList{{0, 0}, {4, 0}, {0, 4}, {4, 4}, {2, 2}}));
    EXPECT_EQ(mirrored({{1, 2}, {3, 4}}, 5, Symmetry{}), (CellList{{1, 2}, {3, 4}}));
}

} // namespace
