// Undo and redo in the player: one step per stroke or key that changed a cell, Ctrl+Z apart from Z.
#include "player_fixture.h"

#include <QMenuBar>

namespace {

class Undo : public PlayerTest {
protected:
    void keyWith(Qt::Key k, Qt::KeyboardModifiers mods) { QTest::keyClick(w->windowHandle(), k, mods); }
    void undoKey() { keyWith(Qt::Key_Z, Qt::ControlModifier); }
    void redoKey() { keyWith(Qt::Key_Y, Qt::ControlModifier); }
    void redoShiftKey() { keyWith(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    // The board's first row from column 0 to 5, as the grid holds it and as the surface shows it.
    std::string row0()
    {
        expectCellsDrawnAs(st().Board, 0, 0, 5);
        return rowOf(st().Board, 0, 0, 5);
    }
};

TEST_F(Undo, TheEditMenuFollowsOpenAndTheRandomPuzzlesWithItsShortcuts)
{
    const QList<QAction*> top = w->menuBar()->actions();
    QStringList titles;
    for (QAction* a : top)
        titles << a->text();
    EXPECT_EQ(titles, QStringList({QStringLiteral("問題を開く(&O)"), QStringLiteral("問題集(&L)..."), QStringLiteral("ランダム問題(&R)"),
                                   QStringLiteral("編集(&E)"), QStringLiteral("表示(&V)"), QStringLiteral("ヘルプ(&H)")}));
    ASSERT_EQ(w->EditMenu->menuAction(), top.value(3));
    EXPECT_EQ(w->UndoAction->text(), QStringLiteral("元に戻す(&U)"));
    EXPECT_EQ(w->UndoAction->shortcuts(), QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Z"))}));
    EXPECT_EQ(w->RedoAction->text(), QStringLiteral("やり直し(&R)"));
    EXPECT_EQ(w->RedoAction->shortcuts(), QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Y")),
                                                               QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    QList<QAction*> items;
    for (QAction* a : w->EditMenu->actions())
        if (!a->isSeparator())
            items << a;
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[0], w->UndoAction);
    EXPECT_EQ(items[1], w->RedoAction);
}

TEST_F(Undo, AStrokeIsOneStepThatEachRedoKeyBringsBack)
{
    openUnsolvable();
    stroke(Qt::LeftButton, {{1, 0}, {2, 0}, {3, 0}});
    click(Qt::RightButton, {5, 0});
    EXPECT_EQ(row0(), ".###.x");

    undoKey();
    EXPECT_EQ(row0(), ".###..");
    undoKey();
    EXPECT_EQ(row0(), "......");
    undoKey(); // nothing left to undo
    EXPECT_EQ(row0(), "......");

    redoKey();
    EXPECT_EQ(row0(), ".###..");
    redoShiftKey();
    EXPECT_EQ(row0(), ".###.x");
    redoKey(); // nothing left to redo
    EXPECT_EQ(row0(), ".###.x");

    // The menu items do the same as their keys.
    w->UndoAction->trigger();
    EXPECT_EQ(row0(), ".###..");
    w->RedoAction->trigger();
    EXPECT_EQ(row0(), ".###.x");
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(Undo, PlainZCrossesTheCursorCellAndCtrlZUndoesIt)
{
    openUnsolvable();
    key(Qt::Key_Right); // cursor on (1, 0)
    key(Qt::Key_C);
    EXPECT_EQ(row0(), ".#....");
    key(Qt::Key_Z);
    EXPECT_EQ(row0(), ".x....");
    keyWith(Qt::Key_Z, Qt::ShiftModifier); // Shift changes nothing: still a cross
    EXPECT_EQ(row0(), ".x....");
    undoKey();
    EXPECT_EQ(row0(), ".#....") << "Ctrl+Z crossed instead of undoing";
    undoKey();
    EXPECT_EQ(row0(), "......");
    EXPECT_EQ(st().CurX, 1); // undo leaves the cursor where it is
}

TEST_F(Undo, KeysAndStrokesThatChangeNoCellAreNoSteps)
{
    openUnsolvable();
    click(Qt::LeftButton, {0, 0});
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Up, Qt::Key_X, Qt::Key_A})
        key(k); // moves, an X on an empty cell, a key with no action
    click(Qt::MiddleButton, {2, 0});
    click(Qt::LeftButton, {0, 0}); // filling a filled cell
    undoKey();
    EXPECT_EQ(row0(), "......") << "the one change was not the step undone";
}

TEST_F(Undo, ANewChangeDropsWhatCouldBeRedone)
{
    openUnsolvable();
    click(Qt::LeftButton, {0, 0});
    undoKey();
    click(Qt::LeftButton, {2, 0});
    redoKey();
    EXPECT_EQ(row0(), "..#...");
    undoKey();
    EXPECT_EQ(row0(), "......");
}

TEST_F(Undo, CtrlZInTheMiddleOfAStrokeUndoesItSoFarAndTheRestIsAStepOfItsOwn)
{
    openUnsolvable();
    press(Qt::LeftButton, {0, 0});
    move({1, 0});
    undoKey();
    EXPECT_EQ(row0(), "......");
    move({2, 0});
    release(Qt::LeftButton, {2, 0});
    EXPECT_EQ(row0(), "..#...");
    undoKey();
    EXPECT_EQ(row0(), "......");
    undoKey();
    EXPECT_EQ(row0(), "......");
    redoKey();
    EXPECT_EQ(row0(), "..#...");
}

TEST_F(Undo, RestoredCellsAreDrawnAsTheirValuesWithTheGridAndCursorOnTop)
{
    openUnsolvable();
    stroke(Qt::LeftButton, {{0, 0}, {1, 0}});
    stroke(Qt::RightButton, {{2, 0}, {3, 0}});
    stroke(Qt::RightButton, {{0, 0}, {1, 0}}); // empties the filled cells
    undoKey();
    EXPECT_EQ(row0(), "##xx..");
    // The grid line between a black cell and a crossed one, and the cursor outline, show again.
    EXPECT_EQ(probe::verticalLineWidth(*w, 2, 0.5), 1);
    EXPECT_TRUE(probe::onlyCursorOutlineAt(*w, 0, 0));
}

TEST_F(Undo, OpeningAPuzzleStartsAFreshHistory)
{
    openUnsolvable();
    click(Qt::LeftButton, {0, 0});
    openUnsolvable();
    key(Qt::Key_A); // as the Ctrl press below: a key that only redraws the grid and the cursor
    const QImage before = w->Picture1->image();
    undoKey();
    redoKey();
    EXPECT_EQ(st().Board, picture(15, {{0, 0}})); // its kept mark is back, with nothing to undo
    EXPECT_TRUE(w->Picture1->image() == before);
}

TEST_F(Undo, TheSolveCheckRunsAfterAnUndo)
{
    openPuzzle(picture(15)); // the empty board solves it
    click(Qt::LeftButton, {4, 4});
    EXPECT_TRUE(prompter.asked.empty());
    prompter.answers.push_back(board::Reply::Ok);
    undoKey();
    expectClearedOnce();
    EXPECT_TRUE(w->Locked);
}

TEST_F(Undo, NothingHappensOnALockedBoard)
{
    const QImage before = w->Picture1->image();
    undoKey();
    redoKey();
    w->UndoAction->trigger();
    EXPECT_TRUE(w->Picture1->image() == before);
    EXPECT_TRUE(w->Locked);
}

} // namespace
