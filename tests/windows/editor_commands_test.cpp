// The whole-picture commands: size change from the menu, invert and clear all, each behind its question.
#include "editor_fixture.h"

#include <QPushButton>

namespace {

using board::Reply;
using board::Buttons;
using board::Icon;

// The tests compare these texts whole with the recorded question, so a changed character or
// punctuation mark in the window's wording fails them.
const QString SizeQuestion = QStringLiteral("絵のデータが消えますがよろしいですか？");
const QString InvertQuestion = QStringLiteral("絵を反転させます。よろしいですか？");
const QString ClearQuestion = QStringLiteral("絵を消去します。よろしいですか？");

// What a user sees of the window's frame: sizes, checks and button places.
struct Frame {
    QSize client;
    bool checked15, checked25;
    QPoint button1, button2;
    // The defaulted comparison covers each member, so a field added to Frame joins the checks as
    // soon as frame() fills it.
    bool operator==(const Frame&) const = default;
};

// A reply is scripted first, then the command is triggered. The prompter records what was asked,
// and expectAsked reads it back by index.
class EditorCommands : public EditorTest {
protected:
    Frame frame() const
    {
        // The values fill Frame by position, so their order has to follow its declaration.
        return {w->centralWidget()->size(), w->Hirosa1->isChecked(), w->Hirosa2->isChecked(), w->Command1->pos(),
                w->Command2->pos()};
    }

    // `i` counts from 0 over the questions recorded so far in the test, not since the last
    // command.
    void expectAsked(std::size_t i, const QString& text, Buttons b)
    {
        // Guards the indexing below. A failure returns from this helper but not from the test that
        // called it.
        ASSERT_GT(prompter.asked.size(), i);
        EXPECT_EQ(prompter.asked[i].text, text);
        EXPECT_EQ(prompter.asked[i].title, QStringLiteral("確認"));
        EXPECT_EQ(prompter.asked[i].buttons, b);
        EXPECT_EQ(prompter.asked[i].icon, Icon::Question);
    }

    // The reply has to be queued before trigger(), because the question is asked while trigger()
    // runs. An `n` other than 15 picks Hirosa2.
    void chooseSize(int n, Reply a)
    {
        answerNext(a);
        (n == 15 ? w->Hirosa1 : w->Hirosa2)->trigger();
    }

    // The height of a zero's ink in the first column's clue cell.
    int zeroHeight() const { return probe::inkIn(*w, 0, -1, 1, 0)->height(); }
};

TEST_F(EditorCommands, SizeMenuAsksEveryTimeAndYesGivesAnEmptyBoardOfThatSize)
{
    // Measured on the 15 board as the reference for both later comparisons of type size.
    const int zero10pt = zeroHeight();
    fill({{1, 1}, {2, 2}});

    chooseSize(25, Reply::Yes);
    expectAsked(0, SizeQuestion, Buttons::YesNo);
    EXPECT_EQ(w->state().GridSize, 25);
    EXPECT_EQ(w->state().Board, board::Grid(25));
    EXPECT_EQ(w->state().Answer, board::Grid(25));
    EXPECT_EQ(frame(), (Frame{QSize(600, 600), false, true, at(26, 0), at(26, 4)}));
    EXPECT_EQ(w->Command1->size(), QSize(57, 41));
    // Bands 14 cells deep, the spare band 6 and a tenth.
    EXPECT_NEAR(probe::boardX(*w, 0), -14, 1e-6);
    // The bottom edge is 25 cells plus the spare 6.1, so the height spans 14 + 25 + 6.1 = 45.1
    // units.
    EXPECT_NEAR(probe::boardY(*w, w->Picture1->image().height()), 31.1, 1e-6);
    // Measured at -13.5, the middle of the band's outermost cell, far from the zeros drawn next to
    // the grid.
    EXPECT_EQ(probe::verticalLineWidth(*w, 25, -13.5), 2);
    EXPECT_EQ(probe::verticalLineWidth(*w, 24, -13.5), 1);
    EXPECT_EQ(probe::cellColour(*w, 1, 1), QColor(255, 255, 255));
    EXPECT_EQ(probe::cellColour(*w, 24, 24), QColor(255, 255, 255));
    EXPECT_TRUE(probe::cursorOutlineAt(*w, 0, 0));
    // Clues in 8-point type, smaller than the 10-point ones of the 15 board.
    const std::string zeros25 = "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
    EXPECT_EQ(columnsShown(), zeros25);
    EXPECT_EQ(rowsShown(), zeros25);
    // Both measurements are of the same digit, so a difference comes from the type and not from
    // the text.
    EXPECT_LT(zeroHeight(), zero10pt);

    // The size in use still asks, and Yes empties the board.
    fill({{20, 20}});
    chooseSize(25, Reply::Yes);
    expectAsked(1, SizeQuestion, Buttons::YesNo);
    EXPECT_EQ(w->state().Board, board::Grid(25));
    EXPECT_EQ(probe::cellColour(*w, 20, 20), QColor(255, 255, 255));

    chooseSize(15, Reply::Yes);
    expectAsked(2, SizeQuestion, Buttons::YesNo);
    EXPECT_EQ(w->state().GridSize, 15);
    EXPECT_EQ(frame(), (Frame{QSize(450, 450), true, false, at(16, -5), at(16, -2)}));
    // Exact equality: going back to 15 has to bring back the very type size measured at the start.
    EXPECT_EQ(zeroHeight(), zero10pt);
    EXPECT_EQ(columnsShown(), "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
}

TEST_F(EditorCommands, NoToTheSizeQuestionLeavesSizePictureChecksAndButtons)
{
    // The board is 15 on both passes, so 25 is a real change refused and 15 is the size in use
    // refused.
    for (int n : {25, 15}) {
        SCOPED_TRACE(n);
        fill({{3, 3}, {4, 3}});
        const Frame before = frame();
        const board::BoardState state = w->state();
        const QImage picture = w->Picture1->image();
        chooseSize(n, Reply::No);
        EXPECT_EQ(prompter.asked.back().text, SizeQuestion);
        EXPECT_EQ(w->state().GridSize, 15);
        EXPECT_EQ(w->state().Board, state.Board);
        EXPECT_EQ(w->state().Answer, state.Answer);
        // Triggering a checkable action can move its check mark by itself, so a refusal has to end
        // with the marks where they were.
        EXPECT_EQ(frame(), before);
        EXPECT_EQ(w->Picture1->image(), picture);
        EXPECT_TRUE(w->SizeRefused);
    }
    // And on a 25 board, declining 15 keeps the 25 board.
    chooseSize(25, Reply::Yes);
    fill({{22, 3}});
    const Frame before = frame();
    chooseSize(15, Reply::No);
    EXPECT_EQ(w->state().GridSize, 25);
    EXPECT_EQ(w->state().Board(22, 3), board::Filled);
    EXPECT_EQ(frame(), before);
}

TEST_F(EditorCommands, InvertTurnsBothGridsAndAllCluesAndTwiceGivesThemBack)
{
    // This question offers OK and Cancel, so the scripted reply is Ok, where the size question
    // takes Yes.
    answerNext(Reply::Ok);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    expectAsked(0, InvertQuestion, Buttons::OkCancel);
    board::Grid full(15);
    full.fill(board::Filled);
    EXPECT_EQ(w->state().Board, full);
    EXPECT_EQ(w->state().Answer, full);
    EXPECT_EQ(probe::cellColour(*w, 7, 7), QColor(0, 0, 0));
    // A full line is a single run of 15, so each clue is one number.
    const std::string fifteens = "15|15|15|15|15|15|15|15|15|15|15|15|15|15|15";
    EXPECT_EQ(columnsShown(), fifteens);
    EXPECT_EQ(rowsShown(), fifteens);

    answerNext(Reply::Ok);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(w->state().Board, board::Grid(15));
    EXPECT_EQ(w->state().Answer, board::Grid(15));
    EXPECT_EQ(probe::cellColour(*w, 7, 7), QColor(255, 255, 255));
    const std::string zeros = "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0";
    EXPECT_EQ(columnsShown(), zeros);
    EXPECT_EQ(rowsShown(), zeros);
    EXPECT_EQ(probe::verticalLineWidth(*w, 5, 7.5), 2);
}

TEST_F(EditorCommands, InvertOfADrawingSwapsEachCell)
{
    fill({{0, 0}, {1, 0}, {14, 14}});
    answerNext(Reply::Ok);
    w->Command1_Click();
    EXPECT_EQ(w->state().Board(0, 0), board::Empty);
    EXPECT_EQ(w->state().Board(2, 0), board::Filled);
    EXPECT_EQ(w->state().Board, w->state().Answer);
    // Row 0 loses cells 0 and 1, which leaves one run of 15 - 2 = 13. Row 14 and columns 0 and 14
    // each lose one end cell and show 14, while column 5 had nothing filled and shows 15.
    EXPECT_EQ(rowShown(0), "13");
    EXPECT_EQ(rowShown(14), "14");
    EXPECT_EQ(columnShown(0), "14");
    EXPECT_EQ(columnShown(14), "14");
    EXPECT_EQ(columnShown(5), "15");
}

TEST_F(EditorCommands, ClearAllEmptiesBothGridsAndShowsZeroClues)
{
    fill({{2, 2}, {3, 2}, {9, 11}});
    answerNext(Reply::Ok);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    expectAsked(0, ClearQuestion, Buttons::OkCancel);
    EXPECT_EQ(w->state().Board, board::Grid(15));
    EXPECT_EQ(w->state().Answer, board::Grid(15));
    // The cells drawn above are the ones that would stay black if the grids were emptied without a
    // redraw.
    for (Cell c : std::vector<Cell>{{2, 2}, {3, 2}, {9, 11}})
        EXPECT_EQ(probe::cellColour(*w, c.x, c.y), QColor(255, 255, 255));
    EXPECT_EQ(columnsShown(), "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(rowsShown(), "0|0|0|0|0|0|0|0|0|0|0|0|0|0|0");
}

TEST_F(EditorCommands, CancelOnInvertOrClearChangesNothing)
{
    fill({{2, 2}, {3, 2}});
    for (QPushButton* button : {w->Command1, w->Command2}) {
        SCOPED_TRACE(button->text().toStdString());
        const board::BoardState state = w->state();
        const QImage picture = w->Picture1->image();
        answerNext(Reply::Cancel);
        QTest::mouseClick(button, Qt::LeftButton);
        // The record grows over both passes, so the latest question is taken from the back.
        EXPECT_EQ(prompter.asked.back().text, button == w->Command1 ? InvertQuestion : ClearQuestion);
        EXPECT_EQ(w->state().Board, state.Board);
        EXPECT_EQ(w->state().Answer, state.Answer);
        EXPECT_EQ(w->Picture1->image(), picture);
    }
}

} // namespace
