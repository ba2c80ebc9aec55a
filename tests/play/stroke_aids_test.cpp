// The stroke aids' rules: the straight stroke, the drag length, the crosses of a finished line.
#include "play/drag_length.h"
#include "play/finished_line_crosses.h"
#include "play/straight_stroke.h"

#include "picture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using board::Int16;
using board::StraightStroke;

TEST(StraightStroke, KeepsToTheLineOfTheFirstMoveOffTheFirstCell)
{
    struct Case {
        float fromX, fromY;    // the press
        float firstX, firstY;  // the first move off the first cell
        float laterX, laterY;  // a later move
        float wantX, wantY;    // where the later move is taken to be
    };
    const Case cases[] = {
        {2.5f, 3.5f, 3.6f, 3.9f, 9.2f, 4.8f, 9.2f, 3.5f},   // across: held to row 3 however far it wobbles
        {2.5f, 3.5f, 2.9f, 4.2f, 3.7f, 11.1f, 2.5f, 11.1f}, // down: held to column 2
        {2.5f, 3.5f, 3.5f, 4.5f, 6.5f, 9.5f, 6.5f, 3.5f},   // diagonal first: across wins the tie
        {2.5f, 3.5f, 1.2f, 3.2f, 0.3f, 0.1f, 0.3f, 3.5f},   // leftwards
    };
    for (const Case& c : cases) {
        StraightStroke s;
        s.start(c.fromX, c.fromY);
        float x = 2.9f, y = 3.1f; // within the first cell: unchanged, nothing decided
        s.keep(x, y);
        EXPECT_FLOAT_EQ(x, 2.9f);
        EXPECT_FLOAT_EQ(y, 3.1f);
        EXPECT_EQ(s.axis(), StraightStroke::Axis::Undecided);
        x = c.firstX, y = c.firstY;
        s.keep(x, y);
        x = c.laterX, y = c.laterY;
        s.keep(x, y);
        EXPECT_FLOAT_EQ(x, c.wantX);
        EXPECT_FLOAT_EQ(y, c.wantY);
    }
}

TEST(StraightStroke, LeavesMovesAloneOutsideAStroke)
{
    StraightStroke s;
    float x = 7.3f, y = 1.2f;
    s.keep(x, y);
    EXPECT_FLOAT_EQ(y, 1.2f);
    s.start(0.5f, 0.5f);
    x = 3.5f, y = 0.5f;
    s.keep(x, y);
    s.end();
    x = 3.5f, y = 6.5f;
    s.keep(x, y);
    EXPECT_FLOAT_EQ(y, 6.5f);
}

TEST(DragCells, CountEachActedCellOnceAlongTheFullerOfItsRowAndColumn)
{
    board::DragCells d;
    d.start(25);
    EXPECT_TRUE(d.empty());
    for (Int16 x = 3; x <= 9; ++x)
        d.add(x, 4);
    d.add(5, 4); // back over a cell already counted
    EXPECT_EQ(d.lengthAt(9, 4), 7);
    d.add(9, 5);
    d.add(9, 6);
    EXPECT_EQ(d.lengthAt(9, 6), 3);  // turned down column 9: three cells there
    EXPECT_EQ(d.lengthAt(4, 4), 7);
    d.add(30, 4);                    // off the board: ignored
    EXPECT_EQ(d.lengthAt(9, 4), 7);
    d.start(25);
    EXPECT_EQ(d.lengthAt(9, 4), 0);
}

TEST(FinishedLineCrosses, AreTheOpenCellsOfTheFinishedRowAndColumnOnce)
{
    using board::Filled;
    using board::Crossed;
    // Answer: row 1 ".##..", column 2 ".#.#.".
    board::Grid answer = board::test::picture({".....", ".##..", ".....", "..#..", "....."});
    board::Grid b(5);
    b(1, 1) = Filled;
    // Row 1 (clue 2) is not finished yet, column 1 (clue 1) is.
    EXPECT_EQ(board::crossesForFinishedLines(b, answer, 1, 1), (std::vector<std::pair<Int16, Int16>>{{1, 0}, {1, 2}, {1, 3}, {1, 4}}));
    b(2, 1) = Filled;
    b(4, 1) = Crossed;
    auto got = board::crossesForFinishedLines(b, answer, 2, 1);
    std::sort(got.begin(), got.end());
    // Row 1 is finished: its open cells 0 and 3; column 2 (runs 1, want 1 1) is not.
    EXPECT_EQ(got, (std::vector<std::pair<Int16, Int16>>{{0, 1}, {3, 1}}));
    b(2, 3) = Filled;
    got = board::crossesForFinishedLines(b, answer, 2, 3);
    std::sort(got.begin(), got.end());
    // Column 2 now: cells 0, 2 and 4 of it; row 3 finished too: all its cells but column 2, once each.
    EXPECT_EQ(got, (std::vector<std::pair<Int16, Int16>>{{0, 3}, {1, 3}, {2, 0}, {2, 2}, {2, 4}, {3, 3}, {4, 3}}));
    // Boards of different sizes: nothing.
    EXPECT_TRUE(board::crossesForFinishedLines(b, board::Grid(4), 0, 0).empty());
}

} // namespace
