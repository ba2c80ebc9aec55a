// Repainting the board from its state, and outlines on a layer over it.
#include "editor_fixture.h"
#include "player_fixture.h"

#include <QWindow>

#include <string>
#include <vector>

namespace {

const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Outline(255, 0, 0);

class EditorRepaint : public EditorTest {};

// A state set behind the window's back shows in full after paintBoard: cells, clues, grid, cursor.
TEST_F(EditorRepaint, PaintBoardShowsEveryCellTheCluesTheGridAndTheCursorOfTheState)
{
    auto& s = w->state();
    const std::vector<Cell> filled{{0, 0}, {1, 0}, {3, 0}, {0, 14}, {7, 7}, {7, 8}};
    for (const Cell& c : filled)
        s.Board(c.x, c.y) = s.Answer(c.x, c.y) = board::Filled;
    s.CurX = 4;
    s.CurY = 9;
    w->paintBoard();
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y) {
            const bool on = s.Board(x, y) == board::Filled;
            if (x == 4 && y == 9)
                continue; // its edges are the cursor's
            EXPECT_TRUE(probe::cellIsAll(*w, x, y, on ? Black : White)) << x << "," << y;
        }
    EXPECT_EQ(rowShown(0), "1 2");
    EXPECT_EQ(columnShown(0), "1 1");
    EXPECT_EQ(columnShown(7), "2");
    EXPECT_EQ(rowShown(5), "0");
    EXPECT_TRUE(probe::onlyCursorOutlineAt(*w, 4, 9));
    EXPECT_EQ(probe::verticalLineWidth(*w, 5, 2.5), 2);
    EXPECT_EQ(probe::verticalLineWidth(*w, 1, 2.5), 1);
    EXPECT_EQ(probe::horizontalLineWidth(*w, 10, 2.5), 2);
}

class PlayerRepaint : public PlayerTest {};

// paintCell shows the cell's value and puts back the grid lines and cursor a look paints over.
TEST_F(PlayerRepaint, PaintCellShowsEachValueWithItsGridLinesAndTheCursor)
{
    openUnsolvable();
    struct Row {
        board::Int16 value;
        const char* shows;
    } rows[] = {{board::Filled, "filled"}, {board::Crossed, "crossed"}, {board::Empty, "empty"}};
    st().CurX = 5; // the cell's left edge is a thick line shared with the cursor's right edge
    st().CurY = 5;
    w->paintBoard();
    for (const Row& r : rows) {
        st().Board(5, 5) = board::Crossed; // start from a look unlike the next one's
        w->paintCell(5, 5);
        st().Board(5, 5) = r.value;
        w->paintCell(5, 5);
        SCOPED_TRACE(r.shows);
        if (r.value == board::Crossed)
            EXPECT_TRUE(probe::crossedAt(*w, 5, 5));
        else
            EXPECT_EQ(probe::cellColour(*w, 5, 5), r.value == board::Filled ? Black : White);
        EXPECT_TRUE(probe::onlyCursorOutlineAt(*w, 5, 5));
        EXPECT_EQ(probe::horizontalLineWidth(*w, 5, 6.5), 2);
        EXPECT_EQ(probe::verticalLineWidth(*w, 6, 6.5), 1);
        EXPECT_TRUE(probe::cellIsAll(*w, 6, 5, White));
    }
}

class Outlines : public EditorTest {
protected:
    // What the window shows of Picture1, outline layer included, in the image's pixels.
    QImage shown() const
    {
        QCoreApplication::processEvents();
        return w->Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static int countOf(const QImage& img, const QRect& area, QColor c)
    {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += img.pixelColor(x, y) == c;
        return n;
    }
    QRect cellPixels(int x, int y) const { return QRect(at(x, y), at(x + 1, y + 1)); }
};

TEST_F(Outlines, ShowOnTheirCellsOverThePictureWhichStaysAsItWas)
{
    fill({{3, 4}});
    const QImage before = w->Picture1->image().copy();
    w->showOutline({{3, 4}, {10, 2}}, Outline);
    const QImage img = shown();
    EXPECT_GT(countOf(img, cellPixels(3, 4), Outline), 20);
    EXPECT_GT(countOf(img, cellPixels(10, 2), Outline), 20);
    EXPECT_EQ(countOf(img, img.rect(), Outline),
              countOf(img, cellPixels(3, 4), Outline) + countOf(img, cellPixels(10, 2), Outline));
    // The outline sits inside its cell: the middle keeps the cell's look.
    EXPECT_EQ(img.pixelColor(centre({3, 4})), Black);
    EXPECT_EQ(w->Picture1->image(), before);

    w->clearOutline();
    EXPECT_EQ(countOf(shown(), w->Picture1->image().rect(), Outline), 0);
    EXPECT_EQ(w->Picture1->image(), before);
}

TEST_F(Outlines, LetClicksAndStrokesThroughToTheBoard)
{
    w->showOutline({{3, 4}, {4, 4}, {5, 4}}, Outline);
    QCoreApplication::processEvents();
    // Through the window, so the click reaches whichever widget is under the pointer.
    QWindow* win = w->windowHandle();
    const QPoint p = w->Picture1->mapTo(w.get(), centre({4, 4}));
    QTest::mouseClick(win, Qt::LeftButton, Qt::NoModifier, p);
    EXPECT_EQ(w->state().Board(4, 4), board::Filled);
    stroke(Qt::LeftButton, {{3, 4}, {5, 4}});
    EXPECT_EQ(w->state().Board(3, 4), board::Filled);
    EXPECT_EQ(w->state().Board(5, 4), board::Filled);
    key(Qt::Key_Right); // the keys still reach the board
    EXPECT_EQ(w->state().CurX, 1);
}

TEST_F(Outlines, FollowTheBoardToItsNewScale)
{
    answerNext(board::Reply::Yes);
    w->Hirosa2_Click();
    w->showOutline({{20, 20}}, Outline);
    const QImage img = shown();
    EXPECT_GT(countOf(img, cellPixels(20, 20), Outline), 10);
    EXPECT_EQ(countOf(img, img.rect(), Outline), countOf(img, cellPixels(20, 20), Outline));
}

} // namespace
