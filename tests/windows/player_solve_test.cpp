// The solve check: when the filled cells match, the reveal, the one message and the lock until the next puzzle.
#include "player_fixture.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

class Solving : public PlayerTest {
protected:
    void answerOk() { prompter.answers.push_back(board::Reply::Ok); }

    // The grid shows the answer's picture alone: black and white cells, no crosses, no grid lines, no cursor.
    void expectRevealed(const board::Grid& answer)
    {
        const int n = answer.size();
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                EXPECT_TRUE(probe::cellIsAll(*w, x, y, answer(x, y) == board::Filled ? Qt::black : Qt::white))
                    << "cell " << x << "," << y;
        const auto stray = probe::boundsOf(*w, probe::innerPixels(*w, 0, 0, n, n),
                                           [](QColor c) { return c != Qt::black && c != Qt::white; });
        EXPECT_FALSE(stray) << "a grid line or the cursor shows inside the grid at " << stray->x() << "," << stray->y();
    }

    // Presses, strokes and keys of every kind on a locked board change neither the board nor the picture.
    void expectInputIgnored()
    {
        const board::Grid board = st().Board;
        const board::Int16 curX = st().CurX;
        const QImage picture = w->Picture1->image();
        stroke(Qt::LeftButton, {{4, 4}, {5, 4}});
        stroke(Qt::RightButton, {{6, 6}, {7, 6}});
        click(Qt::RightButton, {3, 3});
        for (Qt::Key k : {Qt::Key_C, Qt::Key_X, Qt::Key_Z, Qt::Key_Right, Qt::Key_Down})
            key(k);
        EXPECT_EQ(st().Board, board);
        EXPECT_EQ(st().CurX, curX);
        EXPECT_TRUE(w->Picture1->image() == picture) << "the surface changed";
    }

    void postMove(Cell c, Qt::MouseButtons held)
    {
        const QPointF p = centre(c);
        QCoreApplication::postEvent(w->Picture1, new QMouseEvent(QEvent::MouseMove, p, w->Picture1->mapToGlobal(p),
                                                                 Qt::NoButton, held, Qt::NoModifier));
    }
};

} // namespace

TEST_F(Solving, FillingTheOneCellOfAPictureSolvesItWhateverIsCrossedAndLocksUntilTheNextOpen)
{
    const board::Grid answer = picture(15, {{3, 3}});
    openPuzzle(answer);
    for (Cell c : std::vector<Cell>{{0, 0}, {1, 0}, {5, 5}, {14, 14}})
        click(Qt::RightButton, c);
    key(Qt::Key_Right);
    EXPECT_TRUE(prompter.asked.empty());

    answerOk();
    click(Qt::LeftButton, {3, 3});
    expectClearedOnce();
    EXPECT_TRUE(w->Locked);
    EXPECT_EQ(st().Board, picture(15));
    expectRevealed(answer);
    expectInputIgnored();

    openUnsolvable();
    click(Qt::LeftButton, {3, 3});
    EXPECT_EQ(st().Board(3, 3), board::Filled);
}

TEST_F(Solving, OneCellTooManyStaysUnsolvedUntilItIsEmptied)
{
    openPuzzle(picture(15, {{3, 3}}));
    click(Qt::LeftButton, {4, 3});
    click(Qt::LeftButton, {3, 3});
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_FALSE(w->Locked);

    answerOk();
    click(Qt::RightButton, {4, 3});
    expectClearedOnce();
}

namespace {

struct FirstAction {
    const char* name;
    bool solves;
};

std::ostream& operator<<(std::ostream& os, const FirstAction& a) { return os << a.name; }

class AllZeroPuzzle : public Solving, public ::testing::WithParamInterface<FirstAction> {};

} // namespace

// The empty board already matches an empty picture; only the first check sees it.
TEST_P(AllZeroPuzzle, TheFirstActionThatRunsTheCheckSolvesItUnlessItFillsACell)
{
    const FirstAction& a = GetParam();
    openPuzzle(picture(15));
    if (a.solves)
        answerOk();
    const std::string name = a.name;
    if (name == "RightArrow")
        key(Qt::Key_Right);
    else if (name == "X")
        key(Qt::Key_X);
    else if (name == "Z")
        key(Qt::Key_Z);
    else if (name == "RightButtonCross")
        press(Qt::RightButton, {2, 2});
    else
        click(Qt::LeftButton, {2, 2});

    if (a.solves) {
        expectClearedOnce();
        EXPECT_TRUE(w->Locked);
        expectRevealed(picture(15));
    } else {
        EXPECT_TRUE(prompter.asked.empty());
        EXPECT_FALSE(w->Locked);
        EXPECT_EQ(st().Board(2, 2), board::Filled);
    }
}

INSTANTIATE_TEST_SUITE_P(Solving, AllZeroPuzzle,
                         ::testing::Values(FirstAction{"RightArrow", true}, FirstAction{"X", true},
                                           FirstAction{"Z", true}, FirstAction{"RightButtonCross", true},
                                           FirstAction{"LeftClick", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Solving, COnACrossStopsBeforeTheCheck)
{
    openPuzzle(picture(15));
    // A cross that no check has seen yet: made through the board, the cross would have run the check itself.
    st().Board(0, 0) = board::Crossed;
    key(Qt::Key_C);
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_FALSE(w->Locked);
    EXPECT_EQ(st().Board(0, 0), board::Crossed);

    answerOk();
    key(Qt::Key_Left);
    expectClearedOnce();
}

TEST_F(Solving, ASolveInTheMiddleOfAStrokeEndsItAndTheNextPuzzleStartsAfresh)
{
    const board::Grid answer = picture(15, {{0, 0}});
    openPuzzle(answer);
    for (int x = 2; x >= 0; --x) // the answer's own cell last, so the picture is not yet matched
        click(Qt::LeftButton, {x, 0});

    // The stroke empties filled cells; the second one it empties solves the puzzle.
    press(Qt::RightButton, {2, 0});
    answerOk();
    move({1, 0});
    expectClearedOnce();
    move({0, 0}); // would empty the answer's cell if the board still took input
    move({3, 0});
    release(Qt::RightButton, {3, 0});
    EXPECT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(st().Board, picture(15));
    expectRevealed(answer);

    // The release came to a locked board; opening the next puzzle ends the stroke all the same.
    openUnsolvable();
    EXPECT_FALSE(w->dragging());
    EXPECT_EQ(w->CrossMode, 0);
    press(Qt::RightButton, {1, 0}); // the cell the old stroke last acted on
    EXPECT_EQ(st().Board(1, 0), board::Crossed);
    release(Qt::RightButton, {1, 0});
}

TEST_F(Solving, InputPendingDuringTheRevealStartsNoSecondReveal)
{
    openPuzzle(picture(15));
    // Queued before the press that solves: they reach the board while the reveal lets events run.
    postMove({1, 0}, Qt::RightButton);
    postMove({2, 0}, Qt::RightButton);
    QCoreApplication::postEvent(w->Picture1, new QKeyEvent(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier));
    answerOk();
    press(Qt::RightButton, {0, 0});
    QCoreApplication::sendPostedEvents();
    release(Qt::RightButton, {0, 0});

    EXPECT_EQ(prompter.asked.size(), 1u);
    EXPECT_TRUE(w->Locked);
    EXPECT_EQ(st().Board, picture(15));
    expectRevealed(picture(15));
}
