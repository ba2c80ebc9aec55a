// The view option that greys the clues of finished lines: off at first, remembered, and off exactly as before.
#include "player_fixture.h"

#include <QMenuBar>
#include <QSettings>

namespace {

QSettings playerSettings() { return QSettings(QStringLiteral("teselka"), QStringLiteral("teselka")); }

class FinishedClues : public PlayerTest {
protected:
    void TearDown() override
    {
        PlayerTest::TearDown();
        playerSettings().clear(); // the next test in this process starts as a first start does
    }

    // Clue numbers in a band: black ink, or the grey of a finished line (no pixel as dark as ink).
    enum class Ink { None, Black, Grey };
    Ink bandInk(bool column, int i)
    {
        const int m = w->ClueMargin;
        const QRect area = column ? probe::innerPixels(*w, i, -m, i + 1, 0) : probe::innerPixels(*w, -m, i, 0, i + 1);
        if (probe::boundsOf(*w, area, probe::isInk))
            return Ink::Black;
        // Anti-aliased grey on the band: far less blue than the band, never as dark as ink.
        const auto grey = probe::boundsOf(*w, area, [](QColor c) { return std::max({c.red(), c.green(), c.blue()}) < 160; });
        return grey ? Ink::Grey : Ink::None;
    }

    // Column 2 holds the runs 1 and 2 (rows 0, 2 and 3); the bottom-right cell, which no test fills,
    // keeps the puzzle from being solved.
    board::Grid puzzle() { return picture(15, {{2, 0}, {2, 2}, {2, 3}, {14, 14}}); }
};

TEST_F(FinishedClues, TheViewMenuComesLastBeforeHelpWithItsOptionOffAtFirstStart)
{
    const QList<QAction*> top = w->menuBar()->actions();
    ASSERT_GE(top.size(), 2);
    EXPECT_EQ(top[top.size() - 2], w->ViewMenu->menuAction());
    EXPECT_EQ(top.last(), w->Help->Menu->menuAction());
    EXPECT_EQ(w->ViewMenu->title(), QStringLiteral("表示(&V)"));
    EXPECT_EQ(w->GreyFinished->text(), QStringLiteral("完成したヒントを薄く表示(&G)"));
    EXPECT_TRUE(w->GreyFinished->isCheckable());
    EXPECT_FALSE(w->GreyFinished->isChecked());
}

TEST_F(FinishedClues, WhileOffFinishingALineLeavesEveryBandAsItWas)
{
    openPuzzle(puzzle());
    click(Qt::LeftButton, {2, 0});
    click(Qt::LeftButton, {2, 2});
    const QImage before = w->Picture1->image();
    click(Qt::LeftButton, {9, 9});
    click(Qt::RightButton, {9, 9}); // a cell filled and emptied again: the surface is as it was
    EXPECT_TRUE(w->Picture1->image() == before);
    click(Qt::LeftButton, {2, 3}); // column 2 and row 3 are finished: only that cell changes
    const QImage after = w->Picture1->image();
    const QRect cell = probe::innerPixels(*w, 2, 3, 3, 4).adjusted(-2, -2, 2, 2);
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (!cell.contains(x, y) && after.pixel(x, y) != before.pixel(x, y))
                FAIL() << "pixel " << x << "," << y << " changed outside the cell";
    EXPECT_EQ(bandInk(true, 2), Ink::Black);
}

TEST_F(FinishedClues, WhileOnTheCluesOfLinesWhoseRunsMeetThemAreGrey)
{
    w->GreyFinished->trigger();
    EXPECT_TRUE(w->GreyFinished->isChecked());
    openPuzzle(puzzle());
    // Empty lines with the clue 0 are finished from the start; the others are not.
    EXPECT_EQ(bandInk(true, 0), Ink::Grey);
    EXPECT_EQ(bandInk(false, 1), Ink::Grey);
    EXPECT_EQ(bandInk(true, 2), Ink::Black);
    EXPECT_EQ(bandInk(false, 0), Ink::Black);

    click(Qt::LeftButton, {2, 0});
    EXPECT_EQ(bandInk(false, 0), Ink::Grey);
    EXPECT_EQ(bandInk(true, 2), Ink::Black);
    click(Qt::LeftButton, {2, 3});
    EXPECT_EQ(bandInk(true, 2), Ink::Black);
    click(Qt::LeftButton, {2, 2});
    EXPECT_EQ(bandInk(true, 2), Ink::Grey);
    EXPECT_EQ(bandInk(false, 2), Ink::Grey);
    click(Qt::RightButton, {2, 2});
    EXPECT_EQ(bandInk(true, 2), Ink::Black);
    // A run in the wrong place still meets the line's own clues.
    openAfresh(puzzle());
    click(Qt::LeftButton, {7, 0});
    EXPECT_EQ(bandInk(false, 0), Ink::Grey);
    EXPECT_EQ(bandInk(true, 7), Ink::Black); // column 7 should be empty
    // Undoing a change greys and ungreys the same way.
    key(Qt::Key_A);
    QTest::keyClick(w->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bandInk(false, 0), Ink::Black);
    EXPECT_EQ(bandInk(true, 7), Ink::Grey);
}

TEST_F(FinishedClues, TurningItOffDrawsTheBandsExactlyAsBeforeItWasOn)
{
    openPuzzle(puzzle());
    click(Qt::LeftButton, {2, 0});
    key(Qt::Key_Down); // the grid lines through the bands show after a key
    const QImage before = w->Picture1->image();
    w->GreyFinished->trigger();
    EXPECT_EQ(bandInk(false, 0), Ink::Grey);
    EXPECT_FALSE(w->Picture1->image() == before);
    w->GreyFinished->trigger();
    EXPECT_TRUE(w->Picture1->image() == before);
}

TEST_F(FinishedClues, TheChoiceIsRememberedForTheNextStart)
{
    w->GreyFinished->trigger();
    EXPECT_TRUE(playerSettings().value(QStringLiteral("view/greyFinishedClues")).toBool());
    {
        ScriptedPrompter other;
        teselka::PlayerWindow next(&other);
        EXPECT_TRUE(next.GreyFinished->isChecked());
    }
    w->GreyFinished->trigger();
    teselka::PlayerWindow third(&prompter);
    EXPECT_FALSE(third.GreyFinished->isChecked());
}

} // namespace
