// What the random sessions of both windows share: seeds, the event log, the user's gestures
// on a real window, puzzle files on disk, and the comparison of a window with its model.
#pragma once

#include "model.h"
#include "scripted_prompter.h"
#include "view/board_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace rnd {

// The number in an environment variable, or the fallback when it is unset or not a number.
inline std::uint64_t envNumber(const char* name, std::uint64_t fallback)
{
    const char* s = std::getenv(name);
    if (!s || !*s)
        return fallback;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(s, &end, 10);
    return end && *end == '\0' ? v : fallback;
}

inline std::uint64_t mix(std::uint64_t z)
{
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// TESELKA_SEED replays a run exactly; without it every run draws a fresh one.
inline std::uint64_t baseSeed()
{
    static const std::uint64_t seed = envNumber("TESELKA_SEED", std::random_device{}() * 4294967296ull + std::random_device{}());
    return seed;
}

// TESELKA_EVENTS: events per program, shared out over its sessions.
inline int eventsPerProgram() { return int(envNumber("TESELKA_EVENTS", 100000)); }

// "Suite.Name/Param" of the running test, which a session's replay line names.
inline std::string currentTestName()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info->test_suite_name() + std::string(".") + info->name();
}

class Rng {
public:
    explicit Rng(std::uint64_t seed) : gen_(seed) {}
    int below(int n) { return n <= 1 ? 0 : int(gen_() % std::uint64_t(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(double p) { return double(gen_() % 1000000) < p * 1000000.0; }
    double unit() { return double(gen_() % 1000000) / 1000000.0; }

private:
    std::mt19937_64 gen_;
};

// The offscreen platform notes each thing it cannot do (size hints, raising, grabbing the keyboard),
// which tells nothing about the windows and drowns the sessions' own output.
inline void quietPlatformNotes()
{
    static const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (message.startsWith(QLatin1String("This plugin does not support")))
                return;
            if (previous)
                previous(type, context, message);
            else
                std::cerr << message.toStdString() << std::endl;
        });
}

// Where a gesture lands: a surface pixel and the board position it stands for.
struct Spot {
    QPoint pixel;
    double X;
    double Y;
};

// The surface's corners are (−margin, −margin) and (n + 6.1, n + 6.1), stretched over its pixels.
inline double boardAt(int pixel, int extent, int n, int margin) { return -margin + pixel * (n + 6.1 + margin) / extent; }
inline int pixelOf(double b, int extent, int n, int margin)
{
    return int(std::lround((b + margin) * extent / (n + 6.1 + margin)));
}

// Through a float object: the optimiser dropped the plain double(float(...)) round trip, so the model
// walked from positions the window never got.
inline double singlePrecision(double v)
{
    volatile float f = static_cast<float>(v);
    return f;
}

inline bool nearWhole(double v) { return std::abs(v - std::round(v)) < 1e-3; }

inline std::optional<std::string> fileBytes(const std::string& path)
{
    if (!std::filesystem::is_regular_file(path))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Puzzle files, readable and not, as a user might pick them.
class Files {
public:
    explicit Files(Rng& rng) : rng_(rng) {}

    std::string dir() const { return dir_.path().toStdString(); }
    std::string fresh(const char* ext = ".dat") { return dir() + "/p" + std::to_string(++made_) + ext; }

    int randomSize()
    {
        const int r = rng_.below(10);
        return r < 5 ? 15 : r < 8 ? 25 : rng_.between(1, 26);
    }

    // A well-formed puzzle, now and then with a short or long cell string, other digits and letters.
    std::string puzzle(int n, double density)
    {
        std::string cells;
        const int cellCount = n * n;
        int length = cellCount;
        if (rng_.chance(0.08))
            length = rng_.below(cellCount);
        else if (rng_.chance(0.08))
            length = cellCount + rng_.between(1, 40);
        const bool odd = rng_.chance(0.15);
        // Characters above ASCII are one cell each: a black square, an accented letter, a full-width one.
        static const char* const wide[] = {"\xe2\x96\xa0", "\xc3\xa9", "\xef\xbc\x91", "\xff"};
        for (int i = 0; i < length; ++i) {
            char c = rng_.chance(density) ? '1' : '0';
            if (odd && rng_.chance(0.1)) {
                const int r = rng_.below(17);
                if (r >= 13) {
                    cells += wide[r - 13];
                    continue;
                }
                c = "23456789aZ-. "[r];
            }
            cells += c;
        }
        // Blanks around the size and the comma, and after the cells what a text editor may leave:
        // an empty line, a second line, a third field, a CR alone.
        const bool blanks = rng_.chance(0.1);
        const std::string size = blanks ? " " + std::to_string(n) + "\t" : std::to_string(n);
        const std::string comma = blanks ? ", " : ",";
        std::string end = rng_.chance(0.85) ? "\r\n" : rng_.chance(0.6) ? "\n" : "";
        if (rng_.chance(0.1)) {
            static const char* const more[] = {"\r\n\r\n", "\r\n15,\"1\"\r\n", ",\"x\",3\r\n", "\r", "\rnext", " \r\n"};
            end = more[rng_.below(6)];
        }
        return size + comma + "\"" + cells + "\"" + end;
    }

    // A puzzle with a handful of filled cells, which random play can solve.
    std::string sparse(int n, int filled)
    {
        std::string cells(std::size_t(n) * n, '0');
        for (int i = 0; i < filled; ++i)
            cells[std::size_t(rng_.below(n * n))] = '1';
        return std::to_string(n) + ",\"" + cells + "\"\r\n";
    }

    // Bytes that are no puzzle: a size out of range or no number, a control byte, a missing quote,
    // too long, junk right after the cells.
    std::string broken()
    {
        const std::string body(225, '0');
        switch (rng_.below(11)) {
        case 0: return "0,\"\"\r\n";
        case 1: return std::to_string(rng_.between(27, 99)) + ",\"" + std::string(729, '1') + "\"\r\n";
        case 2: return "-15,\"" + body + "\"\r\n";
        case 3: return "abc,\"" + body + "\"\r\n";
        case 4: return "15,\"" + body + "\r\n";
        case 5: return "15," + body + "\r\n";
        case 6: {
            std::string s = "15,\"" + body + "\"\r\n";
            s[std::size_t(rng_.between(5, 200))] = char(rng_.chance(0.5) ? 0 : rng_.chance(0.5) ? 0x01 : 0x7f);
            return s;
        }
        case 7: return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        case 8: return "15,\"" + std::string(1100, '0') + "\"\r\n";
        case 9: return "";
        default: return "15,\"" + body + "\"x\r\n"; // something other than a field or a line after the cells
        }
    }

    // A path to offer the open dialog: a new file of either kind, one made earlier, or none at all.
    std::string openable(double density)
    {
        const int r = rng_.below(20);
        if (r < 2)
            return dir() + "/missing" + std::to_string(rng_.below(3)) + ".dat";
        if (r < 3)
            return dir();
        if (r < 5 && !known.empty())
            return known[std::size_t(rng_.below(int(known.size())))];
        const std::string path = fresh();
        if (r < 9) {
            writeBytes(path, broken());
        } else {
            const int n = randomSize();
            writeBytes(path, rng_.chance(0.5) ? sparse(n, rng_.below(4)) : puzzle(n, density));
            known.push_back(path);
        }
        return path;
    }

    std::vector<std::string> known; // puzzle files that exist, for opening again

private:
    Rng& rng_;
    QTemporaryDir dir_;
    int made_ = 0;
};

// The first difference between a window's state and its model, or empty when they agree.
inline std::string difference(const model::Window& m, const board::BoardWindow& w)
{
    const board::BoardState& s = w.state();
    std::ostringstream out;
    if (s.GridSize != m.GridSize)
        out << "GridSize " << s.GridSize << ", model " << m.GridSize;
    else if (s.CurX != m.CurX || s.CurY != m.CurY)
        out << "cursor " << s.CurX << "," << s.CurY << ", model " << m.CurX << "," << m.CurY;
    else if (w.dragging() != m.Dragging)
        out << "Dragging " << w.dragging() << ", model " << m.Dragging;
    else if (s.Board.size() != m.GridSize || s.Visited.size() != m.GridSize || s.Answer.size() != m.GridSize)
        out << "grids of size " << s.Board.size() << "/" << s.Visited.size() << "/" << s.Answer.size();
    if (!out.str().empty())
        return out.str();
    struct Pair {
        const char* name;
        const board::Grid& real;
        const model::Cells& want;
    };
    for (const Pair& p : {Pair{"Board", s.Board, m.Board}, Pair{"Visited", s.Visited, m.Visited},
                          Pair{"Answer", s.Answer, m.Answer}})
        for (int x = 0; x < m.GridSize; ++x)
            for (int y = 0; y < m.GridSize; ++y)
                if (p.real(x, y) != p.want(x, y)) {
                    out << p.name << "(" << x << "," << y << ") = " << p.real(x, y) << ", model " << p.want(x, y);
                    return out.str();
                }
    const int side = m.GridSize == 15 ? 450 : 600;
    if (w.centralWidget()->size() != QSize(side, side))
        out << "client area " << w.centralWidget()->width() << "x" << w.centralWidget()->height() << ", model "
            << side;
    return out.str();
}

inline board::Buttons toButtons(model::Buttons b)
{
    return b == model::Buttons::YesNo ? board::Buttons::YesNo
           : b == model::Buttons::Ok  ? board::Buttons::Ok
                                      : board::Buttons::OkCancel;
}

// The user's hand on one window: gestures, the keys, the log of what was done, the checks.
template <typename Window, typename Model>
class Session {
public:
    Session(const std::string& name, int session, int sessions)
        : name_(name), seed_(mix(baseSeed() + std::uint64_t(session))), rng(seed_), files(rng)
    {
        quietPlatformNotes();
        events = eventsPerProgram() / sessions;
        std::error_code ec;
        const std::string program = std::filesystem::read_symlink("/proc/self/exe", ec).string();
        replay_ = "TESELKA_SEED=" + std::to_string(baseSeed()) + " TESELKA_EVENTS=" +
                  std::to_string(eventsPerProgram()) + " " + (ec ? "<test program>" : program) +
                  " --gtest_filter=" + name_;
        std::cout << "random session " << name_ << ": seed " << seed_ << ", " << events
                  << " events; replay with " << replay_ << std::endl;
        w = std::make_unique<Window>(&prompter);
        w->show();
        ensure(QTest::qWaitForWindowExposed(w.get()), "window shown");
        // The active window, as a user's: shortcuts and access keys reach only that one.
        w->activateWindow();
        ensure(QTest::qWaitForWindowActive(w.get()), "window active");
    }

    ~Session()
    {
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (QTestPrivate::qtestMouseButtons & b)
                QTest::mouseRelease(w->Picture1, b, Qt::NoModifier, QPoint(-50, -50));
        prompter.answers.clear();
        prompter.paths.clear();
    }

    // False, with the replay line, the recent events and the reason, once anything went wrong.
    bool ensure(bool ok, const std::string& what)
    {
        if (ok || failed)
            return !failed && ok;
        failed = true;
        std::ostringstream log;
        for (const std::string& e : log_)
            log << "  " << e << "\n";
        ADD_FAILURE() << name_ << " (seed " << seed_ << ") at event " << done << ": " << what
                      << "\nreplay with " << replay_ << "\nlast events:\n"
                      << log.str();
        return false;
    }

    void note(const std::string& e)
    {
        ++kinds_[e.substr(0, e.find(' '))];
        log_.push_back(std::to_string(done) + ": " + e);
        if (log_.size() > 25)
            log_.pop_front();
    }

    // What the session did, by kind of event, for the log.
    std::string summary() const
    {
        std::ostringstream o;
        o << name_ << ": " << done << " events:";
        for (const auto& [kind, count] : kinds_)
            o << " " << kind << " " << count;
        return o.str();
    }

    // Before an event: nothing asked yet on either side.
    void begin()
    {
        m.asked.clear();
        prompter.asked.clear();
    }

    // After the model took the event: script the answers to what it expects to be asked.
    void answer(bool yes)
    {
        if constexpr (requires { m.hintOpen; })
            if (m.hintOpen)
                prompter.answers.push_back(board::Reply::Ok); // a box the window may show
        for (const model::Prompt& p : m.asked)
            prompter.answers.push_back(p.buttons == model::Buttons::Ok      ? board::Reply::Ok
                                       : p.buttons == model::Buttons::YesNo ? (yes ? board::Reply::Yes : board::Reply::No)
                                       : yes                                ? board::Reply::Ok
                                                                            : board::Reply::Cancel);
    }

    // After the window took the event: the same questions, nothing left over, the same state.
    bool check()
    {
        ++done;
        if constexpr (requires { m.hintOpen; }) {
            if constexpr (requires { w->guide_->busy(); })
                for (int i = 0; i < 2000 && w->guide_->busy(); ++i)
                    QTest::qWait(5);
            if (m.hintOpen && !adoptHint())
                return false;
        }
        std::ostringstream q;
        q << "asked " << prompter.asked.size() << " questions, model " << m.asked.size();
        if (!ensure(prompter.asked.size() == m.asked.size(), q.str()))
            return false;
        for (std::size_t i = 0; i < m.asked.size(); ++i) {
            const AskedQuestion& a = prompter.asked[i];
            if (!ensure(a.text.toStdString() == m.asked[i].text && a.title.toStdString() == m.asked[i].title &&
                            a.buttons == toButtons(m.asked[i].buttons),
                        "asked \"" + a.text.toStdString() + "\", model \"" + m.asked[i].text + "\""))
                return false;
        }
        if (!ensure(prompter.answers.empty() && prompter.paths.empty(), "scripted answers left over"))
            return false;
        return ensure(difference(m, *w).empty(), difference(m, *w));
    }

    // The window's answer to a hint the model left open, checked for soundness and taken over.
    bool adoptHint()
    {
        const std::size_t before = m.asked.size();
        if (prompter.asked.size() == before + 1 && prompter.asked[before].text.startsWith(QStringLiteral("間違いがあります"))) {
            const std::string text = prompter.asked[before].text.toStdString();
            return ensure(m.adoptHint(&text, -1, -1, 0), "the hint named \"" + text + "\" for marks the answer has");
        }
        int x = -1, y = -1, value = 0, changed = 0;
        if (w->Locked && !m.Locked) {
            // The hint's cell solved the puzzle, whose board is then cleared: the cell is where the
            // cursor went, its value the one that solves.
            x = w->state().CurX;
            y = w->state().CurY;
            const int keep = m.Board(x, y);
            m.Board(x, y) = 1;
            value = m.solved() ? 1 : 2;
            m.Board(x, y) = keep;
            changed = 1;
        } else {
            for (int j = 0; j < m.GridSize; ++j)
                for (int i = 0; i < m.GridSize; ++i)
                    if (w->state().Board(i, j) != m.Board(i, j)) {
                        ++changed;
                        x = i;
                        y = j;
                        value = w->state().Board(i, j);
                    }
        }
        if (!ensure(changed <= 1, "the hint changed " + std::to_string(changed) + " cells"))
            return false;
        if (changed == 0) {
            prompter.answers.clear(); // the box it might have shown did not come
            return ensure(false, "the hint did nothing");
        }
        const bool ok = ensure(m.adoptHint(nullptr, x, y, value), "the hint set (" + std::to_string(x) + ", " + std::to_string(y) + ") unsoundly");
        if (m.asked.empty())
            prompter.answers.clear();
        return ok;
    }

    // A spot on the surface: mostly in the grid, also in the clue bands, the spare margin, on the
    // grid's edges and outside the surface, where only a stroke's moves and releases still arrive.
    Spot spot(std::optional<std::pair<int, int>> cell = std::nullopt)
    {
        const int n = m.GridSize, margin = m.clueMargin();
        const int W = w->Picture1->width(), H = w->Picture1->height();
        auto place = [&](int extent, int c) -> int {
            if (c >= 0)
                return pixelOf(c + 0.03 + 0.94 * rng.unit(), extent, n, margin);
            const int r = rng.below(100);
            if (r < 60)
                return pixelOf(rng.unit() * n, extent, n, margin);
            if (r < 75)
                return pixelOf(-margin + rng.unit() * margin, extent, n, margin);
            if (r < 85)
                return pixelOf(n + rng.unit() * 6.1, extent, n, margin);
            if (r < 93)
                return pixelOf(rng.chance(0.5) ? 0 : n, extent, n, margin) + rng.between(-1, 1);
            return rng.chance(0.5) ? -rng.between(1, 80) : extent + rng.between(0, 80);
        };
        QPoint p(place(W, cell ? cell->first : -1), place(H, cell ? cell->second : -1));
        // Keep off the exact cell borders, where rounding alone would decide the cell.
        if (nearWhole(boardAt(p.x(), W, n, margin)))
            p.rx() += 1;
        if (nearWhole(boardAt(p.y(), H, n, margin)))
            p.ry() += 1;
        // The window's handlers get the position in single precision, as the pointer events' X and Y
        // are; the model gets the same numbers, or a segment passing a corner near the walk's tie
        // distance would take a different cell in each.
        return {p, singlePrecision(boardAt(p.x(), W, n, margin)), singlePrecision(boardAt(p.y(), H, n, margin))};
    }

    // The pixel of the surface's picture at a board position; the picture has the screen's device pixels.
    QPoint imagePixel(double bx, double by) const
    {
        const double dpr = w->Picture1->devicePixelRatioF();
        const int n = m.GridSize, margin = m.clueMargin();
        return QPoint(pixelOf(bx, int(std::lround(w->Picture1->width() * dpr)), n, margin),
                      pixelOf(by, int(std::lround(w->Picture1->height() * dpr)), n, margin));
    }

    static int bit(Qt::MouseButton b)
    {
        return b == Qt::LeftButton ? model::LeftButton : b == Qt::RightButton ? model::RightButton : model::MiddleButton;
    }
    static const char* nameOf(Qt::MouseButton b)
    {
        return b == Qt::LeftButton ? "left" : b == Qt::RightButton ? "right" : "middle";
    }
    std::string at(const Spot& s) const
    {
        std::ostringstream o;
        o << std::setprecision(9) << "(" << s.X << ", " << s.Y << ") px " << s.pixel.x() << "," << s.pixel.y();
        return o.str();
    }

    int held() const { return int(QTestPrivate::qtestMouseButtons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)); }
    int heldMask() const
    {
        const int h = held();
        return (h & Qt::LeftButton ? model::LeftButton : 0) | (h & Qt::RightButton ? model::RightButton : 0) |
               (h & Qt::MiddleButton ? model::MiddleButton : 0);
    }

    bool press(Qt::MouseButton b, const Spot& s)
    {
        begin();
        note(std::string("press ") + nameOf(b) + " at " + at(s));
        m.pointerDown(bit(b), s.X, s.Y, heldMask());
        answer(true);
        QTest::mousePress(w->Picture1, b, Qt::NoModifier, s.pixel);
        return check();
    }

    bool move(const Spot& s)
    {
        begin();
        note("move holding " + std::to_string(heldMask()) + " to " + at(s));
        m.pointerMove(heldMask(), s.X, s.Y);
        answer(true);
        QTest::mouseMove(w->Picture1, s.pixel);
        return check();
    }

    bool release(Qt::MouseButton b, const Spot& s)
    {
        begin();
        note(std::string("release ") + nameOf(b) + " at " + at(s));
        m.pointerUp();
        answer(true);
        QTest::mouseRelease(w->Picture1, b, Qt::NoModifier, s.pixel);
        return check();
    }

    struct KeyInfo {
        Qt::Key qt;
        model::Key key;
        const char* name;
    };

    // The keys that matter and some that do not, punctuation whose Qt codes equal the arrows' included.
    KeyInfo randomKey()
    {
        static const KeyInfo matter[] = {
            {Qt::Key_Left, model::Key::Left, "Left"}, {Qt::Key_Up, model::Key::Up, "Up"},
            {Qt::Key_Right, model::Key::Right, "Right"}, {Qt::Key_Down, model::Key::Down, "Down"},
            {Qt::Key_C, model::Key::C, "C"}, {Qt::Key_X, model::Key::X, "X"}, {Qt::Key_Z, model::Key::Z, "Z"},
        };
        static const KeyInfo others[] = {
            {Qt::Key_A, model::Key::Other, "A"}, {Qt::Key_1, model::Key::Other, "1"},
            {Qt::Key_Space, model::Key::Other, "Space"}, {Qt::Key_Percent, model::Key::Other, "%"},
            {Qt::Key_Ampersand, model::Key::Other, "&"}, {Qt::Key_Apostrophe, model::Key::Other, "'"},
            {Qt::Key_ParenLeft, model::Key::Other, "("}, {Qt::Key_Comma, model::Key::Other, ","},
            {Qt::Key_Period, model::Key::Other, "."}, {Qt::Key_Slash, model::Key::Other, "/"},
            {Qt::Key_Semicolon, model::Key::Other, ";"}, {Qt::Key_Tab, model::Key::Other, "Tab"},
            {Qt::Key_Escape, model::Key::Other, "Escape"}, {Qt::Key_V, model::Key::Other, "V"},
            {Qt::Key_Y, model::Key::Y, "Y"},
        };
        if (rng.chance(0.85))
            return matter[rng.below(7)];
        return others[rng.below(int(std::size(others)))];
    }

    // The shift and control states do not change what a key does, unless the window takes the
    // key with Ctrl as a command of its own.
    bool key(const KeyInfo& k)
    {
        const int r = rng.below(1000);
        const Qt::KeyboardModifiers mods = r < 900   ? Qt::NoModifier
                                           : r < 950 ? Qt::ShiftModifier
                                           : r < 990 ? Qt::ControlModifier
                                                     : Qt::ControlModifier | Qt::ShiftModifier;
        return keyWith(k, mods);
    }

    bool keyWith(const KeyInfo& k, Qt::KeyboardModifiers mods)
    {
        const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier;
        begin();
        note(std::string("key ") + k.name + (shift ? " with Shift" : "") + (ctrl ? " with Ctrl" : ""));
        // QTest presses each modifier key itself first, a key of its own to the board.
        if (shift)
            m.keyDown(model::Key::Other);
        if (ctrl)
            m.keyDown(model::Key::Other);
        if (!ctrl || !m.control(k.key, shift))
            m.keyDown(k.key);
        answer(true);
        QTest::keyClick(w->windowHandle(), k.qt, mods);
        return check();
    }

    // A double click is two presses to the board, each with its release.
    bool doubleClick(Qt::MouseButton b, const Spot& s)
    {
        if (!press(b, s) || !release(b, s))
            return false;
        begin();
        note(std::string("double click ") + nameOf(b) + " at " + at(s));
        m.pointerDown(bit(b), s.X, s.Y, heldMask());
        answer(true);
        QTest::mouseDClick(w->Picture1, b, Qt::NoModifier, s.pixel);
        return check() && release(b, s);
    }

    // A menu command, half the time clicked as a user does: the menu's title in the bar, then the item.
    void choose(QAction* item, QMenu* menu = nullptr)
    {
        if (rng.chance(0.5)) {
            item->trigger();
            return;
        }
        QMenuBar* bar = w->menuBar();
        if (!menu) {
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(item).center());
            return;
        }
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
        // A desktop hands activation back to the window when its popup menu closes; offscreen, the
        // next key would find no focus widget and access keys would stop working.
        w->activateWindow();
    }

    // An item of a menu by the keyboard: Alt with the menu's access key, then the item's. The Alt
    // press reaches the board first, as a key of its own.
    void chooseByKeys(Qt::Key menuKey, Qt::Key itemKey)
    {
        QTest::keyClick(w->windowHandle(), menuKey, Qt::AltModifier);
        QTest::keyClick(w->windowHandle(), itemKey);
        w->activateWindow(); // as after a click in a popup menu
    }

    // A push button, clicked with the mouse or through its signal.
    void push(QAbstractButton* b)
    {
        if (rng.chance(0.5))
            QTest::mouseClick(b, Qt::LeftButton);
        else
            b->click();
    }

    // Someone drags the window's edge: the window keeps its size and nothing else changes. The
    // drag reaches the platform window, as a window manager's does; the widget's own resize() is
    // held by its fixed size and would never test the window's answer to it.
    bool resizedFromOutside()
    {
        const QSize to(rng.between(100, 1200), rng.between(100, 1200));
        begin();
        note("resize from outside to " + std::to_string(to.width()) + "x" + std::to_string(to.height()));
        w->windowHandle()->resize(to);
        QCoreApplication::processEvents();
        return check();
    }

    // Clue ink stands in exactly the first positions of every column's and row's band, as many as
    // the line has clues; sampled in the middle of each clue cell, clear of the fences.
    bool cluesLookRight()
    {
        const QImage& img = w->Picture1->image();
        const int n = m.GridSize, margin = m.clueMargin();
        auto inkAt = [&](int cx, int cy) {
            const QPoint a = imagePixel(cx + 0.25, cy + 0.2), b = imagePixel(cx + 0.75, cy + 0.8);
            for (int y = a.y(); y <= b.y(); ++y)
                for (int x = a.x(); x <= b.x(); ++x) {
                    const QColor c = img.pixelColor(x, y);
                    if (std::max({c.red(), c.green(), c.blue()}) < 100)
                        return true;
                }
            return false;
        };
        for (int i = 0; i < n; ++i) {
            const int columnClues = model::clueCount(m.Answer, i, true), rowClues = model::clueCount(m.Answer, i, false);
            for (int k = 1; k <= margin; ++k) {
                if (!ensure(inkAt(i, -k) == (k <= columnClues),
                            "column " + std::to_string(i) + " clue band at -" + std::to_string(k) +
                                (k <= columnClues ? " shows no clue" : " shows a stray clue")))
                    return false;
                if (!ensure(inkAt(-k, i) == (k <= rowClues),
                            "row " + std::to_string(i) + " clue band at -" + std::to_string(k) +
                                (k <= rowClues ? " shows no clue" : " shows a stray clue")))
                    return false;
            }
        }
        return true;
    }

    // The close request, answered No: the window stays.
    bool closeRefused()
    {
        begin();
        note("close request, No");
        m.closeRequest(false);
        answer(false);
        w->close();
        return check() && ensure(w->isVisible(), "window closed after No");
    }

    // One random pointer or key event; buttons already held decide which pointer events make sense.
    bool pointerOrKey(const std::optional<std::pair<int, int>>& cell, std::optional<Qt::MouseButton> want)
    {
        const int h = held();
        // The window manager may resize the window in the middle of a stroke too.
        if (rng.chance(0.003))
            return resizedFromOutside();
        // The undo and redo keys, often enough that long chains of them happen.
        if (rng.chance(0.03)) {
            const int u = rng.below(10);
            return u < 6   ? keyWith({Qt::Key_Z, model::Key::Z, "Z"}, Qt::ControlModifier)
                   : u < 8 ? keyWith({Qt::Key_Y, model::Key::Y, "Y"}, Qt::ControlModifier)
                           : keyWith({Qt::Key_Z, model::Key::Z, "Z"}, Qt::ControlModifier | Qt::ShiftModifier);
        }
        const int r = rng.below(100);
        std::vector<Qt::MouseButton> free, down;
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            (h & b ? down : free).push_back(b);
        if ((h == 0 && r < 60) || (h != 0 && r < 12 && !free.empty())) {
            Qt::MouseButton b = free[std::size_t(rng.below(int(free.size())))];
            if (want && !(h & *want) && rng.chance(0.8))
                b = *want;
            if (h == 0 && rng.chance(0.03))
                return doubleClick(b, spot(cell));
            return press(b, spot(cell));
        }
        if (h != 0 && r < 67)
            return move(spot(cell));
        if (h != 0 && r < 85)
            return release(down[std::size_t(rng.below(int(down.size())))], spot());
        return key(randomKey());
    }

    // Releases every held button, as a user does before reaching for a menu.
    bool releaseAll()
    {
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if ((held() & b) && !release(b, spot()))
                return false;
        return true;
    }

    std::string name_;
    std::uint64_t seed_;
    std::string replay_;
    Rng rng;
    Files files;
    ScriptedPrompter prompter;
    Model m;
    std::unique_ptr<Window> w;
    int events = 0;
    int done = 0;
    bool failed = false;

private:
    std::deque<std::string> log_;
    std::map<std::string, int> kinds_;
};

} // namespace rnd
