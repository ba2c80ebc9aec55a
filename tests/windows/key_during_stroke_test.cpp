// A key pressed while a stroke is held belongs to that stroke: one stroke, press to release, is one undo step.
#include "editor_fixture.h"
#include "player_fixture.h"

namespace {

using EditorKeyDuringStroke = EditorTest;

TEST_F(EditorKeyDuringStroke, AnArrowKeyInTheMiddleOfAStrokeKeepsItOneStep)
{
    QTest::mousePress(w->Picture1, Qt::LeftButton, Qt::NoModifier, centre({1, 2}));
    QTest::mouseMove(w->Picture1, centre({2, 2}));
    key(Qt::Key_Right);
    QTest::mouseMove(w->Picture1, centre({3, 2}));
    QTest::mouseRelease(w->Picture1, Qt::LeftButton, Qt::NoModifier, centre({3, 2}));
    EXPECT_EQ(w->history().undoCount(), 1u);

    QTest::keyClick(w->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->state().Answer, board::Grid(15)); // the whole stroke went at once
    EXPECT_FALSE(w->UndoItem->isEnabled());
}

using PlayerKeyDuringStroke = PlayerTest;

TEST_F(PlayerKeyDuringStroke, AnArrowKeyInTheMiddleOfAStrokeKeepsItOneStep)
{
    openUnsolvable();
    press(Qt::LeftButton, {1, 0});
    move({2, 0});
    QTest::keyClick(w->windowHandle(), Qt::Key_Down);
    move({3, 0});
    release(Qt::LeftButton, {3, 0});
    EXPECT_EQ(rowOf(w->state().Board, 0, 0, 5), ".###..");

    QTest::keyClick(w->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rowOf(w->state().Board, 0, 0, 5), "......"); // the whole stroke went at once
    QTest::keyClick(w->windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(rowOf(w->state().Board, 0, 0, 5), ".###..");
}

} // namespace
