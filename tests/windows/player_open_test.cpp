// Opening a puzzle: the dialog, the new board with its clues, and failures that leave the old one.
#include "player_fixture.h"

#include "core/clues.h"

#include <QFontMetrics>

namespace {

// A 25 picture of short diagonal runs, with its last column and row empty.
board::Grid diagonals25()
{
    board::Grid g = picture(25);
    for (int x = 0; x < 24; ++x)
        for (int y = 0; y < 24; ++y)
            if ((x + 2 * y) % 5 == 0 || (x + 2 * y) % 5 == 1)
                g(x, y) = board::Filled;
    return g;
}

// The ink height of a digit in the surface's face at a point size, as the offscreen screen renders it.
int digitHeight(int pointSize)
{
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(pointSize);
    return QFontMetrics(f).tightBoundingRect(QStringLiteral("0")).height();
}

} // namespace

using Opening = PlayerTest;

TEST_F(Opening, A25PuzzleOverAHalfDoneOneShowsItsCluesOnAnEmptyUnlockedGridWithoutAsking)
{
    openUnsolvable();
    mark({1, 1}, '#');
    mark({2, 1}, 'x');
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    const int zeroHeight10pt = probe::inkIn(*w, 0, -1, 1, 0)->height();

    const board::Grid answer = diagonals25();
    open(writePuzzle(answer, QStringLiteral("big.dat")));

    EXPECT_TRUE(prompter.asked.empty());
    ASSERT_EQ(prompter.dialogs.size(), 2u);
    const board::FileDialogSettings& s = prompter.dialogs[1].settings;
    EXPECT_FALSE(prompter.dialogs[1].save);
    EXPECT_TRUE(s.CancelError);
    EXPECT_EQ(s.Flags, 4);
    EXPECT_EQ(s.Filter, QStringLiteral("ｾｰﾌﾞﾃﾞｰﾀ(*.dat)|*.dat"));

    EXPECT_EQ(w->centralWidget()->size(), QSize(600, 600));
    EXPECT_EQ(st().GridSize, 25);
    EXPECT_EQ(st().Answer, answer);
    EXPECT_EQ(st().Board, picture(25));
    EXPECT_FALSE(w->Locked);
    EXPECT_EQ(st().CurX, 0);
    EXPECT_EQ(st().CurY, 0);
    // The clue bands, drawn last, cover the outline's top and left edges.
    EXPECT_TRUE(probe::isCursorCyan(probe::colourAt(*w, 0.5, 1)));
    EXPECT_TRUE(probe::isCursorCyan(probe::colourAt(*w, 1, 0.5)));
    for (int y = 0; y < 25; ++y)
        expectCellsDrawnAs(st().Board, y, 0, 24);

    // Every clue of every line is drawn, and nothing beyond the last one.
    for (board::Int16 i = 0; i < 25; ++i) {
        const int columns = int(board::columnClues(answer, i).size());
        const int rows = int(board::rowClues(answer, i).size());
        for (int k = 1; k <= 14; ++k) {
            EXPECT_EQ(bool(probe::inkIn(*w, i, -k, i + 1, -k + 1)), k <= columns) << "column " << i << " at " << -k;
            EXPECT_EQ(bool(probe::inkIn(*w, -k, i, -k + 1, i + 1)), k <= rows) << "row " << i << " at " << -k;
        }
    }

    // The empty last row's 0 is set in 8 points, smaller than the 10 points of a 15 board.
    const int zeroHeight8pt = probe::inkIn(*w, -1, 24, 0, 25)->height();
    EXPECT_NEAR(zeroHeight8pt, digitHeight(8), 1);
    EXPECT_NEAR(zeroHeight10pt, digitHeight(10), 1);
    EXPECT_LT(zeroHeight8pt, zeroHeight10pt);
}

TEST_F(Opening, APathWithJapaneseAndBlanksOpens)
{
    const board::Grid answer = picture(15, {{3, 4}, {10, 2}});
    open(writePuzzle(answer, QStringLiteral("パズル 集/ｾｰﾌﾞ データ 1.dat")));
    EXPECT_EQ(st().Answer, answer);
    EXPECT_FALSE(w->Locked);
}

namespace {

struct FailedOpen {
    const char* name;
    bool cancel;        // the dialog is cancelled
    bool missing;       // the chosen file does not exist
    QByteArray content; // otherwise the file holds these bytes
};

std::ostream& operator<<(std::ostream& os, const FailedOpen& f) { return os << f.name; }

QByteArray line15(const QByteArray& cells) { return "15,\"" + cells + "\"\r\n"; }

class OpenFailure : public PlayerTest, public ::testing::WithParamInterface<FailedOpen> {};

} // namespace

TEST_P(OpenFailure, LeavesThePuzzleItsMarksSizeAndLockAsTheyWere)
{
    openPuzzle(diagonals25());
    mark({1, 1}, '#');
    mark({2, 1}, 'x');
    key(Qt::Key_Down);
    const board::BoardState before = st();
    const QSize size = w->size();
    const QImage picture = w->Picture1->image();

    const FailedOpen& f = GetParam();
    if (f.cancel)
        open(std::nullopt);
    else if (f.missing)
        open(dir.filePath(QStringLiteral("nowhere.dat")));
    else
        open(writeFile(QStringLiteral("bad.dat"), f.content));

    EXPECT_EQ(prompter.dialogs.size(), 2u);
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_EQ(st().GridSize, before.GridSize);
    EXPECT_EQ(st().Board, before.Board);
    EXPECT_EQ(st().Answer, before.Answer);
    EXPECT_EQ(st().CurY, before.CurY);
    EXPECT_EQ(w->size(), size);
    EXPECT_FALSE(w->Locked);
    EXPECT_TRUE(w->Picture1->image() == picture) << "the surface changed";
}

INSTANTIATE_TEST_SUITE_P(
    Opening, OpenFailure,
    ::testing::Values(FailedOpen{"Cancel", true, false, {}}, FailedOpen{"MissingFile", false, true, {}},
                      FailedOpen{"EmptyFile", false, false, QByteArray()},
                      FailedOpen{"SizeZero", false, false, "0,\"\"\r\n"},
                      FailedOpen{"Binary", false, false, line15(QByteArray(224, '0') + QByteArray(1, '\0'))},
                      FailedOpen{"MissingClosingQuote", false, false, "15,\"" + QByteArray(225, '1') + "\r\n"},
                      FailedOpen{"MissingOpeningQuote", false, false, "15," + QByteArray(225, '1') + "\"\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });
