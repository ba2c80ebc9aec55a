// The keyboard cursor's movement and the board rebuild.
#include "core/board_state.h"
#include "core/keys.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace board {
namespace {

struct Arrow {
    Int16 key;
    const char* name;
    int dx;
    int dy;
};

constexpr Arrow arrows[] = {
    {keys::Left, "Left", -1, 0},
    {keys::Up, "Up", 0, -1},
    {keys::Right, "Right", 1, 0},
    {keys::Down, "Down", 0, 1},
};

BoardState boardOf(Int16 size)
{
    BoardState s;
    s.GridSize = size;
    s.rebuild();
    return s;
}

std::string at(const BoardState& s) { return std::to_string(s.CurX) + "," + std::to_string(s.CurY); }

class CursorOnBoard : public ::testing::TestWithParam<Int16> {};

// From every cell, each arrow moves one step and wraps at the edge instead of stopping.
TEST_P(CursorOnBoard, ArrowsMoveOneCellAndWrapAtEveryEdge)
{
    const Int16 n = GetParam();
    for (const Arrow& a : arrows)
        for (Int16 x = 0; x < n; ++x)
            for (Int16 y = 0; y < n; ++y) {
                BoardState s = boardOf(n);
                s.CurX = x;
                s.CurY = y;
                s.Idou1(a.key);
                const int ex = (x + a.dx + n) % n;
                const int ey = (y + a.dy + n) % n;
                ASSERT_EQ(at(s), std::to_string(ex) + "," + std::to_string(ey))
                    << a.name << " from " << x << "," << y << " on " << n;
            }
}

TEST_P(CursorOnBoard, EdgeWrapsLandOnTheOppositeEdge)
{
    const Int16 n = GetParam();
    const Int16 last = n - 1;
    struct Case {
        Int16 key;
        Int16 fromX, fromY, toX, toY;
    } const cases[] = {
        {keys::Up, 4, 0, 4, last},    {keys::Down, 4, last, 4, 0},
        {keys::Left, 0, 3, last, 3},  {keys::Right, last, 3, 0, 3},
        {keys::Up, 0, 0, 0, last},    {keys::Left, 0, 0, last, 0},
        {keys::Down, last, last, last, 0}, {keys::Right, last, last, 0, last},
    };
    for (const Case& c : cases) {
        BoardState s = boardOf(n);
        s.CurX = c.fromX;
        s.CurY = c.fromY;
        s.Idou1(c.key);
        EXPECT_EQ(s.CurX, c.toX) << "key " << c.key << " on " << n;
        EXPECT_EQ(s.CurY, c.toY) << "key " << c.key << " on " << n;
    }
}

TEST_P(CursorOnBoard, AFullLapInAnyDirectionComesBackToTheStart)
{
    const Int16 n = GetParam();
    for (const Arrow& a : arrows) {
        BoardState s = boardOf(n);
        s.CurX = 2;
        s.CurY = 5;
        for (int i = 0; i < n; ++i) {
            s.Idou1(a.key);
            ASSERT_GE(s.CurX, 0);
            ASSERT_LT(s.CurX, n);
            ASSERT_GE(s.CurY, 0);
            ASSERT_LT(s.CurY, n);
        }
        EXPECT_EQ(at(s), "2,5") << a.name;
    }
}

TEST_P(CursorOnBoard, EveryOtherKeyLeavesTheCursorWhereItIs)
{
    const Int16 n = GetParam();
    BoardState s = boardOf(n);
    for (int key = std::numeric_limits<Int16>::min(); key <= std::numeric_limits<Int16>::max(); ++key) {
        if (key >= keys::Left && key <= keys::Down)
            continue;
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{n - 1, n - 1}, std::pair{7, 3}}) {
            s.CurX = Int16(x);
            s.CurY = Int16(y);
            s.Idou1(Int16(key));
            ASSERT_EQ(at(s), std::to_string(x) + "," + std::to_string(y)) << "key " << key;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CursorOnBoard, ::testing::Values(Int16(15), Int16(25)),
                         [](const auto& info) { return "Size" + std::to_string(info.param); });

TEST(CursorOnBoard, OneCellBoardKeepsTheCursorOnItsOnlyCell)
{
    BoardState s = boardOf(1);
    for (const Arrow& a : arrows) {
        s.Idou1(a.key);
        EXPECT_EQ(at(s), "0,0") << a.name;
    }
}

bool allZero(const Grid& g)
{
    for (int x = 0; x < g.size(); ++x)
        for (int y = 0; y < g.size(); ++y)
            if (g(x, y) != 0)
                return false;
    return true;
}

TEST(BoardRebuild, StartsAt15WithEmptyGridsAndTheCursorTopLeft)
{
    const BoardState s;
    EXPECT_EQ(s.GridSize, 15);
    for (const Grid* g : {&s.Board, &s.Visited, &s.Answer}) {
        EXPECT_EQ(g->size(), 15);
        EXPECT_TRUE(allZero(*g));
    }
    EXPECT_EQ(at(s), "0,0");
}

TEST(BoardRebuild, GivesFreshZeroGridsOfTheNewSizeAndMovesTheCursorHome)
{
    struct Case {
        Int16 from, to;
    } const cases[] = {{15, 25}, {25, 15}, {15, 15}, {25, 25}, {15, 26}, {26, 1}};
    for (const Case& c : cases) {
        BoardState s = boardOf(c.from);
        s.Board.fill(1);
        s.Visited.fill(1);
        s.Answer.fill(2);
        s.CurX = c.from - 1;
        s.CurY = c.from / 2;

        s.GridSize = c.to;
        s.rebuild();

        for (const Grid* g : {&s.Board, &s.Visited, &s.Answer}) {
            EXPECT_EQ(g->size(), c.to) << c.from << " -> " << c.to;
            EXPECT_TRUE(allZero(*g)) << c.from << " -> " << c.to;
        }
        EXPECT_EQ(at(s), "0,0") << c.from << " -> " << c.to;
    }
}

TEST(BoardRebuild, CellsOutsideTheNewSizeAreSubscriptErrors)
{
    BoardState s = boardOf(25);
    EXPECT_NO_THROW(s.Board.at(24, 24));
    s.GridSize = 15;
    s.rebuild();
    for (const auto& [x, y] : {std::pair{15, 0}, std::pair{0, 15}, std::pair{24, 24}, std::pair{-1, 0}, std::pair{0, -1}}) {
        EXPECT_THROW(s.Board.at(x, y), std::out_of_range) << x << "," << y;
        EXPECT_THROW(s.Answer.set(x, y, 1), std::out_of_range) << x << "," << y;
        EXPECT_FALSE(s.Visited.contains(x, y));
    }
    EXPECT_NO_THROW(s.Board.at(14, 14));
    EXPECT_TRUE(s.Visited.contains(14, 0));
}

} // namespace
} // namespace board
