// A board whose filled cells give every column and row its clues is solved, whichever picture it is.
#include "player_fixture.h"

namespace {

class OtherSolution : public PlayerTest {
protected:
    void fill(const std::vector<Cell>& cells)
    {
        for (const Cell& c : cells)
            click(Qt::LeftButton, c);
    }
};

// Cells (3,3) and (4,4) give the same clues as (4,3) and (3,4): the puzzle has two solutions.
TEST_F(OtherSolution, TheSecondSolutionOfATwoSolutionPuzzleSolvesItAndTheRevealShowsIt)
{
    for (int n : {15, 25}) {
        SCOPED_TRACE(n);
        prompter.asked.clear();
        const board::Grid answer = picture(n, {{3, 3}, {4, 4}, {10, 1}});
        openPuzzle(answer);
        fill({{10, 1}, {4, 3}});
        EXPECT_TRUE(prompter.asked.empty()) << "solved with a row and two columns short";
        prompter.answers.push_back(board::Reply::Ok);
        fill({{3, 4}});
        expectClearedOnce();
        EXPECT_TRUE(w->Locked);
        // The user's picture, not the file's, is what the reveal shows.
        const board::Grid shown = picture(n, {{4, 3}, {3, 4}, {10, 1}});
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                EXPECT_TRUE(probe::cellIsAll(*w, x, y, shown(x, y) == board::Filled ? Qt::black : Qt::white))
                    << "cell " << x << "," << y;
    }
}

// Boards that meet the clues of every row but not of every column, or the other way round, are not solved.
TEST_F(OtherSolution, ABoardThatMissesOneLinesCluesIsNotSolved)
{
    struct Case {
        const char* what;
        std::vector<Cell> filled;
    };
    const Case cases[] = {
        {"rows right, column 3 holds a run of 2", {{3, 3}, {3, 4}}},
        {"rows right, both in the wrong columns", {{5, 3}, {6, 4}}},
        {"columns right, both in row 3", {{3, 3}, {4, 3}}},
        {"one cell too many", {{4, 3}, {3, 3}, {4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openPuzzle(picture(15, {{3, 3}, {4, 4}}));
        fill(c.filled);
        key(Qt::Key_Right); // a key runs the solve check too
        EXPECT_TRUE(prompter.asked.empty());
        EXPECT_FALSE(w->Locked);
    }
}

} // namespace
