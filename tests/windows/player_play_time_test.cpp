// 表示 → 経過時間を表示: the play time in the band right of the board, counted on an injected clock
// while the window is active and the puzzle unsolved; a new time never repaints the board.
#include "player_fixture.h"

#include <QSettings>
#include <QSignalSpy>

namespace {

class PlayTime : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        w->PlayTime->setTimeSource([this] { return now; });
    }
    void TearDown() override
    {
        // The window outlives this fixture's clock: its last deactivation reads the real one.
        w->PlayTime->setTimeSource(&board::PlayClock::steadyNow);
        // The option is remembered: leave it off for the next test.
        QSettings(QStringLiteral("teselka"), QStringLiteral("teselka")).remove(QLatin1String(teselka::PlayTimer::ShowKey));
        PlayerTest::TearDown();
    }
    QLabel* label() const { return w->PlayTime->Label; }

    std::int64_t now = 5'000'000;
};

// Counts Picture1's paint events.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

TEST_F(PlayTime, TheItemComesAfterTheOtherViewItemsOffAndTheLabelHidden)
{
    const QList<QAction*> items = w->ViewMenu->actions();
    ASSERT_TRUE(items.contains(w->PlayTime->ShowItem));
    EXPECT_GT(items.indexOf(w->PlayTime->ShowItem), items.indexOf(w->GreyFinished));
    EXPECT_EQ(w->PlayTime->ShowItem->text(), QStringLiteral("経過時間を表示(&T)"));
    EXPECT_TRUE(w->PlayTime->ShowItem->isCheckable());
    EXPECT_FALSE(w->PlayTime->ShowItem->isChecked());
    openUnsolvable();
    EXPECT_FALSE(label()->isVisible());
}

TEST_F(PlayTime, CheckedItShowsTheTimeBesideTheBoardAndIsRememberedByTheNextWindow)
{
    openUnsolvable();
    w->PlayTime->ShowItem->setChecked(true);
    ASSERT_TRUE(label()->isVisible());
    EXPECT_EQ(label()->text(), QStringLiteral("0:00"));
    // Right of the grid, inside the window, clear of the column clues above the grid.
    const QRect g = label()->geometry();
    EXPECT_GE(g.left(), probe::pixelAt(*w, 15, 0).x());
    EXPECT_GE(g.top(), probe::pixelAt(*w, 15, 0).y() - 1);
    EXPECT_LE(g.right() + w->Picture1->x(), w->centralWidget()->width());
    EXPECT_GE(label()->sizeHint().width(), 1);
    EXPECT_LE(label()->sizeHint().width(), g.width()) << "the time does not fit its place";

    teselka::PlayerWindow second(&prompter);
    EXPECT_TRUE(second.PlayTime->ShowItem->isChecked());
    w->PlayTime->ShowItem->setChecked(false);
    EXPECT_FALSE(label()->isVisible());
    teselka::PlayerWindow third(&prompter);
    EXPECT_FALSE(third.PlayTime->ShowItem->isChecked());
}

TEST_F(PlayTime, TheLabelTurnsOverEachSecondWithoutRepaintingTheBoard)
{
    w->PlayTime->ShowItem->setChecked(true);
    openUnsolvable();
    QTest::qWait(50); // what the open painted is on screen
    const QImage before = w->Picture1->image().copy();
    PaintCounter counter;
    w->Picture1->installEventFilter(&counter);

    now += 65'000;
    // The label's own once-a-second timer, not a call of the test's.
    EXPECT_TRUE(QTest::qWaitFor([&] { return label()->text() == QStringLiteral("1:05"); }, 3000)) << label()->text().toStdString();
    now += 3'600'000;
    EXPECT_TRUE(QTest::qWaitFor([&] { return label()->text() == QStringLiteral("1:01:05"); }, 3000)) << label()->text().toStdString();
    QTest::qWait(50);
    EXPECT_EQ(w->elapsedMs(), 3'665'000);
    EXPECT_EQ(counter.paints, 0) << "a tick repainted the board";
    EXPECT_EQ(w->Picture1->image(), before);
    w->Picture1->removeEventFilter(&counter);
}

TEST_F(PlayTime, ItCountsOnlyWhileTheWindowIsActive)
{
    openUnsolvable();
    now += 2000;
    EXPECT_EQ(w->elapsedMs(), 2000);

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    now += 60'000;
    EXPECT_EQ(w->elapsedMs(), 2000) << "time counted while another window was active";

    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    now += 500;
    EXPECT_EQ(w->elapsedMs(), 2500);
}

TEST_F(PlayTime, EveryNewPuzzleStartsFromZero)
{
    EXPECT_FALSE(w->PlayTime->counting()) << "no puzzle yet: nothing to time";
    openUnsolvable();
    now += 7000;
    EXPECT_EQ(w->elapsedMs(), 7000);
    openPuzzle(picture(15, {{13, 13}})); // another puzzle: the same one would go on from its kept time
    EXPECT_EQ(w->elapsedMs(), 0);
    now += 3000;
    EXPECT_EQ(w->elapsedMs(), 3000);
    w->openRandom(15, 7);
    EXPECT_EQ(w->elapsedMs(), 0);
    EXPECT_TRUE(w->PlayTime->counting());
}

TEST_F(PlayTime, ItStopsAtTheClearAndTellsTheTimeOnce)
{
    w->PlayTime->ShowItem->setChecked(true);
    QSignalSpy cleared(w->PlayTime, &teselka::PlayTimer::cleared);
    openPuzzle(picture(15, {{3, 4}, {4, 4}}));
    now += 4000;
    click(Qt::LeftButton, {3, 4});
    now += 61'000;
    prompter.answers.push_back(board::Reply::Ok);
    click(Qt::LeftButton, {4, 4});
    expectClearedOnce();
    ASSERT_EQ(cleared.size(), 1);
    EXPECT_EQ(cleared[0][0].toLongLong(), 65'000);
    EXPECT_FALSE(w->PlayTime->counting());

    now += 30'000;
    EXPECT_EQ(w->elapsedMs(), 65'000);
    w->PlayTime->refresh();
    EXPECT_EQ(label()->text(), QStringLiteral("1:05"));
    // Activation changes after the clear start nothing.
    w->activateWindow();
    now += 1000;
    EXPECT_EQ(w->elapsedMs(), 65'000);
    EXPECT_EQ(cleared.size(), 1);
}
