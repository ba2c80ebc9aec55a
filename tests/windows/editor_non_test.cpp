// .non export and import in the editor: what is written, what a read file loads, and every file that loads nothing.
#include "editor_fixture.h"

#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <thread>

#include <set>
#include <sstream>

namespace {

using board::Reply;

const QString SizeQuestion = QStringLiteral("絵のデータが消えますがよろしいですか？");

// Run lengths of a line of 0/1 characters, "0" for none: the test's own clue rule.
std::string runsOf(const std::string& line)
{
    std::string out;
    int run = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] == '1') {
            ++run;
        } else if (run) {
            out += (out.empty() ? "" : ",") + std::to_string(run);
            run = 0;
        }
    }
    return out.empty() ? "0" : out;
}

// A picture as rows of '0'/'1' and its .non text: rows and columns blocks, and the goal if asked for.
struct Pic {
    std::vector<std::string> rows;
    int n() const { return int(rows.size()); }
    std::string column(int x) const
    {
        std::string c;
        for (const std::string& r : rows)
            c += r[std::size_t(x)];
        return c;
    }
    std::string non(bool goal) const
    {
        std::ostringstream o;
        o << "width " << n() << "\nheight " << n() << "\n\nrows\n";
        for (const std::string& r : rows)
            o << runsOf(r) << "\n";
        o << "\ncolumns\n";
        for (int x = 0; x < n(); ++x)
            o << runsOf(column(x)) << "\n";
        if (goal) {
            o << "\ngoal \"";
            for (const std::string& r : rows)
                o << r;
            o << "\"\n";
        }
        return o.str();
    }
};

// An n × n picture with the given filled cells.
Pic picture(int n, const std::set<std::pair<int, int>>& filled)
{
    Pic p{std::vector<std::string>(std::size_t(n), std::string(std::size_t(n), '0'))};
    for (auto [x, y] : filled)
        p.rows[std::size_t(y)][std::size_t(x)] = '1';
    return p;
}

class EditorNon : public EditorTest {
protected:
    // The window's picture as rows of '0'/'1'.
    Pic board() const
    {
        const int n = w->state().GridSize;
        Pic p{std::vector<std::string>(std::size_t(n), std::string(std::size_t(n), '0'))};
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
                if (w->state().Answer(x, y) == board::Filled)
                    p.rows[std::size_t(y)][std::size_t(x)] = '1';
        return p;
    }

    // Imports through the menu and waits until a file without a goal is solved and loaded.
    void importFile(const std::string& text)
    {
        prompter.paths.push_back(writeTemp(QStringLiteral("in.non"), QByteArray::fromStdString(text)));
        w->ImportNon->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w->importing(), 20000);
    }

    // The clues of a picture agree with the .non text's blocks: every row and column.
    static bool sameClues(const Pic& a, const Pic& b)
    {
        if (a.n() != b.n())
            return false;
        for (int i = 0; i < a.n(); ++i)
            if (runsOf(a.rows[std::size_t(i)]) != runsOf(b.rows[std::size_t(i)]) || runsOf(a.column(i)) != runsOf(b.column(i)))
                return false;
        return true;
    }
};

TEST_F(EditorNon, TheFileMenuKeepsOpenAndSaveFirstThenTheTwoNonItemsThenTheImageThenQuit)
{
    QStringList items;
    for (const QAction* a : w->File->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(items, QStringList({QStringLiteral("開く(&O)"), QStringLiteral("保存(&S)"), QStringLiteral("-"),
                                  QStringLiteral(".non 形式で書き出す(&E)..."), QStringLiteral(".non 形式を読み込む(&I)..."),
                                  QStringLiteral("問題の情報(&N)..."),
                                  QStringLiteral("画像から作る(&M)..."), QStringLiteral("-"), QStringLiteral("印刷(&P)..."),
                                  QStringLiteral("画像として書き出す(&G)..."), QStringLiteral("-"), QStringLiteral("終了(&X)")}));
}

TEST_F(EditorNon, ExportWritesTheCluesAndTheGoalOfThePictureAndImportBringsItBack)
{
    fill({{0, 0}, {2, 0}, {2, 1}, {14, 14}, {7, 3}, {8, 3}});
    const Pic drawn = board();
    const QString path = tempPath(QStringLiteral("heart.non"));
    prompter.paths.push_back(path);
    w->ExportNon->trigger();
    ASSERT_EQ(prompter.dialogs.size(), 1u);
    EXPECT_TRUE(prompter.dialogs[0].save);
    EXPECT_TRUE(prompter.dialogs[0].settings.Filter.contains(QStringLiteral("*.non")));
    EXPECT_TRUE(prompter.asked.empty());

    // The file, read line by line: the size, every clue line in order, the goal row by row.
    std::istringstream in(bytesOf(path).toStdString());
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        if (!l.empty())
            lines.push_back(l);
    const std::vector<std::string> expected = [&] {
        std::istringstream e(drawn.non(true));
        std::vector<std::string> v;
        for (std::string l; std::getline(e, l);)
            if (!l.empty())
                v.push_back(l);
        return v;
    }();
    EXPECT_EQ(lines, expected);

    answerNext(Reply::Yes); // the size question of Open
    fill({{5, 5}});
    prompter.paths.push_back(path);
    w->ImportNon->trigger();
    EXPECT_EQ(prompter.asked.back().text, SizeQuestion);
    EXPECT_EQ(board().rows, drawn.rows);
    EXPECT_EQ(probe::cellColour(*w, 7, 3), QColor(0, 0, 0));
    EXPECT_EQ(probe::cellColour(*w, 5, 5), QColor(255, 255, 255));
    EXPECT_EQ(rowShown(3), "2");
    EXPECT_FALSE(w->UndoItem->isEnabled()); // a fresh history, as after Open
}

TEST_F(EditorNon, AFileWithoutAGoalLoadsTheSolutionOfItsCluesAtItsSize)
{
    // A 25 × 25 picture: the window grows, the size menu shows 25.
    const Pic p = picture(25, {{0, 0}, {1, 0}, {2, 0}, {24, 24}, {10, 12}, {10, 13}});
    answerNext(Reply::Yes);
    importFile(p.non(false));
    EXPECT_EQ(w->state().GridSize, 25);
    EXPECT_TRUE(w->Hirosa2->isChecked());
    EXPECT_EQ(w->centralWidget()->size(), QSize(600, 600));
    EXPECT_EQ(board().rows, p.rows);
    EXPECT_EQ(prompter.asked.size(), 1u); // the size question only

    // Any size 1 … 26 loads, square.
    for (int n : {1, 7, 26}) {
        SCOPED_TRACE(n);
        const Pic q = picture(n, {{0, n - 1}});
        answerNext(Reply::Yes);
        importFile(q.non(n % 2 == 0));
        EXPECT_EQ(w->state().GridSize, n);
        EXPECT_EQ(board().rows, q.rows);
    }
}

TEST_F(EditorNon, CluesWithSeveralSolutionsLoadOneOfThemAndSaySo)
{
    const Pic swap = picture(15, {{3, 4}, {4, 5}});
    answerNext(Reply::Yes);
    answerNext(Reply::Ok);
    importFile(swap.non(false));
    ASSERT_EQ(prompter.asked.size(), 2u);
    EXPECT_EQ(prompter.asked[0].text, SizeQuestion);
    EXPECT_EQ(prompter.asked[1].text, QStringLiteral("別解があります"));
    EXPECT_EQ(prompter.asked[1].buttons, board::Buttons::Ok);
    // One of the two pictures with these clues is on the board.
    EXPECT_TRUE(sameClues(board(), swap));
    const Pic other = picture(15, {{3, 5}, {4, 4}});
    EXPECT_TRUE(board().rows == swap.rows || board().rows == other.rows);
}

TEST_F(EditorNon, FilesThatCannotBeLoadedSayWhyInJapaneseAndChangeNothing)
{
    fill({{1, 1}, {2, 2}});
    const QImage before = w->Picture1->image();
    const board::BoardState state = w->state();
    const Pic ok = picture(5, {{0, 0}});
    struct Case {
        const char* what;
        std::string text;
        QString says; // a part of the message
    };
    const std::string rect = "width 3\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n0\n";
    const std::string big = picture(27, {{0, 0}}).non(false);
    const std::string noSolution = "width 2\nheight 2\nrows\n2\n0\ncolumns\n0\n0\n";
    std::string wrongGoal = ok.non(true);
    wrongGoal.replace(wrongGoal.find("goal \"1"), 7, "goal \"0");
    const std::vector<Case> cases = {
        {"not square", rect, QStringLiteral("正方形")},
        {"27 × 27", big, QStringLiteral("27×27")},
        {"no solution", noSolution, QStringLiteral("解けない問題です")},
        {"a goal that the clues refuse", wrongGoal, QStringLiteral("goal")},
        {"no columns", "width 2\nheight 2\nrows\n1\n1\n", QStringLiteral("columns")},
        {"a word where a number belongs", "width two\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n", QStringLiteral("1 行目")},
        {"too few row clues", "width 2\nheight 2\nrows\n1\ncolumns\n1\n1\n", QStringLiteral("手がかり")},
        {"a letter in a clue", "width 2\nheight 2\nrows\n1\nx\ncolumns\n1\n1\n", QStringLiteral("行目")},
        {"an empty file", "", QStringLiteral("width")},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), QStringLiteral("行目")},
        {"a goal of the wrong length", "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\ngoal \"101\"\n", QStringLiteral("goal")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompter.asked.clear();
        answerNext(Reply::Ok);
        importFile(c.text);
        ASSERT_EQ(prompter.asked.size(), 1u) << "only the message, no size question";
        EXPECT_TRUE(prompter.asked[0].text.contains(c.says)) << prompter.asked[0].text.toStdString();
        EXPECT_TRUE(prompter.asked[0].text.contains(tempPath(QStringLiteral("in.non"))));
        EXPECT_EQ(prompter.asked[0].buttons, board::Buttons::Ok);
        EXPECT_EQ(w->state().GridSize, 15);
        EXPECT_EQ(w->state().Answer, state.Answer);
        EXPECT_EQ(w->Picture1->image(), before);
    }
    // A name that names no file says so too; a cancelled dialog says nothing.
    prompter.asked.clear();
    answerNext(Reply::Ok);
    prompter.paths.push_back(tempPath(QStringLiteral("missing.non")));
    w->ImportNon->trigger();
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_TRUE(prompter.asked[0].text.contains(QStringLiteral("開けません")));
    prompter.paths.push_back(std::nullopt);
    w->ImportNon->trigger();
    EXPECT_EQ(prompter.asked.size(), 1u);
    prompter.paths.push_back(std::nullopt);
    w->ExportNon->trigger();
    EXPECT_EQ(w->Picture1->image(), before);
}

TEST_F(EditorNon, NoToTheSizeQuestionKeepsTheBoardAndAnExportThatCannotBeWrittenSaysWhy)
{
    fill({{1, 1}});
    const QImage before = w->Picture1->image();
    answerNext(Reply::No);
    importFile(picture(25, {{3, 3}}).non(true));
    EXPECT_EQ(w->state().GridSize, 15);
    EXPECT_TRUE(w->Hirosa1->isChecked());
    EXPECT_EQ(w->Picture1->image(), before);
    EXPECT_TRUE(w->UndoItem->isEnabled()); // the history is kept as well

    prompter.asked.clear();
    answerNext(Reply::Ok);
    prompter.paths.push_back(dir.path()); // a folder
    w->ExportNon->trigger();
    ASSERT_EQ(prompter.asked.size(), 1u);
    EXPECT_TRUE(prompter.asked[0].text.contains(QStringLiteral("書き出せませんでした")));
}

TEST_F(EditorNon, ALongSolveShowsAWindowModalDialogWhoseCancelLoadsNothingAndSaysNothing)
{
    fill({{1, 1}});
    const QImage before = w->Picture1->image();
    // A solver that runs until it is cancelled.
    w->setImportSolver([](const solve::Puzzle& p, const solve::Limits& l) {
        while (!l.cancel->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return solve::solvePuzzle(p, l);
    });
    // The import returns at once; the dialog shows while the solve runs, and its button cancels it.
    prompter.paths.push_back(writeTemp(QStringLiteral("in.non"), QByteArray::fromStdString(picture(15, {{3, 3}, {9, 4}}).non(false))));
    w->ImportNon->trigger();
    EXPECT_TRUE(w->importing());
    QProgressDialog* shown = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        if (auto* d = w->findChild<QProgressDialog*>(); d && d->isVisible())
            shown = d;
        return shown != nullptr;
    }, 10000));
    if (shown) {
        modality = shown->windowModality();
        if (auto* b = shown->findChild<QPushButton*>())
            b->click(); // as the user does: the dialog's own cancel() would not tell anyone
    } else {
        w->importSolve().cancel();
    }
    QTest::qWait(50);
    EXPECT_FALSE(w->importing());
    ASSERT_NE(shown, nullptr) << "no dialog while the solve ran";
    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_TRUE(prompter.asked.empty()) << "a cancelled solve asks nothing and says nothing";
    EXPECT_EQ(w->Picture1->image(), before);
    EXPECT_EQ(w->state().Answer(1, 1), board::Filled);
    EXPECT_EQ(w->state().Answer(3, 3), board::Empty);
}

} // namespace
