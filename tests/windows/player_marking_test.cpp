// Marking cells: the right button's cross modes, the left button, the C, X and Z keys, and what each draws.
#include "player_fixture.h"

namespace {

board::Int16 valueOf(char c) { return c == '#' ? board::Filled : c == 'x' ? board::Crossed : board::Empty; }

struct RightPress {
    char before;
    board::Int16 mode;
    char after;
    board::Int16 modeAfter;
};

std::ostream& operator<<(std::ostream& os, const RightPress& r)
{
    return os << "'" << r.before << "' in mode " << r.mode;
}

class RightPressTable : public PlayerTest, public ::testing::WithParamInterface<RightPress> {};

} // namespace

TEST_P(RightPressTable, ActsOnlyWhenTheCellSuitsTheStrokesModeAndTheReleaseResetsIt)
{
    const RightPress& r = GetParam();
    openUnsolvable();
    const Cell c{3, 2};
    mark(c, r.before);
    // A mode other than 0 is what earlier cells of the same stroke left behind.
    w->CrossMode = r.mode;
    press(Qt::RightButton, c);
    EXPECT_EQ(st().Board(c.x, c.y), valueOf(r.after));
    EXPECT_EQ(w->CrossMode, r.modeAfter);
    expectCellsDrawnAs(st().Board, c.y, c.x, c.x);
    release(Qt::RightButton, c);
    EXPECT_EQ(w->CrossMode, 0);
}

INSTANTIATE_TEST_SUITE_P(Marking, RightPressTable,
                         ::testing::Values(RightPress{'.', 0, 'x', 1}, RightPress{'.', 1, 'x', 1},
                                           RightPress{'.', 2, '.', 2}, RightPress{'.', 3, '.', 3},
                                           RightPress{'#', 0, '.', 2}, RightPress{'#', 1, '#', 1},
                                           RightPress{'#', 2, '.', 2}, RightPress{'#', 3, '#', 3},
                                           RightPress{'x', 0, '.', 3}, RightPress{'x', 1, 'x', 1},
                                           RightPress{'x', 2, 'x', 2}, RightPress{'x', 3, '.', 3}));

namespace {

struct CursorAction {
    char before;
    const char* action; // "left" for a left click on the cursor cell, else the key's letter
    char after;
};

std::ostream& operator<<(std::ostream& os, const CursorAction& a)
{
    return os << a.action << " on '" << a.before << "'";
}

class CursorCellTable : public PlayerTest, public ::testing::WithParamInterface<CursorAction> {};

} // namespace

TEST_P(CursorCellTable, LeftClickAndLetterKeysSetTheCellAndDrawIt)
{
    const CursorAction& a = GetParam();
    openUnsolvable();
    const Cell c{0, 0}; // where the cursor stands
    mark(c, a.before);
    const std::string action = a.action;
    if (action == "left")
        click(Qt::LeftButton, c);
    else
        key(action == "C" ? Qt::Key_C : action == "X" ? Qt::Key_X : Qt::Key_Z);
    EXPECT_EQ(st().Board(c.x, c.y), valueOf(a.after));
    expectCellsDrawnAs(st().Board, c.y, c.x, c.x);
}

INSTANTIATE_TEST_SUITE_P(
    Marking, CursorCellTable,
    ::testing::Values(CursorAction{'.', "left", '#'}, CursorAction{'#', "left", '#'}, CursorAction{'x', "left", 'x'},
                      CursorAction{'.', "C", '#'}, CursorAction{'#', "C", '#'}, CursorAction{'x', "C", 'x'},
                      CursorAction{'.', "X", '.'}, CursorAction{'#', "X", '.'}, CursorAction{'x', "X", '.'},
                      CursorAction{'.', "Z", 'x'}, CursorAction{'#', "Z", 'x'}, CursorAction{'x', "Z", 'x'}));

namespace {

struct RightStroke {
    const char* before; // cells (0, 0) to (5, 0) before a right stroke along them, left to right
    const char* after;
};

std::ostream& operator<<(std::ostream& os, const RightStroke& s) { return os << s.before; }

class RightStrokeTable : public PlayerTest, public ::testing::WithParamInterface<RightStroke> {};

} // namespace

TEST_P(RightStrokeTable, KeepsToTheKindOfChangeItsFirstCellMade)
{
    const RightStroke& s = GetParam();
    openUnsolvable();
    const std::string before = s.before;
    std::vector<Cell> row;
    for (int x = 0; x < int(before.size()); ++x) {
        mark({x, 0}, before[std::size_t(x)]);
        row.push_back({x, 0});
    }
    ASSERT_EQ(rowOf(st().Board, 0, 0, 5), before);
    stroke(Qt::RightButton, row);
    EXPECT_EQ(rowOf(st().Board, 0, 0, 5), s.after);
    expectCellsDrawnAs(st().Board, 0, 0, 5);
    EXPECT_EQ(w->CrossMode, 0);
}

INSTANTIATE_TEST_SUITE_P(Marking, RightStrokeTable,
                         ::testing::Values(RightStroke{".#x.#x", "x#xx#x"}, // crosses empty cells only
                                           RightStroke{"#.x#.x", "..x..x"}, // empties filled cells only
                                           RightStroke{"x.#x.#", "..#..#"}  // removes crosses only
                                           ));

using Marking = PlayerTest;

TEST_F(Marking, TwoRightClicksOnAnEmptyCellCrossThenUncrossIt)
{
    openUnsolvable();
    click(Qt::RightButton, {4, 4});
    EXPECT_EQ(st().Board(4, 4), board::Crossed);
    EXPECT_TRUE(probe::crossedAt(*w, 4, 4));
    click(Qt::RightButton, {4, 4});
    EXPECT_EQ(st().Board(4, 4), board::Empty);
    EXPECT_TRUE(probe::cellIsAll(*w, 4, 4, Qt::white));
}
