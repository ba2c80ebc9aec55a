// The surface's line cache changes no pixel: one scripted session on two windows, one with the cache
// and one without, must leave identical pictures after every step. CTest runs it at 1, 1.5 and 2
// device pixels to the logical pixel.
#include "editor_window.h"
#include "player_window.h"
#include "scripted_prompter.h"

#include "formats/puzzle_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using board::Reply;

// A picture with runs long enough for two-digit clues in both bands.
board::Grid busyPicture(int n)
{
    board::Grid g(static_cast<board::Int16>(n));
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            g(x, y) = (y == 1 && x < 12) || (x == 2 && y < 11) || (x + 2 * y) % 7 == 0;
    return g;
}

// The same gestures on two windows of one program, the pictures compared after each.
template <typename Window>
class CachePair : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (int i = 0; i < 2; ++i) {
            w[i] = std::make_unique<Window>(&prompter[i]);
            w[i]->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w[i].get()));
        }
        w[1]->Picture1->setLineCache(false);
        ASSERT_TRUE(w[0]->Picture1->lineCache());
        compare("start-up");
    }

    void TearDown() override
    {
        for (auto& p : prompter)
            EXPECT_TRUE(p.answers.empty() && p.paths.empty()) << "a scripted answer was never asked for";
    }

    // Runs `step` on both windows and requires the same picture from both.
    void step(const std::string& name, const std::function<void(Window&, ScriptedPrompter&)>& f)
    {
        for (int i = 0; i < 2; ++i)
            f(*w[i], prompter[i]);
        compare(name);
    }

    void compare(const std::string& name)
    {
        const QImage& a = w[0]->Picture1->image();
        const QImage& b = w[1]->Picture1->image();
        ASSERT_EQ(a.size(), b.size()) << name;
        int differ = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differ += a.pixel(x, y) != b.pixel(x, y);
        EXPECT_EQ(differ, 0) << "pixels that differ with the cache after: " << name;
        ++steps;
    }

    QString writePuzzle(const QString& name, const board::Grid& g)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(board::formatPuzzle(g)));
        return path;
    }

    static QPoint centre(const Window& w, int x, int y)
    {
        return (w.Picture1->toPixels(x + 0.5, y + 0.5) / w.Picture1->devicePixelRatioF()).toPoint();
    }
    // A press on the first cell, a move through every cell listed after it, a release on the last.
    static void stroke(Window& w, Qt::MouseButton b, const std::vector<std::pair<int, int>>& cells)
    {
        QTest::mousePress(w.Picture1, b, Qt::NoModifier, centre(w, cells.front().first, cells.front().second));
        for (const auto& [x, y] : cells)
            QTest::mouseMove(w.Picture1, centre(w, x, y));
        QTest::mouseRelease(w.Picture1, b, Qt::NoModifier, centre(w, cells.back().first, cells.back().second));
    }
    static std::vector<std::pair<int, int>> row(int y, int from, int to)
    {
        std::vector<std::pair<int, int>> c;
        for (int x = from; x <= to; ++x)
            c.push_back({x, y});
        return c;
    }
    static std::vector<std::pair<int, int>> column(int x, int from, int to)
    {
        std::vector<std::pair<int, int>> c;
        for (int y = from; y <= to; ++y)
            c.push_back({x, y});
        return c;
    }
    static void keys(Window& w, std::initializer_list<Qt::Key> ks)
    {
        for (Qt::Key k : ks)
            QTest::keyClick(w.Picture1, k);
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter[2];
    std::unique_ptr<Window> w[2];
    int steps = 0;
};

using EditorCache = CachePair<editor::EditorWindow>;
using PlayerCache = CachePair<teselka::PlayerWindow>;

TEST_F(EditorCache, ASessionLeavesThePicturesOfCacheAndNoCacheAlike)
{
    using W = editor::EditorWindow;
    using P = ScriptedPrompter;
    const QString big = writePuzzle(QStringLiteral("big.dat"), busyPicture(25));
    const QString small = writePuzzle(QStringLiteral("small.dat"), busyPicture(15));
    step("a stroke to a two-digit row clue", [](W& w, P&) { stroke(w, Qt::LeftButton, row(2, 0, 11)); });
    step("a stroke to a two-digit column clue", [](W& w, P&) { stroke(w, Qt::LeftButton, column(13, 1, 12)); });
    step("a right stroke", [](W& w, P&) { stroke(w, Qt::RightButton, row(2, 4, 6)); });
    step("arrows and C", [](W& w, P&) { keys(w, {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_C}); });
    step("X and wrapping arrows", [](W& w, P&) { keys(w, {Qt::Key_X, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_C}); });
    step("invert", [](W& w, P& p) { p.answers.push_back(Reply::Ok); w.Command1_Click(); });
    step("a stroke on the inverted picture", [](W& w, P&) { stroke(w, Qt::RightButton, column(0, 0, 14)); });
    step("clear all", [](W& w, P& p) { p.answers.push_back(Reply::Ok); w.Command2_Click(); });
    step("open a 25 board", [&](W& w, P& p) {
        p.paths.push_back(big);
        p.answers.push_back(Reply::Yes);
        w.Open_Click();
    });
    step("strokes on 25", [](W& w, P&) {
        stroke(w, Qt::LeftButton, row(20, 3, 24));
        stroke(w, Qt::RightButton, column(2, 0, 6));
    });
    step("keys on 25", [](W& w, P&) { keys(w, {Qt::Key_Left, Qt::Key_C, Qt::Key_Up, Qt::Key_C, Qt::Key_X}); });
    step("open a 15 board", [&](W& w, P& p) {
        p.paths.push_back(small);
        p.answers.push_back(Reply::Yes);
        w.Open_Click();
    });
    step("size 25 from the menu", [](W& w, P& p) { p.answers.push_back(Reply::Yes); w.Hirosa2_Click(); });
    step("size 15 from the menu", [](W& w, P& p) { p.answers.push_back(Reply::Yes); w.Hirosa1_Click(); });
    step("a last stroke", [](W& w, P&) { stroke(w, Qt::LeftButton, row(14, 0, 14)); });
    EXPECT_EQ(steps, 16);
}

TEST_F(PlayerCache, ASessionLeavesThePicturesOfCacheAndNoCacheAlike)
{
    using W = teselka::PlayerWindow;
    using P = ScriptedPrompter;
    const board::Grid answer = busyPicture(15);
    const QString big = writePuzzle(QStringLiteral("big.dat"), busyPicture(25));
    const QString small = writePuzzle(QStringLiteral("small.dat"), answer);
    step("open a 25 puzzle", [&](W& w, P& p) { p.paths.push_back(big); w.Open_Click(); });
    step("crosses across a row", [](W& w, P&) { stroke(w, Qt::RightButton, row(4, 0, 24)); });
    step("fills down a column", [](W& w, P&) { stroke(w, Qt::LeftButton, column(7, 0, 24)); });
    step("uncrossing", [](W& w, P&) { stroke(w, Qt::RightButton, row(4, 0, 10)); });
    step("emptying", [](W& w, P&) { stroke(w, Qt::RightButton, column(7, 3, 20)); });
    step("Z, X and C", [](W& w, P&) { keys(w, {Qt::Key_Z, Qt::Key_Right, Qt::Key_Z, Qt::Key_X, Qt::Key_Down, Qt::Key_C}); });
    step("open a 15 puzzle", [&](W& w, P& p) { p.paths.push_back(small); w.Open_Click(); });
    step("crosses, then fills", [](W& w, P&) {
        stroke(w, Qt::RightButton, row(0, 0, 14));
        stroke(w, Qt::LeftButton, row(0, 3, 9));
    });
    step("the reveal", [&](W& w, P& p) {
        p.answers.push_back(Reply::Ok);
        // Every cell of the answer filled, one per click, a cross taken off first; the crosses left on
        // blanks in row 0 go when the picture is revealed.
        for (int x = 0; x < 15; ++x)
            for (int y = 0; y < 15; ++y)
                if (answer(x, y) == board::Filled && w.state().Board(x, y) != board::Filled) {
                    if (w.state().Board(x, y) == board::Crossed)
                        stroke(w, Qt::RightButton, {{x, y}});
                    stroke(w, Qt::LeftButton, {{x, y}});
                }
        for (int x = 0; x < 15; ++x)
            for (int y = 0; y < 15; ++y)
                if (answer(x, y) != board::Filled && w.state().Board(x, y) == board::Filled)
                    stroke(w, Qt::RightButton, {{x, y}});
    });
    EXPECT_TRUE(w[0]->Locked) << "the reveal ran";
    EXPECT_EQ(steps, 10);
}

} // namespace
