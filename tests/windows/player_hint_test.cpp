// The hint under the Edit menu: a mistake outlined and named with nothing changed, else one cell set.
#include "player_fixture.h"
#include "hint_wait.h"

#include "view/cell_overlay.h"

#include <QMenuBar>

namespace {

class Hints : public PlayerTest {
protected:
    void hintKey()
    {
        QTest::keyClick(w->windowHandle(), Qt::Key_H, Qt::ControlModifier);
        ASSERT_TRUE(waitForHint(*w));
    }

    // Row 1 and column 5 filled on a 15 board.
    board::Grid cross15()
    {
        std::vector<Cell> cells;
        for (int i = 0; i < 15; ++i) {
            cells.push_back({i, 1});
            cells.push_back({5, i});
        }
        return picture(15, cells);
    }

    // The cells the overlay outlines, and whether the window as shown has red on the cell's four edges.
    std::vector<std::pair<int, int>> outlined() const
    {
        const auto* overlay = w->Picture1->findChild<board::CellOverlay*>();
        return overlay ? overlay->cells() : std::vector<std::pair<int, int>>{};
    }
    bool redAround(Cell c) const
    {
        const QImage shown = w->Picture1->grab().toImage();
        const double dpr = shown.devicePixelRatio();
        auto redNear = [&](double bx, double by) {
            const QPointF p = w->Picture1->toPixels(bx, by) / w->Picture1->devicePixelRatioF() * dpr;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const QColor k = shown.pixelColor(int(p.x()) + dx, int(p.y()) + dy);
                    if (k.red() > 200 && k.green() < 80 && k.blue() < 80)
                        return true;
                }
            return false;
        };
        return redNear(c.x + 0.5, c.y) && redNear(c.x + 0.5, c.y + 1) && redNear(c.x, c.y + 0.5) &&
               redNear(c.x + 1, c.y + 0.5) && !redNear(c.x + 0.5, c.y + 0.5);
    }
};

TEST_F(Hints, TheHintIsUnderTheEditMenuWithCtrlH)
{
    EXPECT_EQ(w->HintAction->text(), QStringLiteral("ヒント(&H)"));
    EXPECT_EQ(w->HintAction->shortcuts(), QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+H"))}));
    EXPECT_TRUE(w->EditMenu->actions().contains(w->HintAction));
}

// A fill where the answer is empty, or a cross where it is filled: named and outlined, nothing changed.
TEST_F(Hints, AMistakeIsNamedAndOutlinedOnTheOverlayAndNothingChanges)
{
    struct Case {
        const char* what;
        Qt::MouseButton button;
        Cell cell;
    };
    for (const Case& c : {Case{"a fill on an empty cell", Qt::LeftButton, {8, 8}},
                          Case{"a cross on a filled cell", Qt::RightButton, {5, 9}}}) {
        SCOPED_TRACE(c.what);
        prompter.asked.clear();
        openAfresh(cross15());
        click(Qt::LeftButton, {5, 0}); // a right mark, before the wrong one in reading order
        click(c.button, c.cell);
        key(Qt::Key_A); // the grid and cursor redrawn, as the Ctrl press of Ctrl+H does
        const board::BoardState before = st();
        const QImage picture = w->Picture1->image();
        prompter.answers.push_back(board::Reply::Ok);
        hintKey();
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_EQ(prompter.asked[0].text, QStringLiteral("間違いがあります"));
        EXPECT_EQ(prompter.asked[0].title, QStringLiteral("ヒント"));
        EXPECT_EQ(prompter.asked[0].buttons, board::Buttons::Ok);
        EXPECT_EQ(st().Board, before.Board);
        EXPECT_EQ(st().CurX, before.CurX);
        EXPECT_TRUE(w->Picture1->image() == picture) << "the board's own picture changed";
        EXPECT_EQ(outlined(), (std::vector<std::pair<int, int>>{{c.cell.x, c.cell.y}}));
        EXPECT_TRUE(redAround(c.cell));
        // The next change takes the outline away.
        key(Qt::Key_Right);
        EXPECT_TRUE(outlined().empty());
        EXPECT_FALSE(redAround(c.cell));
    }
}

// Column 5 alone decides its every cell, so (5, 0) is the first cell line logic gives; once it is
// filled, row 0 decides the rest of itself empty, so (0, 0) comes next, crossed.
TEST_F(Hints, OneCellThatLineLogicDecidesIsSetAndTheCursorGoesThere)
{
    openPuzzle(cross15());
    hintKey();
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_EQ(rowOf(st().Board, 0, 0, 6), ".....#.");
    expectCellsDrawnAs(st().Board, 0, 0, 6);
    EXPECT_EQ(st().CurX, 5);
    EXPECT_EQ(st().CurY, 0);
    EXPECT_TRUE(probe::onlyCursorOutlineAt(*w, 5, 0));

    w->HintAction->trigger();
    ASSERT_TRUE(waitForHint(*w));
    EXPECT_EQ(rowOf(st().Board, 0, 0, 6), "x....#.");
    expectCellsDrawnAs(st().Board, 0, 0, 6);
    EXPECT_TRUE(probe::onlyCursorOutlineAt(*w, 0, 0));

    // A hint is a step of its own.
    QTest::keyClick(w->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(rowOf(st().Board, 0, 0, 6), ".....#.");
}

// On 2 × 2 diagonals every line reads 1 and line logic decides nothing: the hint gives the answer's
// first unmarked cell in reading order. The solve check runs after each hint.
TEST_F(Hints, WhenLineLogicDecidesNothingTheAnswerGivesTheCellAndTheSolveCheckRuns)
{
    openPuzzle(picture(2, {{0, 0}, {1, 1}}));
    hintKey();
    EXPECT_EQ(rowOf(st().Board, 0, 0, 1) + rowOf(st().Board, 1, 0, 1), "#...");
    hintKey(); // now row 0 and column 0 decide (1, 0) and (0, 1) empty
    EXPECT_EQ(rowOf(st().Board, 0, 0, 1) + rowOf(st().Board, 1, 0, 1), "#x..");
    hintKey();
    EXPECT_EQ(rowOf(st().Board, 0, 0, 1) + rowOf(st().Board, 1, 0, 1), "#xx.");
    EXPECT_TRUE(prompter.asked.empty());
    prompter.answers.push_back(board::Reply::Ok);
    hintKey();
    expectClearedOnce();
    EXPECT_TRUE(w->Locked);
}

TEST_F(Hints, NothingHappensOnALockedBoard)
{
    const QImage before = w->Picture1->image();
    w->HintAction->trigger();
    ASSERT_TRUE(waitForHint(*w));
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_TRUE(w->Picture1->image() == before);
}

} // namespace
