// The marking rules as tables: each row a cell, a button or key, and what must come of it.
#include "core/keys.h"
#include "core/marking.h"
#include "picture.h"

#include <gtest/gtest.h>

namespace board {
namespace {

using test::picture;

// '.' empty, '#' filled, 'x' crossed; '-' for "nothing happens".
Int16 valueOf(char c) { return c == '#' ? Filled : c == 'x' ? Crossed : Empty; }

TEST(Marking, TheLeftButtonFillsEveryCellButACrossInThePlayer)
{
    struct Row {
        Program program;
        char cell;
        char after; // '-' when the cell is left alone
    } rows[] = {
        {Program::Editor, '.', '#'}, {Program::Editor, '#', '#'},
        {Program::Player, '.', '#'}, {Program::Player, '#', '#'}, {Program::Player, 'x', '-'},
    };
    for (const Row& r : rows) {
        const Mark m = leftButton(r.program, valueOf(r.cell));
        SCOPED_TRACE(std::string(1, r.cell) + (r.program == Program::Player ? " player" : " editor"));
        EXPECT_EQ(m.acts, r.after != '-');
        if (m.acts)
            EXPECT_EQ(m.value, valueOf(r.after));
    }
}

// Every cell value under every stroke mode: the first cell decides what the stroke does, and a
// stroke only ever does that one thing.
TEST(Marking, TheRightButtonDoesWhatItsFirstCellDecided)
{
    using M = CrossMode;
    struct Row {
        char cell;
        M mode;
        char after;
        M modeAfter;
    } rows[] = {
        {'.', M::Undecided, 'x', M::Crossing},  {'#', M::Undecided, '.', M::Emptying},
        {'x', M::Undecided, '.', M::Uncrossing},
        {'.', M::Crossing, 'x', M::Crossing},   {'#', M::Crossing, '-', M::Crossing},
        {'x', M::Crossing, '-', M::Crossing},
        {'.', M::Emptying, '-', M::Emptying},   {'#', M::Emptying, '.', M::Emptying},
        {'x', M::Emptying, '-', M::Emptying},
        {'.', M::Uncrossing, '-', M::Uncrossing}, {'#', M::Uncrossing, '-', M::Uncrossing},
        {'x', M::Uncrossing, '.', M::Uncrossing},
    };
    for (const Row& r : rows) {
        const RightStep s = rightButton(valueOf(r.cell), r.mode);
        SCOPED_TRACE(std::string(1, r.cell) + " in mode " + std::to_string(int(r.mode)));
        EXPECT_EQ(s.mark.acts, r.after != '-');
        if (s.mark.acts)
            EXPECT_EQ(s.mark.value, valueOf(r.after));
        EXPECT_EQ(s.mode, r.modeAfter);
    }
}

TEST(Marking, TheLetterKeysMarkTheCursorCellAndCRefusesACross)
{
    struct Row {
        Program program;
        Int16 key;
        char cell;
        char after;
        bool solveTest; // player only
    } rows[] = {
        {Program::Editor, keys::C, '.', '#', true}, {Program::Editor, keys::C, '#', '#', true},
        {Program::Editor, keys::X, '#', '.', true}, {Program::Editor, keys::X, '.', '.', true},
        {Program::Editor, keys::Z, '.', '-', true}, {Program::Editor, keys::Left, '#', '-', true},
        {Program::Player, keys::C, '.', '#', true}, {Program::Player, keys::C, 'x', '-', false},
        {Program::Player, keys::X, '#', '.', true}, {Program::Player, keys::X, 'x', '.', true},
        {Program::Player, keys::Z, '.', 'x', true}, {Program::Player, keys::Z, '#', 'x', true},
        {Program::Player, keys::Z, 'x', 'x', true}, {Program::Player, keys::Down, 'x', '-', true},
        {Program::Player, 65, '.', '-', true}, // A
    };
    for (const Row& r : rows) {
        const Mark m = letterKey(r.program, r.key, valueOf(r.cell));
        SCOPED_TRACE("key " + std::to_string(r.key) + " on " + r.cell);
        EXPECT_EQ(m.acts, r.after != '-');
        if (m.acts)
            EXPECT_EQ(m.value, valueOf(r.after));
        if (r.program == Program::Player)
            EXPECT_EQ(keyRunsSolveTest(r.key, valueOf(r.cell)), r.solveTest);
    }
}

TEST(Marking, APuzzleIsSolvedWhenItsFilledCellsAreTheAnswersWhateverTheCrosses)
{
    const Grid answer = picture({"#..", ".#.", "..#"});
    struct Row {
        const char* name;
        std::vector<std::string> board;
        bool solved;
    } rows[] = {
        {"the same picture", {"#..", ".#.", "..#"}, true},
        {"crosses on the blanks", {"#22", "2#2", "22#"}, true},
        {"one filled too many", {"##.", ".#.", "..#"}, false},
        {"one missing", {"#..", "...", "..#"}, false},
        {"a cross where a fill belongs", {"#..", ".2.", "..#"}, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(solved(picture(r.board), answer), r.solved) << r.name;
    EXPECT_FALSE(solved(Grid(2), Grid(3))) << "grids of two sizes";
    EXPECT_TRUE(solved(Grid(15), Grid(15))) << "an empty puzzle on an empty board";
}

} // namespace
} // namespace board
