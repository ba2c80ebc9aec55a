// Random puzzles from the menu after Open: fair, opened as a file is, the same again for the same seed.
#include "player_fixture.h"

#include "play/grid_picture.h"
#include "solve/solver.h"

#include <QMenuBar>

namespace {

class RandomPuzzles : public PlayerTest {
protected:
    int filledCells() const
    {
        int n = 0;
        for (int x = 0; x < w->state().GridSize; ++x)
            for (int y = 0; y < w->state().GridSize; ++y)
                n += w->state().Answer(x, y) == board::Filled;
        return n;
    }
};

TEST_F(RandomPuzzles, TheMenuFollowsOpenWithBothSizes)
{
    const QList<QAction*> top = w->menuBar()->actions();
    ASSERT_GE(top.size(), 2);
    ASSERT_GE(top.size(), 3);
    EXPECT_EQ(top[1], w->Library); // 問題集 comes between them
    EXPECT_EQ(top[2], w->RandomMenu->menuAction());
    EXPECT_EQ(w->RandomMenu->title(), QStringLiteral("ランダム問題(&R)"));
    EXPECT_EQ(w->RandomMenu->actions(), QList<QAction*>({w->Random15, w->Random25}));
    EXPECT_EQ(w->Random15->text(), QStringLiteral("15*15(&1)"));
    EXPECT_EQ(w->Random25->text(), QStringLiteral("25*25(&2)"));
}

// Each size: an empty grid under the clues, unlocked, as the same picture read from a file shows it;
// the picture neither empty nor full, and the solver (code apart from the generator's) finds it the
// one solution, by line logic alone.
TEST_F(RandomPuzzles, AChoiceOpensAFairPuzzleExactlyAsAFileWouldBe)
{
    for (auto [item, n] : {std::pair{w->Random15, 15}, std::pair{w->Random25, 25}}) {
        SCOPED_TRACE(n);
        click(Qt::LeftButton, {0, 0}); // something to throw away, when a puzzle is open
        prompter.dialogs.clear();
        item->trigger();
        EXPECT_TRUE(prompter.asked.empty());
        EXPECT_TRUE(prompter.dialogs.empty());
        EXPECT_EQ(st().GridSize, n);
        EXPECT_EQ(w->centralWidget()->size(), QSize(n == 15 ? 450 : 600, n == 15 ? 450 : 600));
        EXPECT_EQ(st().Board, picture(n));
        EXPECT_FALSE(w->Locked);
        EXPECT_GT(filledCells(), 0);
        EXPECT_LT(filledCells(), n * n);

        const solve::Result r = solve::solvePuzzle(solve::cluesOf(solve::pictureOf(st().Answer)));
        EXPECT_EQ(r.verdict, solve::Verdict::Unique);
        EXPECT_TRUE(r.lineSolved);
        ASSERT_FALSE(r.solutions.empty());
        EXPECT_TRUE(solve::gridOf(r.solutions[0]) == st().Answer);

        const QImage random = w->Picture1->image();
        const board::Grid answer = st().Answer;
        openPuzzle(answer);
        EXPECT_TRUE(w->Picture1->image() == random);
    }
}

TEST_F(RandomPuzzles, EveryChoiceDrawsANewSeedAndASeedGivesItsPuzzleAgain)
{
    w->Random15->trigger();
    const board::Grid first = st().Answer;
    const std::uint64_t seed = w->randomSeed();
    w->Random15->trigger();
    EXPECT_NE(w->randomSeed(), seed);
    EXPECT_FALSE(st().Answer == first);

    w->openRandom(15, seed);
    EXPECT_TRUE(st().Answer == first);
    w->openRandom(15, seed + 1);
    EXPECT_FALSE(st().Answer == first);
}

TEST_F(RandomPuzzles, ARandomPuzzleStartsAFreshHistoryAndPlaysToTheEnd)
{
    w->openRandom(15, 7);
    const board::Grid answer = st().Answer;
    click(Qt::LeftButton, {0, 0});
    w->openRandom(15, 7);
    QTest::keyClick(w->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(st().Board, picture(15, {{0, 0}})); // its kept mark is back, with nothing to undo
    click(Qt::RightButton, {0, 0});
    prompter.answers.push_back(board::Reply::Ok);
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            if (answer(x, y) == board::Filled)
                click(Qt::LeftButton, {x, y});
    expectClearedOnce();
}

} // namespace
