// Long random sessions on the real player window, checked against the model after every event.
#include "driver.h"
#include "player_window.h"

namespace {

constexpr int Sessions = 4;

using PlayerSession = rnd::Session<teselka::PlayerWindow, model::Player>;

// Filled cells black, all others white (crosses sampled off their diagonals); after a solve the
// revealed picture.
bool looksRight(PlayerSession& s)
{
    teselka::PlayerWindow& w = *s.w;
    const QImage& img = w.Picture1->image();
    const int n = s.m.GridSize;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const QPoint p = s.imagePixel(x + 0.5, y + 0.2);
            const bool filled = s.m.revealed ? s.m.Answer(x, y) == 1 : s.m.Board(x, y) == 1;
            const QColor want = filled ? QColor(0, 0, 0) : QColor(255, 255, 255);
            if (!s.ensure(img.pixelColor(p) == want, "cell (" + std::to_string(x) + "," + std::to_string(y) +
                                                         ") shows " + img.pixelColor(p).name().toStdString()))
                return false;
        }
    return true;
}

bool flagsAgree(PlayerSession& s)
{
    return s.ensure(s.w->Locked == s.m.Locked, "Locked " + std::to_string(s.w->Locked)) &&
           s.ensure(s.w->CrossMode == s.m.CrossMode,
                    "CrossMode " + std::to_string(s.w->CrossMode) + ", model " + std::to_string(s.m.CrossMode));
}

// Puzzles that random play can finish: sparse ones mostly, sometimes dense or empty.
double density(PlayerSession& s)
{
    const int r = s.rng.below(10);
    return r < 2 ? 0.0 : r < 7 ? 0.03 : r < 9 ? 0.15 : 0.5;
}

// Undo or redo from the Edit menu, clicked or triggered.
bool travel(PlayerSession& s)
{
    const bool undo = s.rng.chance(0.7);
    s.begin();
    s.note(undo ? "menu undo" : "menu redo");
    undo ? s.m.undo() : s.m.redo();
    s.answer(true);
    s.choose(undo ? s.w->UndoAction : s.w->RedoAction, s.w->EditMenu);
    return s.check() && flagsAgree(s);
}

bool command(PlayerSession& s)
{
    if (!s.m.Locked && s.rng.chance(0.5))
        return travel(s);
    if (s.rng.chance(0.1))
        return s.closeRefused() && flagsAgree(s);
    if (s.rng.chance(0.1))
        return s.resizedFromOutside() && flagsAgree(s);
    const bool cancel = s.rng.chance(0.08);
    const std::string path = cancel ? std::string() : s.files.openable(density(s));
    const std::optional<std::string> bytes = cancel ? std::nullopt : rnd::fileBytes(path);
    // Its access key, Alt+O, reaches the board first as a key press of Alt on its own.
    const bool accessKey = s.rng.chance(0.3);
    s.begin();
    s.note("open " + (cancel ? "(cancel)" : path + " \"" + bytes.value_or("(unreadable)").substr(0, 60) + "\"") +
           (accessKey ? " by Alt+O" : ""));
    if (accessKey)
        s.m.keyDown(model::Key::Other);
    if (!cancel)
        s.m.open(bytes);
    s.answer(true);
    s.prompter.paths.push_back(cancel ? std::nullopt : std::optional<QString>(QString::fromStdString(path)));
    if (accessKey)
        QTest::keyClick(s.w->windowHandle(), Qt::Key_O, Qt::AltModifier);
    else
        s.choose(s.w->Open);
    return s.check() && flagsAgree(s);
}

// A cell whose filled state differs from the picture, with the button that moves it towards it:
// the left fills, the right uncrosses or empties.
std::optional<std::pair<std::pair<int, int>, Qt::MouseButton>> wrongCell(PlayerSession& s)
{
    const model::Player& m = s.m;
    std::vector<std::pair<int, int>> wrong;
    for (int x = 0; x < m.GridSize; ++x)
        for (int y = 0; y < m.GridSize; ++y)
            if ((m.Board(x, y) == 1) != (m.Answer(x, y) == 1))
                wrong.push_back({x, y});
    if (wrong.empty())
        return std::nullopt;
    const auto c = wrong[std::size_t(s.rng.below(int(wrong.size())))];
    const bool fill = m.Answer(c.first, c.second) == 1 && m.Board(c.first, c.second) == 0;
    return std::make_pair(c, fill ? Qt::LeftButton : Qt::RightButton);
}

class PlayerSessions : public ::testing::TestWithParam<int> {};

// Random strokes with every button combination, keys and opens of good and bad puzzle files, with
// enough aim that puzzles get solved: board, cursor, stroke, lock and cross mode follow the model
// after every event, and each predicted solve shows its message.
TEST_P(PlayerSessions, FollowTheModelThroughRandomEvents)
{
    PlayerSession s(rnd::currentTestName(), GetParam(), Sessions);
    ASSERT_TRUE(s.check());
    while (s.done < s.events && !s.failed) {
        bool ok, commanded = false;
        // Open far more often once the board is locked, so most events fall on a puzzle in play.
        if (s.held() == 0 && s.rng.chance(s.m.Locked ? 0.2 : 0.008)) {
            commanded = true;
            ok = command(s);
        } else {
            std::optional<std::pair<int, int>> cell;
            std::optional<Qt::MouseButton> button;
            if (!s.m.Locked && s.rng.chance(0.5))
                if (const auto aim = wrongCell(s)) {
                    cell = aim->first;
                    button = aim->second;
                }
            ok = s.pointerOrKey(cell, button) && flagsAgree(s);
        }
        if (ok && (s.done % 64 == 0 || commanded || !s.m.asked.empty()))
            ok = looksRight(s) && s.cluesLookRight();
        if (!ok)
            break;
    }
    std::cout << s.summary() << "; " << s.m.opened << " puzzles opened, " << s.m.solves << " solved, "
              << s.m.undos << " boards restored by undo or redo" << std::endl;
    if (!s.failed && s.releaseAll() && looksRight(s)) {
        s.begin();
        s.m.closeRequest(true);
        s.answer(true);
        s.w->close();
        s.ensure(!s.w->isVisible(), "window still shown after Yes to quit");
    }
}

INSTANTIATE_TEST_SUITE_P(Random, PlayerSessions, ::testing::Range(0, Sessions));

} // namespace
