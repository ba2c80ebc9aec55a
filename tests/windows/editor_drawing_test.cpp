// Drawing on the editor board with strokes and keys, and the clues redrawn after every change.
#include "editor_fixture.h"

#include <QWindow>

#include <cmath>

namespace {

using board::Reply;

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);

class EditorDrawing : public EditorTest {
protected:
    // The cells whose Board value is 1, as "x,y" in column order; Answer must agree when no event runs.
    std::string filled() const
    {
        std::string s;
        const board::BoardState& st = w->state();
        for (int x = 0; x < st.GridSize; ++x)
            for (int y = 0; y < st.GridSize; ++y)
                if (st.Board(x, y) == board::Filled)
                    s += (s.empty() ? "" : " ") + std::to_string(x) + "," + std::to_string(y);
        EXPECT_EQ(st.Board, st.Answer);
        return s;
    }

    // Clue ink's left edge relative to the left of clue cell (X, Y), in board units.
    double inkOffset(int X, int Y) const
    {
        // A wide number's digits start right of the cell's edge, a left neighbour's one-digit ink left of it.
        return probe::inkLeft(*w, X, Y, X + 1, Y + 1) - X;
    }

    void moveCursorTo(int x, int y)
    {
        while (w->state().CurX != x)
            key(Qt::Key_Right);
        while (w->state().CurY != y)
            key(Qt::Key_Down);
    }
};

TEST_F(EditorDrawing, LeftStrokesFillAndRightStrokesEmptyEveryCellPassed)
{
    stroke(Qt::LeftButton, {{3, 4}, {4, 4}, {5, 4}, {5, 5}});
    EXPECT_EQ(filled(), "3,4 4,4 5,4 5,5");
    for (Cell c : std::vector<Cell>{{3, 4}, {4, 4}, {5, 4}, {5, 5}})
        EXPECT_EQ(probe::cellColour(*w, c.x, c.y), Black) << c.x << "," << c.y;

    stroke(Qt::RightButton, {{4, 4}, {5, 4}, {6, 4}});
    EXPECT_EQ(filled(), "3,4 5,5");
    for (Cell c : std::vector<Cell>{{4, 4}, {5, 4}, {6, 4}})
        EXPECT_EQ(probe::cellColour(*w, c.x, c.y), White) << c.x << "," << c.y;
    // Emptied cells get their grid lines back.
    EXPECT_EQ(probe::verticalLineWidth(*w, 5, 4.5), 2);
    EXPECT_EQ(probe::horizontalLineWidth(*w, 5, 4.5), 2);
    EXPECT_FALSE(w->dragging());
}

TEST_F(EditorDrawing, AStrokeThatLeavesTheGridGoesOnWhenItComesBack)
{
    QTest::mousePress(w->Picture1, Qt::LeftButton, Qt::NoModifier, centre({13, 2}));
    QTest::mouseMove(w->Picture1, centre({14, 2}));
    QTest::mouseMove(w->Picture1, at(17.5, 2.5));
    QTest::mouseMove(w->Picture1, centre({14, 3}));
    QTest::mouseRelease(w->Picture1, Qt::LeftButton, Qt::NoModifier, centre({14, 3}));
    EXPECT_EQ(filled(), "13,2 14,2 14,3");
}

TEST_F(EditorDrawing, CAndXActOnTheCursorCellAndTheArrowsMoveItAndWrap)
{
    key(Qt::Key_C);
    EXPECT_EQ(filled(), "0,0");
    EXPECT_EQ(probe::cellColour(*w, 0, 0), Black);

    struct Step {
        Qt::Key key;
        int x, y;
    };
    const Step steps[] = {{Qt::Key_Left, 14, 0}, {Qt::Key_Up, 14, 14}, {Qt::Key_Right, 0, 14},
                          {Qt::Key_Down, 0, 0},  {Qt::Key_Down, 0, 1}, {Qt::Key_Right, 1, 1}};
    for (const Step& s : steps) {
        key(s.key);
        SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
        EXPECT_EQ(w->state().CurX, s.x);
        EXPECT_EQ(w->state().CurY, s.y);
        // The new outline is whole and no edge of an old one is left anywhere.
        EXPECT_TRUE(probe::onlyCursorOutlineAt(*w, s.x, s.y));
    }
    key(Qt::Key_C);
    EXPECT_EQ(filled(), "0,0 1,1");
    key(Qt::Key_Left);
    key(Qt::Key_Up);
    key(Qt::Key_X);
    EXPECT_EQ(filled(), "1,1");
    EXPECT_EQ(probe::cellColour(*w, 0, 0), White);
    // Other keys leave the picture alone.
    key(Qt::Key_Z);
    key(Qt::Key_Space);
    EXPECT_EQ(filled(), "1,1");
}

TEST_F(EditorDrawing, EachFilledCellRedrawsTheCluesOfItsColumnAndRow)
{
    fill({{2, 0}, {2, 1}, {2, 3}});
    EXPECT_EQ(columnShown(2), "1 2"); // 1 at -1 (the lower run), 2 at -2
    EXPECT_EQ(columnsShown(), "0|0|1 2|0|0|0|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(rowsShown(), "1|1|0|1|0|0|0|0|0|0|0|0|0|0|0");

    // A key action redraws its cell's clues as well.
    moveCursorTo(2, 2);
    key(Qt::Key_C);
    EXPECT_EQ(columnShown(2), "4");
    EXPECT_EQ(rowShown(2), "1");
    stroke(Qt::RightButton, {{2, 0}});
    EXPECT_EQ(columnShown(2), "3");
    EXPECT_EQ(rowShown(0), "0");
}

TEST_F(EditorDrawing, XOnAnEmptyCellOnlyRedrawsItsClues)
{
    fill({{4, 0}});
    const QImage before = w->Picture1->image();
    key(Qt::Key_X); // the cursor is on (0, 0), which is empty
    EXPECT_EQ(filled(), "4,0");
    EXPECT_EQ(w->Picture1->image(), before);
}

TEST_F(EditorDrawing, PressesOutsideTheGridChangeNothingAndStartNoStroke)
{
    struct Case {
        const char* where;
        double x, y;
    };
    const Case cases[] = {{"just left of the grid", -0.01, 3.5}, {"column clue band", 3.5, -2.5},
                          {"row clue band", -4.5, 6.5},          {"spare band", 17.5, 8.5},
                          {"below the grid", 6.5, 15.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const QImage before = w->Picture1->image();
        QTest::mousePress(w->Picture1, Qt::LeftButton, Qt::NoModifier, at(c.x, c.y));
        EXPECT_FALSE(w->dragging());
        QTest::mouseMove(w->Picture1, centre({3, 3})); // no stroke, so entering the grid does nothing
        QTest::mouseRelease(w->Picture1, Qt::LeftButton, Qt::NoModifier, centre({3, 3}));
        EXPECT_EQ(filled(), "");
        EXPECT_EQ(w->Picture1->image(), before);
    }
}

TEST_F(EditorDrawing, TheMiddleButtonActsOnNothing)
{
    fill({{5, 5}});
    const QImage before = w->Picture1->image();
    stroke(Qt::MiddleButton, {{4, 5}, {5, 5}, {6, 5}});
    EXPECT_EQ(filled(), "5,5");
    EXPECT_EQ(w->Picture1->image(), before);
}

TEST_F(EditorDrawing, KeysReachTheBoardAfterAButtonWasClicked)
{
    answerNext(Reply::Cancel);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    ASSERT_EQ(prompter.asked.size(), 1u);
    key(Qt::Key_Right);
    key(Qt::Key_C);
    EXPECT_EQ(w->state().CurX, 1);
    EXPECT_EQ(filled(), "1,0");
}

TEST_F(EditorDrawing, OneDigitCluesStartAfterABlankAndWideOnesATenthOrTwoLeftOfTheirCell)
{
    fill({{7, 2}}); // row 2 shows 1, drawn at its cell + 0.1
    const double one = inkOffset(-1, 2);
    // " 1": the digit comes a blank's width after the text's left edge.
    EXPECT_GT(one, 0.1 + 0.15);
    EXPECT_LT(one, 0.1 + 0.6);

    std::vector<Cell> row0, column14;
    for (int i = 0; i < 15; ++i) {
        row0.push_back({i, 0});
        column14.push_back({14, i});
    }
    stroke(Qt::LeftButton, row0);
    stroke(Qt::LeftButton, column14);
    ASSERT_EQ(rowShown(0), "15");
    ASSERT_EQ(columnShown(14), "15");
    // " 15" and " 1" start with the same glyph, so their ink is as far apart as their text.
    const double tolerance = 0.05; // under a pixel
    EXPECT_NEAR(inkOffset(-1, 0), one - 0.2, tolerance) << "row clue redrawn one cell at a time";
    EXPECT_NEAR(inkOffset(14, -1), one - 0.2, tolerance) << "column clue redrawn one cell at a time";

    // Inverted, row 1 and column 0 hold 14 cells each, drawn by the full redraw, which places a wide row
    // clue two tenths left of its cell.
    answerNext(Reply::Ok);
    w->Command1_Click();
    ASSERT_EQ(rowShown(1), "14");
    ASSERT_EQ(columnShown(0), "14");
    EXPECT_NEAR(inkOffset(-1, 1), one - 0.3, tolerance) << "row clue of the full redraw";
    EXPECT_NEAR(inkOffset(0, -1), one - 0.2, tolerance) << "column clue of the full redraw";
}

TEST_F(EditorDrawing, WideCluesStayInsideTheirOwnBandCell)
{
    for (int n : {15, 25}) {
        SCOPED_TRACE(n);
        if (n != 15) {
            answerNext(Reply::Yes);
            w->Hirosa2_Click();
        }
        // Column 9 counts up to n as it is drawn: each number must stay within its band's fences, or it spills
        // into column 10's band and the next redraw of either column leaves half a number behind.
        std::vector<Cell> column9, row3;
        for (int i = 0; i < n; ++i)
            column9.push_back({9, i});
        stroke(Qt::LeftButton, column9);
        ASSERT_EQ(columnShown(9), std::to_string(n));
        // From column 10's fence up to where its own one-digit clue begins.
        EXPECT_FALSE(probe::boundsOf(*w, probe::innerPixels(*w, 10, -1, 10.3, 0))) << "column 10's band";

        // Row 3 gets a wide number next to the grid, whose first cell stays empty.
        for (int i = 5; i < n; ++i)
            row3.push_back({i, 3});
        stroke(Qt::LeftButton, row3);
        ASSERT_EQ(rowShown(3), std::to_string(n - 5));
        EXPECT_FALSE(probe::inkIn(*w, 0, 3, 1, 4)) << "the grid's first cell in row 3";
    }
}

} // namespace
