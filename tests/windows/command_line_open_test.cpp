// A puzzle file given at start: the player opens it as its Open command does; the editor without the size question.
#include "editor_fixture.h"
#include "player_fixture.h"

namespace {

using PlayerStartFile = PlayerTest;

TEST_F(PlayerStartFile, OpeningAFileAsAtStartShowsWhatOpenShows)
{
    const board::Grid answer = picture(25, {{0, 0}, {1, 0}, {24, 3}, {7, 7}});
    const QString path = writePuzzle(answer);
    open(path);

    ScriptedPrompter quiet;
    teselka::PlayerWindow started(&quiet);
    started.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&started));
    started.openFile(path);
    EXPECT_TRUE(quiet.asked.empty());
    EXPECT_TRUE(quiet.dialogs.empty());
    EXPECT_EQ(started.state().GridSize, 25);
    EXPECT_EQ(started.state().Answer, answer);
    EXPECT_FALSE(started.Locked);
    EXPECT_TRUE(started.Picture1->image() == w->Picture1->image());

    // A file that is no puzzle leaves the locked start-up board as it was.
    teselka::PlayerWindow failed(&quiet);
    const QImage before = failed.Picture1->image();
    failed.openFile(writeFile(QStringLiteral("junk.dat"), "not a puzzle"));
    failed.openFile(dir.filePath(QStringLiteral("missing.dat")));
    EXPECT_TRUE(failed.Locked);
    EXPECT_TRUE(failed.Picture1->image() == before);
    EXPECT_TRUE(quiet.asked.empty());
}

class EditorStartFile : public ShownWindowTest<editor::EditorWindow> {};

TEST_F(EditorStartFile, OpensTheFileWithoutTheSizeQuestionAndShowsThePicture)
{
    board::Grid answer(25);
    answer(3, 4) = board::Filled;
    answer(24, 24) = board::Filled;
    const QString path = dir.filePath(QStringLiteral("p.dat"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(board::formatPuzzle(answer)));
    f.close();

    w->openFile(path, false);
    EXPECT_TRUE(prompter.asked.empty());
    EXPECT_EQ(w->state().GridSize, 25);
    EXPECT_EQ(w->state().Answer, answer);
    EXPECT_EQ(w->state().Board, answer);
    EXPECT_TRUE(w->Hirosa2->isChecked());
    EXPECT_EQ(probe::cellColour(*w, 3, 4), QColor(Qt::black));

    // Once there is a drawing, the Open command's own path still asks.
    prompter.answers.push_back(board::Reply::No);
    w->openFile(path);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("絵のデータが消えますがよろしいですか？"));
}

} // namespace
