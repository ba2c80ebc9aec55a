// Undo and redo in the editor: what one step is, what starts a fresh history, and what the board shows after each.
#include "editor_fixture.h"

#include <QMenu>

namespace {

using board::Reply;

// The two questions are compared whole with what the editor asks, so a change of wording there has
// to be made here too.
const QString InvertQuestion = QStringLiteral("絵を反転させます。よろしいですか？");
const QString ClearQuestion = QStringLiteral("絵を消去します。よろしいですか？");

// Steps are made with the mouse, keys and menu items, and undone mostly by the real shortcuts. The
// results are read back from the painted surface and from the enabled state of the menu items, so
// a history that is right while the display is stale still fails.
class EditorUndo : public EditorTest {
protected:
    // Sent to the window, the key passes through Qt's shortcut handling. While the menu item is
    // disabled it arrives at the board as an ordinary key.
    void undo() { QTest::keyClick(w->windowHandle(), Qt::Key_Z, Qt::ControlModifier); }
    void redo() { QTest::keyClick(w->windowHandle(), Qt::Key_Y, Qt::ControlModifier); }

    // The filled cells as the surface shows them, as "x,y" words in column order.
    std::string blackCells() const
    {
        std::string s;
        // x is the outer loop, so the words sort by column first: (2, 0) and (1, 3) give "1,3
        // 2,0". Expected strings must follow this order, whatever order the cells were drawn in.
        for (int x = 0; x < w->state().GridSize; ++x)
            for (int y = 0; y < w->state().GridSize; ++y)
                if (probe::cellColour(*w, x, y) == QColor(0, 0, 0))
                    s += (s.empty() ? "" : " ") + std::to_string(x) + "," + std::to_string(y);
        return s;
    }

    // The words are separated by single spaces, so there is one more word than spaces: "1,1 2,1"
    // has one space and gives 2. The empty string needs its own case, or it would count as 1.
    std::size_t blackCount() const
    {
        const std::string s = blackCells();
        return s.empty() ? 0 : std::size_t(std::count(s.begin(), s.end(), ' ') + 1);
    }

    // Reads the menu item and not the history, so these checks also cover the greying of the menu.
    bool canUndo() const { return w->UndoItem->isEnabled(); }
    bool canRedo() const { return w->RedoItem->isEnabled(); }
};

TEST_F(EditorUndo, EditMenuFollowsTheSizeMenuWithItsItemsKeysAndGreyedItemsAtStart)
{
    const QList<QAction*> top = w->menuBar()->actions();
    ASSERT_GE(top.size(), 3);
    EXPECT_EQ(top[2]->text(), QStringLiteral("編集(&E)"));
    QStringList items;
    for (const QAction* a : top[2]->menu()->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, QStringList({QStringLiteral("元に戻す(&U)"), QStringLiteral("やり直し(&R)"), QStringLiteral("-"),
                                  QStringLiteral("反転(&I)"), QStringLiteral("全消去(&L)")}));
    EXPECT_EQ(w->UndoItem->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    // The list is compared in order, and Ctrl+Y has to come first because Qt treats the first
    // shortcut as the primary one.
    EXPECT_EQ(w->RedoItem->shortcuts(),
              QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    EXPECT_FALSE(canUndo());
    EXPECT_FALSE(canRedo());
    // Ctrl+Z with nothing to undo is just a key to the board: nothing changes.
    undo();
    EXPECT_EQ(blackCells(), "");
    EXPECT_TRUE(probe::onlyCursorOutlineAt(*w, 0, 0));
}

TEST_F(EditorUndo, OneStrokeFromPressToReleaseIsOneStepAndTheBoardShowsEachStateExactly)
{
    // The whole surface is kept, so undo must restore the clues and the cursor outline as well as
    // the cells.
    const QImage empty = w->Picture1->image();
    stroke(Qt::LeftButton, {{2, 3}, {3, 3}, {4, 3}, {4, 4}});
    const QImage drawn = w->Picture1->image();
    EXPECT_EQ(blackCells(), "2,3 3,3 4,3 4,4");
    EXPECT_TRUE(canUndo());
    EXPECT_FALSE(canRedo());

    undo();
    EXPECT_EQ(blackCells(), "");
    EXPECT_EQ(rowShown(3), "0");
    EXPECT_EQ(columnShown(4), "0");
    EXPECT_EQ(w->state().Answer, board::Grid(15));
    EXPECT_EQ(w->Picture1->image(), empty);
    EXPECT_FALSE(canUndo());
    EXPECT_TRUE(canRedo());

    redo();
    EXPECT_EQ(blackCells(), "2,3 3,3 4,3 4,4");
    // Row 3 holds the run from x = 2 to 4, hence 3; column 4 holds (4, 3) and (4, 4), hence 2.
    EXPECT_EQ(rowShown(3), "3");
    EXPECT_EQ(columnShown(4), "2");
    EXPECT_EQ(w->Picture1->image(), drawn);
    EXPECT_TRUE(canUndo());
    EXPECT_FALSE(canRedo());

    // The second redo key and the menu item say the same.
    w->UndoItem->trigger();
    QTest::keyClick(w->windowHandle(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w->Picture1->image(), drawn);
}

TEST_F(EditorUndo, StepsUndoInTurnAndANewChangeDropsWhatCouldBeRedone)
{
    stroke(Qt::LeftButton, {{1, 1}, {2, 1}});
    stroke(Qt::RightButton, {{1, 1}});
    stroke(Qt::LeftButton, {{5, 5}});
    EXPECT_EQ(blackCells(), "2,1 5,5");
    undo();
    EXPECT_EQ(blackCells(), "2,1");
    undo();
    EXPECT_EQ(blackCells(), "1,1 2,1");
    // Two steps could be redone at this point, the emptying of (1, 1) and the fill of (5, 5); this
    // stroke discards both.
    stroke(Qt::LeftButton, {{7, 7}});
    EXPECT_FALSE(canRedo());
    redo(); // nothing to redo: a key to the board
    EXPECT_EQ(blackCells(), "1,1 2,1 7,7");
    // Only two steps are left, the stroke at (7, 7) and the very first one, so two undos reach the
    // empty board.
    undo();
    undo();
    EXPECT_EQ(blackCells(), "");
    EXPECT_FALSE(canUndo());
}

TEST_F(EditorUndo, StrokesAndKeysThatChangeNothingAreNoSteps)
{
    stroke(Qt::LeftButton, {{3, 3}});
    stroke(Qt::LeftButton, {{3, 3}});  // fills a filled cell
    stroke(Qt::RightButton, {{6, 6}}); // empties an empty cell
    stroke(Qt::MiddleButton, {{4, 4}, {5, 4}});
    key(Qt::Key_X);                    // the cursor cell (0, 0) is empty already
    key(Qt::Key_Right);
    key(Qt::Key_A);
    // One undo must reach the start of the history, which shows that only the first stroke above
    // was recorded.
    undo();
    EXPECT_EQ(blackCells(), "");
    EXPECT_FALSE(canUndo());
}

TEST_F(EditorUndo, AKeyThatChangedACellIsAStepAndTheCursorGoesBackToIt)
{
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    key(Qt::Key_C); // fills (1, 1)
    key(Qt::Key_Right);
    key(Qt::Key_C); // fills (2, 1)
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    // The two moves down are no steps themselves, but they take the cursor away from the cell that
    // the next undo changes.
    EXPECT_TRUE(probe::onlyCursorOutlineAt(*w, 2, 3));
    // Takes back the fill of (2, 1) and brings the cursor from (2, 3) to that cell.
    undo();
    EXPECT_EQ(blackCells(), "1,1");
    EXPECT_TRUE(probe::onlyCursorOutlineAt(*w, 2, 1));
    EXPECT_EQ(w->state().CurX, 2);
    EXPECT_EQ(w->state().CurY, 1);
    undo();
    EXPECT_EQ(blackCells(), "");
    EXPECT_TRUE(probe::onlyCursorOutlineAt(*w, 1, 1));
    redo();
    redo();
    EXPECT_EQ(blackCells(), "1,1 2,1");
    EXPECT_TRUE(probe::onlyCursorOutlineAt(*w, 2, 1));
    key(Qt::Key_X); // empties (2, 1): a step
    EXPECT_EQ(blackCells(), "1,1");
    undo();
    EXPECT_EQ(blackCells(), "1,1 2,1");
}

TEST_F(EditorUndo, InvertAndClearFromTheEditMenuAskAsTheButtonsDoAndEachIsOneStep)
{
    // One filled cell makes the two results distinct: inverting leaves 225 - 1 = 224 black cells,
    // clearing leaves 0.
    fill({{0, 0}});
    for (const bool invert : {true, false}) {
        SCOPED_TRACE(invert ? "invert" : "clear");
        QAction* item = invert ? w->InvertItem : w->ClearItem;
        const QString question = invert ? InvertQuestion : ClearQuestion;
        const board::Grid before = w->state().Answer;
        const QImage picture = w->Picture1->image();

        // asked accumulates, so without this the second pass would still see the questions of the
        // first and the count of 1 would fail.
        prompter.asked.clear();
        answerNext(Reply::Cancel);
        item->trigger();
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_EQ(prompter.asked[0].text, question);
        EXPECT_EQ(prompter.asked[0].title, QStringLiteral("確認"));
        EXPECT_EQ(prompter.asked[0].buttons, board::Buttons::OkCancel);
        EXPECT_EQ(w->Picture1->image(), picture);

        answerNext(Reply::Ok);
        item->trigger();
        const std::size_t afterCount = invert ? 224 : 0;
        EXPECT_EQ(blackCount(), afterCount);
        undo();
        EXPECT_EQ(w->state().Answer, before);
        EXPECT_EQ(blackCells(), "0,0");
        EXPECT_EQ(columnShown(0), "1");
        EXPECT_EQ(columnShown(1), "0");
        redo();
        EXPECT_EQ(blackCount(), afterCount);
        // White after either action: inverting empties the one filled cell, and clearing empties
        // them all.
        EXPECT_EQ(probe::cellColour(*w, 0, 0), QColor(255, 255, 255));
        // Leaves only (0, 0) filled again, so the clear pass starts from the same picture as the
        // invert pass.
        undo();
    }
}

TEST_F(EditorUndo, SizeChangeAndOpenStartAFreshHistoryAndARefusedOneKeepsIt)
{
    fill({{1, 1}, {2, 2}});
    answerNext(Reply::No);
    w->Hirosa2->trigger();
    EXPECT_TRUE(canUndo());
    // Only (2, 2) goes, so fill makes each cell a step of its own and the refused size change
    // added none.
    undo();
    EXPECT_EQ(blackCells(), "1,1");

    answerNext(Reply::Yes);
    w->Hirosa2->trigger();
    EXPECT_FALSE(canUndo());
    EXPECT_FALSE(canRedo());
    // (20, 20) lies outside a 15 × 15 board, so this also needs the new size to be in force.
    fill({{20, 20}});
    undo();
    EXPECT_EQ(blackCells(), "");
    EXPECT_TRUE(canRedo());

    // The digits after the quote are one 1 and 224 zeros, 225 in all for 15 × 15, with only the
    // first cell filled.
    const QString path = writeTemp(QStringLiteral("p.dat"), QByteArray("15,\"1") + QByteArray(224, '0') + "\"\r\n");
    prompter.paths.push_back(path);
    // Queues the reply to the question that comes before the current picture is replaced.
    answerNext(Reply::Yes);
    w->Open->trigger();
    EXPECT_EQ(blackCells(), "0,0");
    EXPECT_FALSE(canUndo());
    EXPECT_FALSE(canRedo());
    fill({{3, 3}});
    undo();
    EXPECT_EQ(blackCells(), "0,0"); // the opened picture is where the history starts
    EXPECT_FALSE(canUndo());
}

TEST_F(EditorUndo, UndoDuringAStrokeUndoesWhatItDrewAndTheRestOfTheStrokeIsAStepOfItsOwn)
{
    fill({{9, 9}});
    QTest::mousePress(w->Picture1, Qt::LeftButton, Qt::NoModifier, centre({1, 2}));
    QTest::mouseMove(w->Picture1, centre({2, 2}));
    // The button is still held, so the undo has to end the step recorded so far, with (1, 2) and
    // (2, 2), and take it back.
    undo();
    EXPECT_EQ(blackCells(), "9,9");
    QTest::mouseMove(w->Picture1, centre({3, 2}));
    QTest::mouseMove(w->Picture1, centre({4, 2}));
    QTest::mouseRelease(w->Picture1, Qt::LeftButton, Qt::NoModifier, centre({4, 2}));
    // The cells drawn after the undo stay, while (1, 2) and (2, 2) do not return with them.
    EXPECT_EQ(blackCells(), "3,2 4,2 9,9");
    undo();
    EXPECT_EQ(blackCells(), "9,9");
    // The third step back is the fill of (9, 9) from before the stroke, which the undo in
    // mid-stroke left untouched.
    undo();
    EXPECT_EQ(blackCells(), "");
}

} // namespace
