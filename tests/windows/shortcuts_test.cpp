// Ctrl+O, Ctrl+S and Ctrl+Q: each reaches its command through the window, as a user's key press does.
#include "editor_fixture.h"
#include "player_fixture.h"

#include <QKeySequence>
#include <QWindow>

namespace {

using board::Reply;

// What a shortcut must bring up: the open dialog, the save dialog, or the quit question.
enum class Brings { OpenDialog, SaveDialog, QuitQuestion };

struct Case {
    const char* name;
    Qt::Key key;
    Brings brings;
};

const Case editorCases[] = {{"Ctrl+O", Qt::Key_O, Brings::OpenDialog},
                            {"Ctrl+S", Qt::Key_S, Brings::SaveDialog},
                            {"Ctrl+Q", Qt::Key_Q, Brings::QuitQuestion}};
const Case playerCases[] = {{"Ctrl+O", Qt::Key_O, Brings::OpenDialog}, {"Ctrl+Q", Qt::Key_Q, Brings::QuitQuestion}};

// Presses the shortcut on a fresh window and checks that exactly its command answered, and nothing of
// the board changed (the letter is not taken as a board key). The dialog is cancelled, the question refused.
template <typename Test>
void pressAndCheck(Test& t, ScriptedPrompter& prompter, const Case& c)
{
    SCOPED_TRACE(c.name);
    auto& w = t.window();
    const board::Grid before = w.state().Board;
    if (c.brings == Brings::QuitQuestion)
        prompter.answers.push_back(Reply::No);
    else
        prompter.paths.push_back(std::nullopt);
    QTest::keyClick(w.windowHandle(), c.key, Qt::ControlModifier);

    if (c.brings == Brings::QuitQuestion) {
        ASSERT_EQ(prompter.asked.size(), 1u);
        EXPECT_EQ(prompter.asked[0].text, QStringLiteral("終了しますか？"));
        EXPECT_EQ(prompter.asked[0].title, QStringLiteral("終了"));
        EXPECT_EQ(prompter.asked[0].buttons, board::Buttons::YesNo);
        EXPECT_TRUE(prompter.dialogs.empty());
        EXPECT_TRUE(w.isVisible()) << "a No must keep the window";
    } else {
        EXPECT_TRUE(prompter.asked.empty());
        ASSERT_EQ(prompter.dialogs.size(), 1u);
        EXPECT_EQ(prompter.dialogs[0].save, c.brings == Brings::SaveDialog);
        EXPECT_EQ(prompter.dialogs[0].settings.Filter, QStringLiteral("ｾｰﾌﾞﾃﾞｰﾀ(*.dat)|*.dat"));
    }
    EXPECT_EQ(w.state().Board, before);
    prompter.asked.clear();
    prompter.dialogs.clear();
}

class EditorShortcuts : public EditorTest {
public:
    editor::EditorWindow& window() { return *w; }
};

class PlayerShortcuts : public PlayerTest {
public:
    teselka::PlayerWindow& window() { return *w; }
};

} // namespace

TEST_F(EditorShortcuts, CtrlOOpensCtrlSSavesAndCtrlQAsksToQuit)
{
    for (const Case& c : editorCases)
        pressAndCheck(*this, prompter, c);
}

TEST_F(PlayerShortcuts, CtrlOOpensAndCtrlQAsksToQuit)
{
    for (const Case& c : playerCases)
        pressAndCheck(*this, prompter, c);
}

// The menu shows the keys beside the unchanged item texts, in the desktop's own spelling.
TEST_F(EditorShortcuts, TheFileMenuShowsCtrlOAndCtrlSBesideItsItems)
{
    EXPECT_EQ(w->Open->text(), QStringLiteral("開く(&O)"));
    EXPECT_EQ(w->Save->text(), QStringLiteral("保存(&S)"));
    EXPECT_EQ(w->Open->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+O"));
    EXPECT_EQ(w->Save->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+S"));
}

TEST_F(PlayerShortcuts, TheOpenCommandKeepsItsTextAndTakesCtrlO)
{
    EXPECT_EQ(w->Open->text(), QStringLiteral("問題を開く(&O)"));
    EXPECT_EQ(w->Open->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+O"));
}

TEST_F(EditorShortcuts, CtrlQAnsweredYesClosesTheWindow)
{
    prompter.answers.push_back(Reply::Yes);
    QTest::keyClick(w->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("終了しますか？"));
    EXPECT_FALSE(w->isVisible());
}

TEST_F(PlayerShortcuts, CtrlQAnsweredYesClosesTheWindow)
{
    prompter.answers.push_back(Reply::Yes);
    QTest::keyClick(w->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].text, QStringLiteral("終了しますか？"));
    EXPECT_FALSE(w->isVisible());
}
