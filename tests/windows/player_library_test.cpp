// 問題集: the library lists what the player knows in groups, opens a tile with Enter and restores its
// marks, and closes with Esc.
#include "library_dialog.h"
#include "player_fixture.h"
#include "progress_keeper.h"

#include "toolkit/application.h"

#include <QDir>
#include <QMenuBar>
#include <QPointer>
#include <QStandardPaths>

namespace {

class Library : public PlayerTest {
protected:
    void SetUp() override
    {
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/teselka")).removeRecursively();
        PlayerTest::SetUp();
    }

    teselka::LibraryDialog* openLibrary()
    {
        // Focus comes back to the window after a dialog as a window manager gives it.
        QTest::qWait(1);
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QTest::keyClick(w->windowHandle(), Qt::Key_L, Qt::ControlModifier);
        auto* d = w->findChild<teselka::LibraryDialog*>();
        if (d)
            EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        return d;
    }
    // Each group's title and the labels and states of its tiles, in the order shown.
    QStringList listing(teselka::LibraryDialog* d)
    {
        QStringList rows;
        for (int row = 0; row < d->rowCount(); ++row)
            rows << d->View->model()->index(row, 0).data().toString();
        return rows;
    }
    void keyTo(QWidget* on, Qt::Key k) { QTest::keyClick(on, k); }
};

int bundledCount(int size)
{
    const QDir dir(board::bundledPuzzleDir());
    return int(dir.entryList({QStringLiteral("%1-*.dat").arg(size)}, QDir::Files).size());
}

} // namespace

TEST_F(Library, TheItemFollowsOpenWithCtrlL)
{
    const QList<QAction*> top = w->menuBar()->actions();
    ASSERT_GE(top.size(), 3);
    EXPECT_EQ(top[0], w->Open);
    EXPECT_EQ(top[1], w->Library);
    EXPECT_EQ(top[2], w->RandomMenu->menuAction());
    EXPECT_EQ(w->Library->text(), QStringLiteral("問題集(&L)..."));
    EXPECT_EQ(w->Library->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
}

TEST_F(Library, ListsGamesInProgressFirstThenTheBundledSetRandomPuzzlesAndFiles)
{
    ASSERT_GT(bundledCount(15), 0);
    const board::Grid a = picture(15, {{14, 14}}), b = picture(15, {{13, 14}});
    open(writePuzzle(a, QStringLiteral("one/a.dat")));
    click(Qt::LeftButton, {0, 0});
    open(writePuzzle(b, QStringLiteral("two/b.dat")));
    click(Qt::LeftButton, {1, 1});
    w->openRandom(15, 42); // played without a mark: known, not in progress

    teselka::LibraryDialog* d = openLibrary();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isModal());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("問題集"));
    const QStringList rows = listing(d);
    // The most recent game first.
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringLiteral("続きから"));
    EXPECT_EQ(rows[1], QStringLiteral("15×15 途中 two/b.dat"));
    EXPECT_EQ(rows[2], QStringLiteral("15×15 途中 one/a.dat"));
    const qsizetype bundled15 = rows.indexOf(QStringLiteral("収録問題 15×15")), bundled25 = rows.indexOf(QStringLiteral("収録問題 25×25"));
    ASSERT_EQ(bundled15, 3);
    ASSERT_EQ(bundled25, bundled15 + 1 + bundledCount(15));
    // Titles hidden before a clear.
    EXPECT_EQ(rows[bundled15 + 1], QStringLiteral("15×15 未着手 ？"));
    const qsizetype random = rows.indexOf(QStringLiteral("ランダム問題"));
    ASSERT_EQ(random, bundled25 + 1 + bundledCount(25));
    EXPECT_EQ(rows[random + 1], QStringLiteral("15×15 未着手 No. 42"));
    EXPECT_EQ(rows.mid(random + 2), QStringList({QStringLiteral("開いたファイル"), QStringLiteral("15×15 途中 one/a.dat"),
                                                 QStringLiteral("15×15 途中 two/b.dat")}));
    // Headings are not tiles: the cursor starts on the first tile.
    EXPECT_EQ(d->View->currentIndex().row(), 1);
    EXPECT_FALSE(d->tileAt(0));
    d->reject();
}

TEST_F(Library, ArrowsMoveEnterOpensTheTileWithItsMarksAndEscCloses)
{
    const board::Grid a = picture(15, {{14, 14}});
    open(writePuzzle(a, QStringLiteral("a.dat")));
    stroke(Qt::LeftButton, {{0, 0}, {1, 0}});
    click(Qt::RightButton, {0, 1});
    const board::Grid left = st().Board;
    w->openRandom(15, 3);

    // Esc closes and changes nothing.
    teselka::LibraryDialog* d = openLibrary();
    ASSERT_TRUE(d);
    const board::Grid randomBoard = st().Board;
    keyTo(d->View, Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_FALSE(w->findChild<teselka::LibraryDialog*>() && w->findChild<teselka::LibraryDialog*>()->isVisible());
    EXPECT_EQ(st().Board, randomBoard);

    d = openLibrary();
    ASSERT_TRUE(d);
    ASSERT_EQ(d->View->currentIndex().row(), 1); // 続きから's only tile: the puzzle of a.dat
    // Right goes to the next tile across the heading of the bundled set, left comes back.
    keyTo(d->View, Qt::Key_Right);
    EXPECT_TRUE(d->tileAt(d->View->currentIndex().row()));
    EXPECT_NE(d->View->currentIndex().row(), 1);
    keyTo(d->View, Qt::Key_Left);
    EXPECT_EQ(d->View->currentIndex().row(), 1);
    const QPointer<teselka::LibraryDialog> chosen = d;
    keyTo(d->View, Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_TRUE(!chosen || !chosen->isVisible()) << "the library stays open";
    EXPECT_EQ(st().Answer, a);
    EXPECT_EQ(st().Board, left);
    EXPECT_FALSE(w->Locked);
    for (int y = 0; y < 2; ++y)
        expectCellsDrawnAs(st().Board, y, 0, 14);
}

TEST_F(Library, ABundledPuzzleOpensFromItsTileAndAClearShowsItsState)
{
    teselka::LibraryDialog* d = openLibrary();
    ASSERT_TRUE(d);
    ASSERT_EQ(listing(d).value(0), QStringLiteral("収録問題 15×15")) << "nothing in progress yet";
    const teselka::LibraryTile first = *d->tileAt(1);
    EXPECT_EQ(first.label, QStringLiteral("？")) << "a title before the clear gives the answer away";
    keyTo(d->View, Qt::Key_Return);
    EXPECT_EQ(st().Answer, first.answer);
    EXPECT_EQ(st().Board, picture(15));
    // Solve it.
    prompter.answers.push_back(board::Reply::Ok);
    for (int x = 0; x < 15; ++x)
        for (int y = 0; y < 15; ++y)
            if (first.answer(x, y) == board::Filled && !w->Locked)
                click(Qt::LeftButton, {x, y});
    expectClearedOnce();
    d = openLibrary();
    ASSERT_TRUE(d);
    const teselka::LibraryTile* cleared = d->tileAt(1);
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->state, teselka::LibraryTile::State::Cleared);
    EXPECT_GE(cleared->bestMs, 0);
    EXPECT_EQ(cleared->answer, first.answer);
    // Now its title, as the index beside the bundled files gives it.
    QFile index(QDir(board::bundledPuzzleDir()).filePath(QStringLiteral("index.txt")));
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QString name = QFileInfo(QString::fromStdString(first.origin.path)).fileName();
    QString title;
    for (const QString& line : QString::fromUtf8(index.readAll()).split(u'\n'))
        if (line.startsWith(name + u'\t'))
            title = line.mid(name.size() + 1).trimmed();
    ASSERT_FALSE(title.isEmpty()) << name.toStdString();
    EXPECT_EQ(cleared->label, title);
    d->reject();
}
