// ヘルプ in both programs: the last menu, with a key of its own; the usage page tells every shortcut
// the window really has and closes with Esc; バージョン情報 names the program, its version and licence.
#include "editor_fixture.h"
#include "player_fixture.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QKeySequence>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// The letter after '&' in a menu text, upper case; 0 when it has none.
QChar accessKey(const QString& text)
{
    const int amp = text.indexOf(QLatin1Char('&'));
    return amp >= 0 && amp + 1 < text.size() ? text.at(amp + 1).toUpper() : QChar();
}

// The version the project declares, read from its CMakeLists.txt.
QString projectVersion()
{
    QFile f(QStringLiteral(TESELKA_SOURCE_DIR "/CMakeLists.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const auto m = QRegularExpression(QStringLiteral("project\\(Teselka VERSION ([0-9.]+)")).match(QString::fromUtf8(f.readAll()));
    EXPECT_TRUE(m.hasMatch());
    return m.captured(1);
}

struct Expected {
    const char* menu;
    QChar key;
    const char* usage;
    const char* name; // what バージョン情報 calls the program
};

// The checks every program's ヘルプ passes, on its real window.
template <typename Window>
void checkHelp(Window& w, ScriptedPrompter& prompter, const Expected& want)
{
    QMenuBar* bar = w.menuBar();
    ASSERT_NE(w.Help, nullptr);
    const QList<QAction*> top = bar->actions();
    ASSERT_FALSE(top.isEmpty());
    EXPECT_EQ(top.last(), w.Help->Menu->menuAction()) << "ヘルプ is not the last menu";
    EXPECT_EQ(w.Help->Menu->title(), QString::fromUtf8(want.menu));
    for (QAction* a : top.mid(0, top.size() - 1))
        EXPECT_NE(accessKey(a->text()), want.key) << a->text().toStdString() << " has ヘルプ's key";

    const QList<QAction*> items = w.Help->Menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QString::fromUtf8(want.usage) + QStringLiteral("..."));
    EXPECT_EQ(items[1]->text(), QStringLiteral("バージョン情報(&A)..."));

    // A menu another feature adds later still comes before ヘルプ.
    QMenu* later = bar->addMenu(QStringLiteral("後から(&Q)"));
    EXPECT_EQ(bar->actions().last(), w.Help->Menu->menuAction());
    EXPECT_EQ(bar->actions().at(bar->actions().size() - 2), later->menuAction());
    bar->removeAction(later->menuAction());

    // The page: every shortcut of every action of the window, as the menus show it.
    items[0]->trigger();
    board::HelpDialog* page = w.Help->usageDialog();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    const QString text = page->plainText();
    int shortcuts = 0;
    for (const QAction* a : w.template findChildren<QAction*>())
        for (const QKeySequence& k : a->shortcuts()) {
            ++shortcuts;
            EXPECT_TRUE(text.contains(k.toString(QKeySequence::NativeText)))
                << k.toString().toStdString() << " (" << a->text().toStdString() << ") is not on the page";
        }
    EXPECT_GE(shortcuts, 5);
    // Japanese standard buttons: the one button is 閉じる.
    const auto buttons = page->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_TRUE(buttons[0]->text().startsWith(QStringLiteral("閉じる"))) << buttons[0]->text().toStdString();
    QTest::keyClick(page, Qt::Key_Escape);
    EXPECT_FALSE(page->isVisible()) << "Esc must close the page";
    items[0]->trigger(); // again: the same page comes back
    EXPECT_EQ(w.Help->usageDialog(), page);
    EXPECT_TRUE(page->isVisible());
    page->close();

    prompter.answers.push_back(board::Reply::Ok);
    items[1]->trigger();
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_EQ(prompter.asked[0].title, QStringLiteral("バージョン情報"));
    EXPECT_EQ(prompter.asked[0].buttons, board::Buttons::Ok);
    const QString about = prompter.asked[0].text;
    EXPECT_TRUE(about.contains(QString::fromUtf8(want.name))) << about.toStdString();
    EXPECT_TRUE(about.contains(projectVersion())) << about.toStdString();
    EXPECT_TRUE(about.contains(QStringLiteral("MIT"))) << about.toStdString();
}

} // namespace

using PlayerHelp = PlayerTest;
using EditorHelp = EditorTest;

TEST_F(PlayerHelp, IsTheLastMenuAndItsPageTellsEveryShortcutAndTheAboutBoxTheVersion)
{
    checkHelp(*w, prompter, {"ヘルプ(&H)", QLatin1Char('H'), "遊び方(&P)", "Teselka"});
}

TEST_F(EditorHelp, IsTheLastMenuAndItsPageTellsEveryShortcutAndTheAboutBoxTheVersion)
{
    checkHelp(*w, prompter, {"ヘルプ(&P)", QLatin1Char('P'), "使い方(&U)", "Teselka エディタ"});
}

// The page tells the keys on the board and the rules, which no menu shows.
TEST_F(PlayerHelp, ThePageTellsTheRulesAndTheBoardsKeysAndButtons)
{
    w->Help->UsageItem->trigger();
    const QString text = w->Help->usageDialog()->plainText();
    for (const char* word : {"ルール", "左ボタン", "右ボタン", "矢印キー", "C", "Z", "X"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
    w->Help->usageDialog()->close();
}
