// Saving and opening puzzle files through the scripted file dialog, on real files in a temporary folder.
#include "editor_fixture.h"

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <set>
#include <utility>

namespace {

using board::Reply;
using board::Buttons;
using board::Icon;

// A puzzle file's bytes: the size, a comma, the cells column by column in quotes, CR LF.
QByteArray puzzleBytes(int n, const std::function<char(int x, int y)>& cell)
{
    QByteArray cells;
    // With x in the outer loop, cell (x, y) lands at index x * n + y. Swapping the loops would
    // give the transposed picture.
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            cells += cell(x, y);
    // Four bytes come before the cells and three after, so a two-digit size gives n * n + 7 bytes:
    // 232 for 15 and 632 for 25.
    return QByteArray::number(n) + ",\"" + cells + "\"\r\n";
}

// Cells listed in `filled` become '1' and the others '0'. A pair outside the n by n grid is never
// looked up and has no effect.
QByteArray puzzleWith(int n, const std::set<std::pair<int, int>>& filled)
{
    return puzzleBytes(n, [&](int x, int y) { return filled.count({x, y}) ? '1' : '0'; });
}

// Dialog paths and question replies are both queued before the action is triggered, since the
// dialogs and questions run inside trigger(). The tests then compare the bytes on disk, the
// prompter's records and the window itself.
class EditorFiles : public EditorTest {
protected:
    void SetUp() override
    {
        // A failed check returns before the base SetUp runs, and GoogleTest then skips the test
        // body.
        ASSERT_TRUE(dir.isValid());
        EditorTest::SetUp();
    }

    void save(const QString& path)
    {
        // A queued std::nullopt in place of a path plays a cancelled dialog.
        prompter.paths.push_back(path);
        w->Save->trigger();
    }
    // Opens `path`, answering the size question with `a` when one is scripted.
    void open(const QString& path, std::optional<Reply> a = Reply::Yes)
    {
        // Pass std::nullopt for a file that has to be refused before any question, so that no
        // reply is queued for it.
        if (a)
            answerNext(*a);
        prompter.paths.push_back(path);
        w->Open->trigger();
    }

    // Everything a command that ends early must leave as it was.
    struct Seen {
        board::BoardState state;
        QImage picture;
        QSize client;
        bool checked15, checked25;
        QPoint button1;
    };
    // The values fill Seen by position, so they have to keep the order of its members.
    Seen seen() const
    {
        return {w->state(), w->Picture1->image(), w->centralWidget()->size(), w->Hirosa1->isChecked(),
                w->Hirosa2->isChecked(), w->Command1->pos()};
    }
    // The state is compared field by field, so a failure names the part that changed. The picture
    // comparison also catches a stray redraw that left the state alone.
    void expectUnchanged(const Seen& before) const
    {
        const board::BoardState& st = w->state();
        EXPECT_EQ(st.GridSize, before.state.GridSize);
        EXPECT_EQ(st.Board, before.state.Board);
        EXPECT_EQ(st.Answer, before.state.Answer);
        EXPECT_EQ(st.CurX, before.state.CurX);
        EXPECT_EQ(st.CurY, before.state.CurY);
        EXPECT_EQ(w->Picture1->image(), before.picture);
        EXPECT_EQ(w->centralWidget()->size(), before.client);
        EXPECT_EQ(w->Hirosa1->isChecked(), before.checked15);
        EXPECT_EQ(w->Hirosa2->isChecked(), before.checked25);
        EXPECT_EQ(w->Command1->pos(), before.button1);
    }

    // Folders are listed along with files, in QDir's default order by name, so expected lists have
    // to be written in that order.
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
};

TEST_F(EditorFiles, BothDialogsUseTheSaveDataFilterWithCancelErrorAndFlags4)
{
    // Saving first creates the file that the second dialog opens. It is a valid puzzle, so open()
    // leaves its default Yes in place for the size question.
    const QString path = tempPath(QStringLiteral("a.dat"));
    save(path);
    open(path);
    ASSERT_EQ(prompter.dialogs.size(), 2u);
    EXPECT_TRUE(prompter.dialogs[0].save);
    EXPECT_FALSE(prompter.dialogs[1].save);
    for (const ShownDialog& d : prompter.dialogs) {
        EXPECT_EQ(d.settings.Filter, QStringLiteral("ｾｰﾌﾞﾃﾞｰﾀ(*.dat)|*.dat"));
        EXPECT_TRUE(d.settings.CancelError);
        EXPECT_EQ(d.settings.Flags, 4);
    }
}

TEST_F(EditorFiles, SavingRightAfterStartUpWritesTheEmpty15PuzzleByteForByte)
{
    const QString path = tempPath(QStringLiteral("empty.dat"));
    save(path);
    // Written out without puzzleBytes, so the format is also pinned independently of that helper.
    // The 225 zeros are 15 * 15 cells.
    const QByteArray expected = "15,\"" + QByteArray(225, '0') + "\"\r\n";
    EXPECT_EQ(bytesOf(path), expected);
    EXPECT_EQ(bytesOf(path).size(), 232);
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(EditorFiles, ADrawn25PictureIsWrittenColumnByColumn)
{
    answerNext(Reply::Yes);
    w->Hirosa2->trigger();
    // (1, 0) and (0, 24) have no mirrored partner in the list, so a file written row by row would
    // have different bytes.
    fill({{1, 0}, {3, 2}, {24, 24}, {0, 24}});
    const QString path = tempPath(QStringLiteral("big.dat"));
    save(path);
    const QByteArray bytes = bytesOf(path);
    EXPECT_EQ(bytes.size(), 632);
    EXPECT_EQ(bytes, puzzleWith(25, {{1, 0}, {3, 2}, {24, 24}, {0, 24}}));
    // (1, 0) is cell 26 of the string, just after column 0's 25 cells.
    EXPECT_EQ(bytes.mid(4 + 25, 1), "1");
}

TEST_F(EditorFiles, TheNameIsUsedAsTypedAndAnExistingFileIsReplacedWithoutAQuestion)
{
    const QString bare = tempPath(QStringLiteral("puzzle"));
    save(bare);
    // An exact list: no extension was added to the name, although the dialog's filter is for
    // *.dat, and no second file was left beside it.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("puzzle")});

    const QString path = writeTemp(QStringLiteral("old.dat"), "something else entirely\r\n");
    fill({{4, 4}});
    save(path);
    EXPECT_EQ(bytesOf(path), puzzleWith(15, {{4, 4}}));
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(EditorFiles, SaveThenOpenGivesBackPictureAndCluesWithTheCursorTopLeft)
{
    struct Case {
        int size;
        std::vector<Cell> cells;
    };
    // The 15 picture has two runs in column 2 (cells 0 and 1, then cell 3), so the clues compared
    // after opening include a line with more than one number.
    const Case cases[] = {{15, {{0, 0}, {2, 0}, {2, 1}, {2, 3}, {14, 14}, {7, 9}}},
                          {25, {{0, 0}, {24, 0}, {12, 12}, {12, 13}, {3, 20}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The reply is needed even when the board already has this size, because the menu asks
        // then too.
        answerNext(Reply::Yes);
        (c.size == 15 ? w->Hirosa1 : w->Hirosa2)->trigger();
        fill(c.cells);
        // Kept from before the save, because the steps below replace the window's own grids.
        const board::Grid picture = w->state().Answer;
        const std::string columns = columnsShown(), rows = rowsShown();
        const QString path = tempPath(QStringLiteral("round%1.dat").arg(c.size));
        save(path);

        // Change everything the file holds, then open it over the changes.
        answerNext(Reply::Yes);
        (c.size == 15 ? w->Hirosa2 : w->Hirosa1)->trigger();
        // The board now has the other size, a different drawing and a cursor away from (0, 0), so
        // each check below depends on what opening does.
        fill({{1, 1}});
        key(Qt::Key_Right);
        key(Qt::Key_Down);
        open(path);
        EXPECT_EQ(prompter.asked.back().text, QStringLiteral("絵のデータが消えますがよろしいですか？"));

        EXPECT_EQ(w->state().GridSize, c.size);
        EXPECT_EQ(w->state().Board, picture);
        EXPECT_EQ(w->state().Answer, picture);
        EXPECT_EQ(w->state().CurX, 0);
        EXPECT_EQ(w->state().CurY, 0);
        EXPECT_EQ(w->centralWidget()->size(), c.size == 15 ? QSize(450, 450) : QSize(600, 600));
        EXPECT_EQ(w->Hirosa1->isChecked(), c.size == 15);
        EXPECT_EQ(w->Hirosa2->isChecked(), c.size == 25);
        EXPECT_EQ(w->Command1->pos(), c.size == 15 ? at(16, -5) : at(26, 0));
        // These grids hold just 0 and 1, so a non-zero value can stand for black here. The
        // assertion stops at the first wrong cell instead of reporting up to 625 of them.
        for (int x = 0; x < c.size; ++x)
            for (int y = 0; y < c.size; ++y)
                ASSERT_EQ(probe::cellColour(*w, x, y), picture(x, y) ? QColor(0, 0, 0) : QColor(255, 255, 255))
                    << x << "," << y;
        EXPECT_EQ(columnsShown(), columns);
        EXPECT_EQ(rowsShown(), rows);
    }
}

TEST_F(EditorFiles, OpenAsksTheSizeQuestionEvenForTheSameSizeAndNoChangesNothing)
{
    const QString path = writeTemp(QStringLiteral("p.dat"), puzzleWith(15, {{5, 5}}));
    fill({{2, 2}});
    // Moves the cursor off the top left. An accepted file puts it back there, so a refused one
    // that did the same would show up in expectUnchanged.
    key(Qt::Key_Down);
    const Seen before = seen();
    open(path, Reply::No);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("絵のデータが消えますがよろしいですか？"));
    EXPECT_EQ(prompter.asked[0].title, QStringLiteral("確認"));
    EXPECT_EQ(prompter.asked[0].buttons, Buttons::YesNo);
    EXPECT_EQ(prompter.asked[0].icon, Icon::Question);
    expectUnchanged(before);

    // A 25 file refused on a 15 board leaves the 15 board too.
    open(writeTemp(QStringLiteral("q.dat"), puzzleWith(25, {{20, 20}})), Reply::No);
    // Compared with the same snapshot as before, so the client size, the menu checks and the
    // button place also have to be those of the 15 board.
    expectUnchanged(before);
}

TEST_F(EditorFiles, AFileThatIsNotAPuzzleIsRefusedWithoutAQuestion)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The size 30 file is well formed apart from its size, and the one without quotes has the
    // right number of cells, so each fails for one reason. The binary case passes its length of 9
    // because its first byte is zero, which would otherwise end the string at once.
    const Case cases[] = {
        {"empty", ""},
        {"size 30", puzzleBytes(30, [](int, int) { return '0'; })},
        {"binary", QByteArray("\x00\xff\x15,\"\x01\x02\r\n", 9) + QByteArray(200, '\xee')},
        {"no quotes", "15," + QByteArray(225, '0') + "\r\n"},
    };
    fill({{6, 7}});
    // One snapshot serves all the cases, so a change made by an early one would also fail those
    // after it.
    const Seen before = seen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(writeTemp(QStringLiteral("bad.dat"), c.bytes), std::nullopt);
        EXPECT_TRUE(prompter.asked.empty());
        expectUnchanged(before);
    }
    open(tempPath(QStringLiteral("missing.dat")), std::nullopt);
    // The prompter records warnings in the same list as questions, so a missing file is passed
    // over without a message too.
    EXPECT_TRUE(prompter.asked.empty());
    expectUnchanged(before);
}

TEST_F(EditorFiles, DigitsOtherThanOneAreKeptShownEmptyCountedUnfilledAndWrittenBack)
{
    // Column 0 holds 1 2 3 … 9 1 1 0 …: the 1 above the digits and the two below are separate runs.
    const QByteArray file = puzzleBytes(15, [](int x, int y) {
        // Rows 0, 9 and 10 give '1', rows 1 to 8 give '2' to '9' (y = 8 gives '0' + 9), and rows
        // 11 to 14 give '0'.
        if (x == 0)
            return y == 0 || y == 9 || y == 10 ? '1' : y <= 8 ? char('0' + y + 1) : '0';
        return x == 3 && y == 4 ? '7' : '0';
    });
    const QString path = writeTemp(QStringLiteral("digits.dat"), file);
    open(path);
    const board::BoardState& st = w->state();
    for (int y = 1; y <= 8; ++y) {
        // The grids hold the digit's value, not its character code: row 1 holds 2 and row 8 holds
        // 9.
        EXPECT_EQ(st.Board(0, y), y + 1);
        EXPECT_EQ(st.Answer(0, y), y + 1);
        EXPECT_EQ(probe::cellColour(*w, 0, y), QColor(255, 255, 255)) << y;
    }
    EXPECT_EQ(st.Answer(3, 4), 7);
    EXPECT_EQ(probe::cellColour(*w, 3, 4), QColor(255, 255, 255));
    EXPECT_EQ(probe::cellColour(*w, 0, 9), QColor(0, 0, 0));
    // The lower run is listed first: 2 for rows 9 and 10, then 1 for row 0. If the other digits
    // counted as filled, rows 0 to 10 would make a single run of 11.
    EXPECT_EQ(columnShown(0), "2 1");
    EXPECT_EQ(columnShown(3), "0");
    EXPECT_EQ(rowShown(4), "0");

    const QString again = tempPath(QStringLiteral("again.dat"));
    save(again);
    // Writing the digits back as plain 0 and 1 would change the file, so the whole content is
    // compared.
    EXPECT_EQ(bytesOf(again), file);
}

TEST_F(EditorFiles, AFailedSaveWarnsAndLeavesWhatWasThere)
{
    const QString good = tempPath(QStringLiteral("good.dat"));
    save(good);
    const QByteArray goodBytes = bytesOf(good);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.dat")));
    // The file inside shows whether a failed save emptied or replaced the folder whose path it was
    // given.
    writeTemp(QStringLiteral("folder.dat/inside.dat"), "kept\r\n");
    // The picture now differs from good.dat, so a save that wrongly reached that file would change
    // its bytes.
    fill({{1, 2}});

    struct Case {
        const char* what;
        QString path;
    };
    const Case cases[] = {{"a folder's path", tempPath(QStringLiteral("folder.dat"))},
                          {"a folder that does not exist", tempPath(QStringLiteral("nowhere/p.dat"))},
                          {"a file where a folder should be", tempPath(QStringLiteral("good.dat/p.dat"))}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared on each pass, so the count of 1 and index 0 below refer to this case's warning
        // alone.
        prompter.asked.clear();
        answerNext(Reply::Ok);
        save(c.path);
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_TRUE(prompter.asked[0].text.contains(QStringLiteral("保存できません"))) << prompter.asked[0].text.toStdString();
        EXPECT_EQ(prompter.asked[0].buttons, Buttons::Ok);
        EXPECT_EQ(prompter.asked[0].icon, Icon::Warning);
        EXPECT_EQ(bytesOf(good), goodBytes);
        EXPECT_TRUE(QFileInfo(tempPath(QStringLiteral("folder.dat"))).isDir());
        EXPECT_EQ(bytesOf(tempPath(QStringLiteral("folder.dat/inside.dat"))), "kept\r\n");
        EXPECT_EQ(QDir(tempPath(QStringLiteral("folder.dat"))).entryList(QDir::Files), QStringList{QStringLiteral("inside.dat")});
        // Neither the missing folder nor a partly written file may appear in the listing after a
        // failure.
        EXPECT_EQ(entries(), QStringList({QStringLiteral("folder.dat"), QStringLiteral("good.dat")}));
    }
    EXPECT_EQ(w->state().Answer(1, 2), board::Filled); // the picture is still there to save elsewhere
}

TEST_F(EditorFiles, CancelInEitherDialogIsSilentAndChangesNothing)
{
    fill({{8, 8}});
    const Seen before = seen();
    prompter.paths.push_back(std::nullopt);
    w->Save->trigger();
    prompter.paths.push_back(std::nullopt);
    w->Open->trigger();
    EXPECT_EQ(prompter.dialogs.size(), 2u);
    EXPECT_TRUE(prompter.asked.empty());
    // A cancelled save must not create a file, not even an empty one.
    EXPECT_TRUE(entries().isEmpty());
    expectUnchanged(before);
}

TEST_F(EditorFiles, PathsWithJapaneseAndSpacesSaveAndOpen)
{
    // The folder has to exist beforehand, as saving does not create one. Its name and the file's
    // both contain Japanese characters and a space.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("パズル データ")));
    const QString path = tempPath(QStringLiteral("パズル データ/絵 その1.dat"));
    fill({{3, 1}, {4, 1}});
    save(path);
    EXPECT_EQ(bytesOf(path), puzzleWith(15, {{3, 1}, {4, 1}}));
    answerNext(Reply::Yes);
    w->Command2_Click();
    open(path);
    EXPECT_EQ(w->state().Board(3, 1), board::Filled);
    EXPECT_EQ(w->state().Board(4, 1), board::Filled);
    EXPECT_EQ(rowShown(1), "2");
}

} // namespace
