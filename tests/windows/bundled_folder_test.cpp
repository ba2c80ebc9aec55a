// Where a program finds the puzzles that come with it: installed beside it, or the source tree's from a build tree.
#include "toolkit/application.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
