// A file named on the command line: read as the programs' open paths read it, and a file that cannot
// be read is answered with a message saying why, where the Open dialog keeps its silence. And a .non
// export under a name without an extension gets .non.
#include "editor_fixture.h"
#include "player_fixture.h"

#include <QFile>

namespace {

using board::Reply;

// A file that cannot be read, and words its message must hold.
struct Unreadable {
    const char* name;
    const char* file;  // in the test folder; nullptr: the folder itself
    const char* bytes; // nullptr: no file is written
    const char* why;
};

const Unreadable unreadable[] = {
    {"Missing", "missing.dat", nullptr, "ファイルがありません"},
    {"AFolder", nullptr, nullptr, "フォルダ"},
    {"Empty", "empty.dat", "", "空です"},
    {"NotAPuzzle", "junk.dat", "not a puzzle\r\n", ".dat 形式の問題ファイルではありません"},
    {"ASizeOutOfRange", "big.dat", "40,\"0000\"\r\n", "大きさ 40"},
    // What the player met: a .non export saved under a name with no extension.
    {"ANonFileWithoutItsExtension", "exported", "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n", "名前を .non で終えて"},
};

QString place(const QTemporaryDir& dir, const Unreadable& c)
{
    if (!c.file)
        return dir.path();
    const QString path = dir.filePath(QString::fromUtf8(c.file));
    if (c.bytes) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
    }
    return path;
}

using EditorStartFile = EditorTest;

TEST_F(EditorStartFile, AFileThatCannotBeReadGetsAMessageNamingItAndWhyAndTheBoardStays)
{
    fill({{3, 3}});
    const board::Grid before = w->state().Answer;
    for (const Unreadable& c : unreadable) {
        SCOPED_TRACE(c.name);
        const QString path = place(dir, c);
        prompter.asked.clear();
        answerNext(Reply::Ok);
        w->openStartFile(path);
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_EQ(prompter.asked[0].title, QStringLiteral("開く"));
        EXPECT_EQ(prompter.asked[0].icon, board::Icon::Warning);
        EXPECT_TRUE(prompter.asked[0].text.startsWith(QStringLiteral("ファイルを開けませんでした。\n") + path + "\n"))
            << prompter.asked[0].text.toStdString();
        EXPECT_TRUE(prompter.asked[0].text.contains(QString::fromUtf8(c.why))) << prompter.asked[0].text.toStdString();
        EXPECT_EQ(w->state().Answer, before);
    }
    // The Open command keeps its silence for the same files.
    prompter.asked.clear();
    prompter.paths.push_back(dir.filePath(QStringLiteral("junk.dat")));
    w->Open->trigger();
    EXPECT_TRUE(prompter.asked.empty());
}

TEST_F(EditorStartFile, ANonFileOpensAsItsImportDoesWithoutTheSizeQuestion)
{
    fill({{9, 9}});
    // A 5 × 5 picture with its goal: an L in the top-left corner.
    const QString path = writeTemp(QStringLiteral("l.non"),
                                   "width 5\nheight 5\nrows\n1\n1\n2\n0\n0\ncolumns\n3\n1\n0\n0\n0\ngoal \"1000010000110000000000000\"\n");
    w->openStartFile(path);
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_EQ(w->state().GridSize, 5);
    board::Grid want(5);
    want(0, 0) = want(0, 1) = want(0, 2) = want(1, 2) = board::Filled;
    EXPECT_EQ(w->state().Answer, want);
    EXPECT_EQ(probe::cellColour(*w, 1, 2), QColor(0, 0, 0));
    EXPECT_EQ(probe::cellColour(*w, 1, 1), QColor(255, 255, 255));

    // One that cannot be read says why, as the import does.
    answerNext(Reply::Ok);
    w->openStartFile(writeTemp(QStringLiteral("bad.non"), "width 5\nheight five\n"));
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].title, QStringLiteral("読み込み"));
    EXPECT_TRUE(prompter.asked[0].text.startsWith(QStringLiteral("ファイルを開けませんでした。")));
    EXPECT_EQ(w->state().Answer, want);
}

TEST_F(EditorStartFile, ADatFileOpensWithoutTheSizeQuestion)
{
    board::Grid answer(25);
    answer(3, 4) = board::Filled;
    w->openStartFile(writeTemp(QStringLiteral("p.dat"), QByteArray::fromStdString(board::formatPuzzle(answer))));
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_EQ(w->state().Answer, answer);
}

using EditorExport = EditorTest;

TEST_F(EditorExport, ANameWithoutAnExtensionGetsNonAndOtherNamesStayAsTyped)
{
    fill({{0, 0}});
    struct Case {
        const char* typed;
        const char* written;
    } cases[] = {{"plain", "plain.non"}, {"in.dir/plain", "in.dir/plain.non"}, {"kept.non", "kept.non"}, {"other.txt", "other.txt"}};
    QDir(dir.path()).mkdir(QStringLiteral("in.dir"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        prompter.paths.push_back(tempPath(QString::fromUtf8(c.typed)));
        w->ExportNon->trigger();
        EXPECT_TRUE(QFileInfo::exists(tempPath(QString::fromUtf8(c.written))));
        EXPECT_TRUE(bytesOf(tempPath(QString::fromUtf8(c.written))).contains("goal"));
    }
    EXPECT_FALSE(QFileInfo::exists(tempPath(QStringLiteral("plain"))));
    EXPECT_TRUE(prompter.asked.empty());
}

using PlayerStartFile = PlayerTest;

TEST_F(PlayerStartFile, AFileThatCannotBeReadGetsAMessageNamingItAndWhy)
{
    for (const Unreadable& c : unreadable) {
        SCOPED_TRACE(c.name);
        const QString path = place(dir, c);
        prompter.asked.clear();
        prompter.answers.push_back(Reply::Ok);
        w->openStartFile(path);
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_EQ(prompter.asked[0].title, QStringLiteral("問題を開く"));
        EXPECT_TRUE(prompter.asked[0].text.startsWith(QStringLiteral("ファイルを開けませんでした。\n") + path + "\n"))
            << prompter.asked[0].text.toStdString();
        EXPECT_TRUE(prompter.asked[0].text.contains(QString::fromUtf8(c.why))) << prompter.asked[0].text.toStdString();
        EXPECT_TRUE(w->Locked);
    }
    // A puzzle opens as Open opens it, with nothing asked.
    prompter.asked.clear();
    w->openStartFile(writePuzzle(picture(15, {{14, 14}})));
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_FALSE(w->Locked);
    EXPECT_EQ(st().Answer, picture(15, {{14, 14}}));
}

} // namespace
