// The player's solve check counts any board whose filled cells give the answer's clues.
#include "play/grid_picture.h"
#include "solve/puzzle.h"

#include "picture.h"

#include <gtest/gtest.h>

namespace {

// The player's test: the board's filled cells (crosses and other values are not filled) against
// the clues of its answer.
bool solvedByClues(const board::Grid& answer, const board::Grid& board)
{
    return solve::satisfies(solve::cluesOf(solve::pictureOf(answer)), solve::pictureOf(board));
}

TEST(SolvedByClues, AnyBoardWithTheAnswersRunsSolvesItAndNoOther)
{
    // Two solutions: the top-left diagonal may run either way.
    const board::Grid answer = board::test::picture({
        "#...",
        ".#..",
        "...#",
        "..##",
    });
    struct Case {
        const char* what;
        std::vector<std::string> board;
        bool solved;
    } cases[] = {
        {"the answer itself", {"#...", ".#..", "...#", "..##"}, true},
        {"the puzzle's other solution", {".#..", "#...", "...#", "..##"}, true},
        {"the answer with crosses on its empty cells", {"#222", "2#22", "222#", "22##"}, true},
        {"other values on empty cells count as not filled", {"#3..", ".#.7", "9..#", "..##"}, true},
        {"one filled cell missing", {"#...", ".#..", "...#", "...#"}, false},
        {"one filled cell too many", {"#...", ".#..", "...#", ".###"}, false},
        {"every row right, a column wrong", {"#...", "#...", "...#", "..##"}, false},
        {"an empty board", {"....", "....", "....", "...."}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(solvedByClues(answer, board::test::picture(c.board)), c.solved) << c.what;
}

TEST(SolvedByClues, ABoardOfAnotherSizeNeverSolves)
{
    const board::Grid answer = board::test::picture({"#.", ".#"});
    EXPECT_FALSE(solvedByClues(answer, board::test::picture({"#..", ".#.", "..."})));
}

} // namespace
