// The editor as it comes up: caption, menus, buttons, the empty board, its fixed size and the quit question.
#include "editor_fixture.h"

#include <QMenu>
#include <QPushButton>
#include <QWindow>

namespace {

using board::Reply;
using board::Buttons;
using board::Icon;

// Puts a menu into one list, with "-" for a separator, so a single comparison covers wording,
// order and grouping. The & of the access keys stays in the texts.
QStringList itemTexts(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Searches the children at every depth for an exact caption. The result is null when there is
// none, so callers must check it before use.
QPushButton* buttonNamed(QWidget* parent, const QString& text)
{
    for (QPushButton* b : parent->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

class EditorStartup : public EditorTest {};

TEST_F(EditorStartup, WindowHasItsCaptionNoMaximiseAndA450PixelClientBelowTheMenuBar)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("エディタ"));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(w->centralWidget()->size(), QSize(450, 450));
    // QRect's bottom() is the last row inside the rectangle, so + 1 is the first row below the
    // menu bar: no gap and no overlap.
    EXPECT_EQ(w->centralWidget()->geometry().top(), w->menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(w->state().GridSize, 15);
}

TEST_F(EditorStartup, MenusReadAsAJapaneseDesktopShowsThem)
{
    // The two original menus come first, their own items first; added ones only follow them.
    const QList<QAction*> top = w->menuBar()->actions();
    // Stops the test here if a menu is missing, since top[0] and top[1] are indexed next.
    ASSERT_GE(top.size(), 2);
    EXPECT_EQ(top[0]->text(), QStringLiteral("ファイル(&F)"));
    EXPECT_EQ(top[1]->text(), QStringLiteral("広さの設定(&H)"));
    ASSERT_TRUE(top[0]->menu() && top[1]->menu());
    EXPECT_EQ(itemTexts(top[0]->menu()).mid(0, 2), QStringList({QStringLiteral("開く(&O)"), QStringLiteral("保存(&S)")}));
    EXPECT_EQ(itemTexts(top[1]->menu()), QStringList({QStringLiteral("15*15"), QStringLiteral("-"), QStringLiteral("25*25")}));
    // The separator counts as an action too, so 25*25 is at index 2 and not 1.
    const QList<QAction*> sizes = top[1]->menu()->actions();
    EXPECT_TRUE(sizes[0]->isCheckable() && sizes[0]->isChecked());
    EXPECT_TRUE(sizes[2]->isCheckable());
    EXPECT_FALSE(sizes[2]->isChecked());
}

TEST_F(EditorStartup, ButtonsSitRightOfTheGridAt57By41PixelsAndTakeNoFocus)
{
    struct Case {
        const char* caption;
        double left, top;
    };
    for (const Case& c : {Case{"反転", 16, -5}, Case{"全消去", 16, -2}}) {
        SCOPED_TRACE(c.caption);
        QPushButton* b = buttonNamed(w->Picture1, QString::fromUtf8(c.caption));
        ASSERT_NE(b, nullptr);
        // The place is given in board units: 16 is one unit right of the grid's edge at 15, and a
        // negative top lies level with the upper clue band.
        EXPECT_EQ(b->pos(), at(c.left, c.top));
        // 855 / 15 is 57 and 615 / 15 is 41, both without remainder.
        EXPECT_EQ(b->size(), QSize(855 / 15, 615 / 15));
        // With NoFocus a click on the button does not move the keyboard focus to it.
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
        EXPECT_TRUE(b->isVisible());
    }
}

TEST_F(EditorStartup, BoardCoordinatesSpanTheClueBandsAndTheSpareBand)
{
    const QSize px = w->Picture1->image().size();
    EXPECT_NEAR(probe::boardX(*w, 0), -9, 1e-6);
    EXPECT_NEAR(probe::boardY(*w, 0), -9, 1e-6);
    // From -9 to 21.1 are 30.1 units: 9 for the clues, 15 for the grid and 6.1 for the spare band.
    // The tolerance only absorbs floating-point rounding.
    EXPECT_NEAR(probe::boardX(*w, px.width()), 21.1, 1e-6);
    EXPECT_NEAR(probe::boardY(*w, px.height()), 21.1, 1e-6);
}

TEST_F(EditorStartup, GridIsWhiteWithGreyLinesHeavierEveryFifthRunningThroughTheClueBands)
{
    // ASSERT ends the test at the first wrong cell, where EXPECT could report up to 225 of them.
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            ASSERT_EQ(probe::cellColour(*w, x, y), QColor(255, 255, 255)) << x << "," << y;
    for (int i = 0; i <= 15; ++i) {
        SCOPED_TRACE(i);
        const int width = i % 5 == 0 ? 2 : 1;
        // Inside the grid (away from the cursor on the first cell), and deep in the clue bands.
        for (double along : {7.5, -4.5, -8.5}) {
            EXPECT_EQ(probe::verticalLineWidth(*w, i, along), width) << "at y " << along;
            EXPECT_EQ(probe::horizontalLineWidth(*w, i, along), width) << "at x " << along;
        }
    }
    // Between a band's clue positions there are no lines: the band's own colour.
    EXPECT_EQ(probe::colourAt(*w, 3.5, -5.0), QColor(175, 175, 255));
    EXPECT_EQ(probe::colourAt(*w, -5.0, 3.5), QColor(175, 175, 255));
    // The spare band right of and below the grid carries no lines.
    EXPECT_EQ(probe::colourAt(*w, 18.5, 18.5), QColor(175, 175, 255));
}

TEST_F(EditorStartup, EveryClueBandShowsASingleZero)
{
    // One zero for each of the 15 columns or rows, with | between them.
    const std::string zeros = "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
    EXPECT_EQ(columnsShown(), zeros);
    EXPECT_EQ(rowsShown(), zeros);
    // Halfway up the band of column 4 only the background shows, so nothing is drawn there besides
    // the zero.
    EXPECT_EQ(probe::colourAt(*w, 4.5, -4.5), QColor(175, 175, 255));
}

TEST_F(EditorStartup, CursorOutlineIsOnTheTopLeftCellOnly)
{
    EXPECT_TRUE(probe::onlyCursorOutlineAt(*w, 0, 0));
}

TEST_F(EditorStartup, ResizingFromOutsideLeavesTheSize)
{
    const QSize outer = w->size();
    // One size too wide and too low, one the reverse, and one a single pixel larger than the
    // board's own 450.
    for (QSize asked : {QSize(700, 300), QSize(300, 700), QSize(451, 451)}) {
        SCOPED_TRACE(asked.width());
        w->resize(asked);
        // Lets pending resize events take effect before the size is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(w->size(), outer);
        // The way a window manager's edge drag arrives.
        w->windowHandle()->resize(asked);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->centralWidget()->size(), QSize(450, 450));
    }
}

TEST_F(EditorStartup, CloseAsksToQuitAndOnlyYesCloses)
{
    // The answer must be queued before close(), which asks its question before it returns. A
    // refused close returns false.
    answerNext(Reply::No);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("終了しますか？"));
    EXPECT_EQ(prompter.asked[0].title, QStringLiteral("終了"));
    EXPECT_EQ(prompter.asked[0].buttons, Buttons::YesNo);
    EXPECT_EQ(prompter.asked[0].icon, Icon::Question);

    answerNext(Reply::Yes);
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());
    // asked keeps its entries, so 2 means that the second close asked exactly once more.
    EXPECT_EQ(prompter.asked.size(), 2u);
}

} // namespace
