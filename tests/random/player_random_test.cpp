// Long random sessions on the real player window, checked against the model after every event.
#include "driver.h"
#include "player_window.h"

namespace {

constexpr int Sessions = 4;

using PlayerSession = rnd::Session<teselka::PlayerWindow, model::Player>;

// Filled cells black, all others white (crosses sampled off their diagonals); after a solve the
// revealed picture, the board that solved it.
bool looksRight(PlayerSession& s)
{
    teselka::PlayerWindow& w = *s.w;
    const QImage& img = w.Picture1->image();
    const int n = s.m.GridSize;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const QPoint p = s.imagePixel(x + 0.5, y + 0.2);
            const bool filled = s.m.revealed ? s.m.shown(x, y) == 1 : s.m.Board(x, y) == 1;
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

// The picture the aimed moves head for: the answer, or for a puzzle with two solutions now and then
// the other one, which solves it just as well.
std::optional<model::Cells> target;

// A puzzle with two solutions: (a, b) and (a + 1, b + 1) filled, whose lines the swapped pair
// (a + 1, b) and (a, b + 1) fill alike, and a few cells away from those rows and columns. Half the
// time the other solution becomes the target.
std::string twoSolutionPuzzle(PlayerSession& s)
{
    const int n = s.rng.chance(0.5) ? 15 : s.rng.between(2, 26);
    const int a = s.rng.below(n - 1), b = s.rng.below(n - 1);
    model::Cells pic, other;
    pic.reset(n);
    pic(a, b) = pic(a + 1, b + 1) = 1;
    for (int i = s.rng.below(4); i > 0; --i) {
        const int x = s.rng.below(n), y = s.rng.below(n);
        if (x != a && x != a + 1 && y != b && y != b + 1)
            pic(x, y) = 1;
    }
    other = pic;
    other(a, b) = other(a + 1, b + 1) = 0;
    other(a + 1, b) = other(a, b + 1) = 1;
    if (s.rng.chance(0.5))
        target = other;
    std::string cells;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            cells += pic(x, y) ? '1' : '0';
    const std::string path = s.files.fresh();
    rnd::writeBytes(path, std::to_string(n) + ",\"" + cells + "\"\r\n");
    return path;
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

// The hint, from the Edit menu or by Ctrl+H (whose Ctrl reaches the board first, as any key).
bool hint(PlayerSession& s)
{
    if (s.held() != 0 || s.rng.chance(0.5))
        return s.keyWith({Qt::Key_H, model::Key::H, "H"}, Qt::ControlModifier) && flagsAgree(s);
    s.begin();
    s.note("menu hint");
    s.m.hint();
    s.answer(true);
    s.choose(s.w->HintAction, s.w->EditMenu);
    return s.check() && flagsAgree(s);
}

// Hints in a row while each one sets a cell, as a stuck user asks again and again.
bool hints(PlayerSession& s)
{
    for (int more = s.rng.below(12); more >= 0; --more) {
        const int before = s.m.hints;
        if (!hint(s))
            return false;
        if (s.m.hints == before || s.m.Locked)
            break;
    }
    return true;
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
    const bool two = !cancel && s.rng.chance(0.15);
    const std::optional<model::Cells> lastTarget = target;
    if (!cancel)
        target.reset();
    // Often a puzzle played before, which comes back with the marks it was left with.
    const bool back = !cancel && !two && !s.files.known.empty() && s.rng.chance(0.3);
    const std::string path = cancel ? std::string()
                             : two  ? twoSolutionPuzzle(s)
                             : back ? s.files.known[std::size_t(s.rng.below(int(s.files.known.size())))]
                                    : s.files.openable(density(s));
    const std::optional<std::string> bytes = cancel ? std::nullopt : rnd::fileBytes(path);
    // Its access key, Alt+O, reaches the board first as a key press of Alt on its own.
    const bool accessKey = s.rng.chance(0.3);
    s.begin();
    s.note("open " + (cancel ? "(cancel)" : path + " \"" + bytes.value_or("(unreadable)").substr(0, 60) + "\"") +
           (accessKey ? " by Alt+O" : ""));
    if (accessKey)
        s.m.keyDown(model::Key::Other);
    const int openedBefore = s.m.opened;
    if (!cancel)
        s.m.open(bytes);
    if (s.m.opened == openedBefore) // the puzzle in play stays, and what the moves head for with it
        target = lastTarget;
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
    const model::Cells& aim = target && target->n == m.GridSize ? *target : m.Answer;
    std::vector<std::pair<int, int>> wrong;
    for (int x = 0; x < m.GridSize; ++x)
        for (int y = 0; y < m.GridSize; ++y)
            if ((m.Board(x, y) == 1) != (aim(x, y) == 1))
                wrong.push_back({x, y});
    if (wrong.empty())
        return std::nullopt;
    const auto c = wrong[std::size_t(s.rng.below(int(wrong.size())))];
    const bool fill = aim(c.first, c.second) == 1 && m.Board(c.first, c.second) == 0;
    return std::make_pair(c, fill ? Qt::LeftButton : Qt::RightButton);
}

class PlayerSessions : public ::testing::TestWithParam<int> {};

// Random strokes with every button combination, keys and opens of good and bad puzzle files, with
// enough aim that puzzles get solved: board, cursor, stroke, lock and cross mode follow the model
// after every event, and each predicted solve shows its message.
TEST_P(PlayerSessions, FollowTheModelThroughRandomEvents)
{
    PlayerSession s(rnd::currentTestName(), GetParam(), Sessions);
    target.reset();
    ASSERT_TRUE(s.check());
    while (s.done < s.events && !s.failed) {
        bool ok, commanded = false;
        // Open far more often once the board is locked, so most events fall on a puzzle in play.
        if (s.held() == 0 && s.rng.chance(s.m.Locked ? 0.2 : 0.008)) {
            commanded = true;
            ok = command(s);
        } else if (!s.m.Locked && s.rng.chance(0.01)) {
            ok = hints(s);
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
    std::cout << s.summary() << "; " << s.m.opened << " puzzles opened (" << s.m.resumed << " with their kept marks), " << s.m.solves << " solved (" << s.m.otherSolutions << " by another solution), "
              << s.m.undos << " boards restored by undo or redo, " << s.m.hints << " hints, " << s.m.mistakes
              << " mistakes named" << std::endl;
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
