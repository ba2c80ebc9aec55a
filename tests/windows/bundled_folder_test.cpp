// Where a program finds the puzzles that come with it: installed beside it, or the source tree's from a build tree.
#include "toolkit/application.h"

#include "file_rights.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(BundledFolder, AnInstalledProgramFindsThemUnderShareGamesOfItsPrefixAndNothingWhenNoneAreInstalled)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    ASSERT_TRUE(QDir().mkpath(prefix.filePath(QStringLiteral("games"))));
    EXPECT_EQ(board::bundledPuzzleDir(prefix.filePath(QStringLiteral("games"))), QString());

    const QString puzzles = prefix.filePath(QStringLiteral("share/games/teselka/puzzles"));
    ASSERT_TRUE(QDir().mkpath(puzzles));
    EXPECT_EQ(board::bundledPuzzleDir(prefix.filePath(QStringLiteral("games"))), puzzles);
}

TEST(BundledFolder, AProgramInTheBuildTreeFindsTheSourceTreesDataPuzzles)
{
    const QString source = QDir(QStringLiteral(TESELKA_SOURCE_DIR "/data/puzzles")).absolutePath();
    EXPECT_EQ(board::bundledPuzzleDir(QCoreApplication::applicationDirPath()), source);
    EXPECT_EQ(board::bundledPuzzleDir(), source);
}

TEST(BundledFolder, AnInstalledFolderThatCannotBeReadCountsAsNone)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QString puzzles = prefix.filePath(QStringLiteral("share/games/teselka/puzzles"));
    ASSERT_TRUE(QDir().mkpath(puzzles));
    ASSERT_TRUE(QDir().mkpath(prefix.filePath(QStringLiteral("games"))));
    ASSERT_EQ(::chmod(QFile::encodeName(puzzles).constData(), 0), 0);
    QString found;
    {
        const test::ObeyingFileRights user; // root reads any folder; a user does not
        ASSERT_TRUE(user.active());
        found = board::bundledPuzzleDir(prefix.filePath(QStringLiteral("games")));
    }
    ::chmod(QFile::encodeName(puzzles).constData(), 0755);
    EXPECT_EQ(found, QString());
}

// The folder the player's dialog opens from the build tree holds no folder (the drawings are the
// answers) and no name beyond the neutral ones and the index of titles.
TEST(BundledFolder, TheDialogsFolderShowsNoDrawingsAndNoTellingNames)
{
    const QDir bundled(board::bundledPuzzleDir());
    ASSERT_TRUE(bundled.exists());
    EXPECT_EQ(bundled.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    const QRegularExpression neutral(QStringLiteral("^[0-9]{2}-[0-9]{2}\\.dat$"));
    const QStringList files = bundled.entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(files.contains(QStringLiteral("index.txt")));
    for (const QString& f : files)
        EXPECT_TRUE(f == QStringLiteral("index.txt") || neutral.match(f).hasMatch()) << f.toStdString();
}
