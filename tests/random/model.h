// Plain reference models of the editor's and the player's state, the oracle of the random sessions.
// Written from the programs' rules alone; nothing here calls the product's code.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace model {

// A square grid of cells, column first, every cell 0 when made.
struct Cells {
    int n = 0;
    std::vector<std::int16_t> v;

    void reset(int size)
    {
        n = size;
        v.assign(std::size_t(size) * size, 0);
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < n && y < n; }
    std::int16_t& operator()(int x, int y) { return v[std::size_t(x) * n + y]; }
    std::int16_t operator()(int x, int y) const { return v[std::size_t(x) * n + y]; }
    bool operator==(const Cells&) const = default;
};

enum class Buttons { YesNo, OkCancel, Ok };

// A question the window is expected to ask, in the order asked.
struct Prompt {
    std::string text;
    std::string title;
    Buttons buttons;
};

// The keys as the user presses them; every key not named here does nothing but redraw.
enum class Key { Left, Up, Right, Down, C, X, Z, Y, H, Other };

// Mouse buttons and their bit values in a move's mask.
enum : int { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

// Size and cell text of a puzzle file, or nothing when the bytes are not a readable puzzle.
struct Puzzle {
    int size = 0;
    std::vector<std::string> cells; // one character each
};

// A puzzle file: blanks, a decimal size 1 … 26, blanks, a comma, blanks, the cells in double quotes;
// after them blanks and then the end, a line ending or a comma, after which anything goes.
// Longer than 1 KiB, or holding a control byte, is no puzzle. Cells are characters: a UTF-8
// sequence is one, and so is any byte above ASCII that starts none.
inline std::optional<Puzzle> readPuzzle(const std::optional<std::string>& bytes)
{
    if (!bytes || bytes->empty() || bytes->size() > 1024)
        return std::nullopt;
    const std::string& s = *bytes;
    for (unsigned char c : s)
        if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7f)
            return std::nullopt;
    std::size_t i = 0;
    auto blanks = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
    };
    blanks();
    const std::size_t digits = i;
    int size = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && size < 1000)
        size = size * 10 + (s[i++] - '0');
    if (i == digits || size < 1 || size > 26)
        return std::nullopt;
    blanks();
    if (i >= s.size() || s[i] != ',')
        return std::nullopt;
    ++i;
    blanks();
    if (i >= s.size() || s[i] != '"')
        return std::nullopt;
    const std::size_t start = i + 1;
    const std::size_t close = s.find('"', start);
    if (close == std::string::npos)
        return std::nullopt;
    const std::string cells = s.substr(start, close - start);
    if (cells.find_first_of("\r\n") != std::string::npos)
        return std::nullopt;
    i = close + 1;
    blanks();
    if (i < s.size() && s[i] != '\r' && s[i] != '\n' && s[i] != ',')
        return std::nullopt;
    Puzzle p{size, {}};
    for (std::size_t k = 0; k < cells.size();) {
        const auto c = static_cast<unsigned char>(cells[k]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
        std::size_t have = 1;
        while (have < len && k + have < cells.size() && (static_cast<unsigned char>(cells[k + have]) >> 6) == 0x2)
            ++have;
        // A sequence cut short is as long as it got.
        p.cells.push_back(cells.substr(k, have));
        k += have;
    }
    return p;
}

// Cell (x, y) of a puzzle: the digit at character x × size + y, 0 for anything else or past the end.
inline std::int16_t cellOf(const Puzzle& p, int x, int y)
{
    const std::size_t k = std::size_t(x) * p.size + y;
    if (k >= p.cells.size() || p.cells[k].size() != 1 || p.cells[k][0] < '0' || p.cells[k][0] > '9')
        return 0;
    return std::int16_t(p.cells[k][0] - '0');
}

// How many clues a line shows: its runs of filled cells, or the single 0 of a line with none.
inline int clueCount(const Cells& answer, int index, bool column)
{
    int runs = 0;
    bool inRun = false;
    for (int i = 0; i < answer.n; ++i) {
        const bool filled = (column ? answer(index, i) : answer(i, index)) == 1;
        if (filled && !inRun)
            ++runs;
        inRun = filled;
    }
    return runs == 0 ? 1 : runs;
}

// The runs of one line, in reading order (top to bottom, left to right); empty for none.
inline std::vector<int> runsOf(const Cells& answer, int index, bool column)
{
    std::vector<int> runs;
    int run = 0;
    for (int i = 0; i <= answer.n; ++i) {
        if (i < answer.n && (column ? answer(index, i) : answer(i, index)) == 1) {
            ++run;
        } else if (run) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

// Whether two pictures of one size give every line the same runs.
inline bool sameClues(const Cells& a, const Cells& b)
{
    for (int i = 0; i < a.n; ++i)
        if (runsOf(a, i, true) != runsOf(b, i, true) || runsOf(a, i, false) != runsOf(b, i, false))
            return false;
    return true;
}

// For boards of at most 4 × 4: whether any other picture of the size has the same clues, by trying them all.
inline bool anotherSolution(const Cells& answer)
{
    const int cells = answer.n * answer.n;
    Cells mine = answer, other;
    for (auto& v : mine.v)
        v = v == 1 ? 1 : 0;
    other.reset(answer.n);
    for (std::uint32_t bits = 0; bits < (1u << cells); ++bits) {
        for (int k = 0; k < cells; ++k)
            other.v[std::size_t(k)] = std::int16_t((bits >> k) & 1u);
        if (other.v != mine.v && sameClues(other, mine))
            return true;
    }
    return false;
}

// Line logic on one line: `marks` 0 unknown, 1 filled, 2 empty; for each cell whether some placement
// of `runs` that agrees with the marks fills it, and whether some leaves it empty. False when none agrees.
inline bool linePossibilities(const std::vector<int>& runs, const std::vector<int>& marks, std::vector<bool>& canFill,
                              std::vector<bool>& canEmpty)
{
    const int n = int(marks.size()), k = int(runs.size());
    // A run r may start at p: no empty mark under it, and no filled mark right after it.
    auto fits = [&](int p, int r) {
        if (p + r > n)
            return false;
        for (int i = p; i < p + r; ++i)
            if (marks[std::size_t(i)] == 2)
                return false;
        return p + r == n || marks[std::size_t(p + r)] != 1;
    };
    auto next = [&](int p, int r) { return std::min(n, p + r + 1); };
    // done[p][j]: the cells from p on can hold runs j … k − 1.
    std::vector<std::vector<char>> done(std::size_t(n + 1), std::vector<char>(std::size_t(k + 1), 0));
    done[std::size_t(n)][std::size_t(k)] = 1;
    for (int p = n - 1; p >= 0; --p)
        for (int j = k; j >= 0; --j) {
            bool ok = marks[std::size_t(p)] != 1 && done[std::size_t(p + 1)][std::size_t(j)];
            if (!ok && j < k && fits(p, runs[std::size_t(j)]))
                ok = done[std::size_t(next(p, runs[std::size_t(j)]))][std::size_t(j + 1)];
            done[std::size_t(p)][std::size_t(j)] = ok;
        }
    if (!done[0][0])
        return false;
    // reach[p][j]: the cells before p can hold runs 0 … j − 1, ending at p.
    std::vector<std::vector<char>> reach(std::size_t(n + 1), std::vector<char>(std::size_t(k + 1), 0));
    reach[0][0] = 1;
    canFill.assign(std::size_t(n), false);
    canEmpty.assign(std::size_t(n), false);
    for (int p = 0; p < n; ++p)
        for (int j = 0; j <= k; ++j) {
            if (!reach[std::size_t(p)][std::size_t(j)])
                continue;
            if (marks[std::size_t(p)] != 1 && done[std::size_t(p + 1)][std::size_t(j)]) {
                reach[std::size_t(p + 1)][std::size_t(j)] = 1;
                canEmpty[std::size_t(p)] = true;
            }
            if (j < k && fits(p, runs[std::size_t(j)])) {
                const int r = runs[std::size_t(j)], q = next(p, r);
                if (done[std::size_t(q)][std::size_t(j + 1)]) {
                    reach[std::size_t(q)][std::size_t(j + 1)] = 1;
                    for (int i = p; i < p + r; ++i)
                        canFill[std::size_t(i)] = true;
                    if (p + r < n)
                        canEmpty[std::size_t(p + r)] = true;
                }
            }
        }
    return true;
}

// What both windows share: the board, the cursor and the stroke, with the program's hooks.
class Window {
public:
    virtual ~Window() = default;

    int GridSize = 15;
    Cells Board, Visited, Answer;
    int CurX = 0, CurY = 0;
    bool Dragging = false;
    double lastX = 0, lastY = 0; // the stroke's last reported position
    // Questions asked by the last event, in order.
    std::vector<Prompt> asked;

    // Depth of the clue bands, which decides where the surface's corners lie.
    int clueMargin() const { return GridSize == 15 ? 9 : 14; }

    // `others`: the buttons already held when this one went down.
    void pointerDown(int button, double X, double Y, int others = 0)
    {
        // A stroke whose release a message box swallowed ends at the next lone press.
        if (Dragging && others == 0)
            pointerUp();
        act(button, X, Y);
        if (Dragging && std::fabs(X) < 32768 && std::fabs(Y) < 32768) {
            lastX = X;
            lastY = Y;
        }
    }

    // A move to the last position's cell or one of its eight neighbours is the pointer-down steps at
    // the new position alone. A move that skips cells acts on every cell the straight way from the
    // last position to this one enters, in order, as if reported; a walk from cell to cell, crossing
    // whichever grid line comes first.
    void pointerMove(int held, double X, double Y)
    {
        if (!Dragging || !(std::fabs(X) < 32768 && std::fabs(Y) < 32768))
            return;
        const double x0 = lastX, y0 = lastY;
        lastX = X;
        lastY = Y;
        int cx = int(std::floor(x0)), cy = int(std::floor(y0));
        const int ex = int(std::floor(X)), ey = int(std::floor(Y));
        if (std::abs(ex - cx) <= 1 && std::abs(ey - cy) <= 1) {
            act(held, X, Y);
            return;
        }
        const double dx = X - x0, dy = Y - y0;
        const int sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
        const double inf = std::numeric_limits<double>::infinity();
        double nextX = dx != 0 ? ((sx > 0 ? cx + 1 : cx) - x0) / dx : inf;
        double nextY = dy != 0 ? ((sy > 0 ? cy + 1 : cy) - y0) / dy : inf;
        const double stepX = dx != 0 ? sx / dx : inf, stepY = dy != 0 ? sy / dy : inf;
        for (int guard = std::abs(ex - cx) + std::abs(ey - cy); (cx != ex || cy != ey) && guard >= 0 && Dragging; --guard) {
            // Within a hundred-thousandth of a cell of a corner the walk goes through the corner.
            if (std::fabs(nextX - nextY) * std::max(std::fabs(dx), std::fabs(dy)) < 1e-5) {
                cx += sx;
                cy += sy;
                nextX += stepX;
                nextY += stepY;
            } else if (nextX < nextY) {
                cx += sx;
                nextX += stepX;
            } else {
                cy += sy;
                nextY += stepY;
            }
            act(held, cx + 0.5, cy + 0.5);
        }
    }

    void act(int button, double X, double Y)
    {
        const int x = int(std::floor(X)), y = int(std::floor(Y));
        if (!gateOpen())
            return;
        if (!Board.inside(x, y))
            return;
        if (Visited(x, y) == 1)
            return;
        if (button == LeftButton)
            leftAction(x, y);
        else if (button == RightButton)
            rightAction(x, y);
        Dragging = true;
        Visited.reset(GridSize);
        Visited(x, y) = 1;
        afterCell(x, y);
    }

    void pointerUp()
    {
        if (!gateOpen())
            return;
        Dragging = false;
        Visited.reset(GridSize);
        onRelease();
    }

    void keyDown(Key k)
    {
        if (!gateOpen())
            return;
        const int last = GridSize - 1;
        switch (k) {
        case Key::Up: CurY = CurY == 0 ? last : CurY - 1; break;
        case Key::Down: CurY = CurY == last ? 0 : CurY + 1; break;
        case Key::Left: CurX = CurX == 0 ? last : CurX - 1; break;
        case Key::Right: CurX = CurX == last ? 0 : CurX + 1; break;
        default: break;
        }
        keyAction(k);
    }

    // A key with Ctrl held (and Shift when `shift`) that the window takes as a command; false
    // when the key goes on to the board as any other key.
    virtual bool control(Key, bool /*shift*/) { return false; }

    // The quit question; only Yes closes. Returns whether the window closes.
    bool closeRequest(bool yes)
    {
        asked.push_back({"終了しますか？", "終了", Buttons::YesNo});
        return yes;
    }

protected:
    void rebuild()
    {
        CurX = CurY = 0;
        Board.reset(GridSize);
        Visited.reset(GridSize);
        Answer.reset(GridSize);
    }

    virtual bool gateOpen() const { return true; }
    virtual void leftAction(int x, int y) = 0;
    virtual void rightAction(int x, int y) = 0;
    virtual void afterCell(int x, int y) = 0;
    virtual void keyAction(Key k) = 0;
    virtual void onRelease() {}
};

class Editor : public Window {
public:
    bool SizeRefused = false;
    int opened = 0;
    int undone = 0, redone = 0;
    // The live check's menu item: what it shows is checked against the picture, not modelled.
    bool checkOn = false;
    int checked = 0;

    // Undo: a step runs from the first cell a stroke acts on to its release, or is one key, one
    // invert, one clear; it is kept only if the picture or cursor differs after it. At most
    // 1000 are kept. A size change and an opened file start afresh.
    struct Snapshot {
        Cells Board, Answer;
        int CurX = 0, CurY = 0;
        bool operator==(const Snapshot&) const = default;
    };
    std::vector<std::pair<Snapshot, Snapshot>> undos, redos;
    std::optional<Snapshot> openStep;

    bool canUndo() const { return !undos.empty(); }
    bool canRedo() const { return !redos.empty(); }

    // The menu items: greyed ones do nothing.
    void undo()
    {
        if (!canUndo())
            return;
        endStep();
        if (undos.empty())
            return;
        restore(undos.back().first);
        redos.push_back(undos.back());
        undos.pop_back();
        ++undone;
    }
    void redo()
    {
        if (!canRedo())
            return;
        endStep();
        if (redos.empty())
            return;
        restore(redos.back().second);
        undos.push_back(redos.back());
        redos.pop_back();
        ++redone;
    }

    // Ctrl+Z undoes and Ctrl+Y or Ctrl+Shift+Z redoes while there is something to; otherwise the key reaches the board.
    bool control(Key k, bool shift) override
    {
        if (k == Key::Z && !shift && canUndo()) {
            undo();
            return true;
        }
        if (((k == Key::Y && !shift) || (k == Key::Z && shift)) && canRedo()) {
            redo();
            return true;
        }
        return false;
    }

    Editor() { rebuild(); }

    // The 15*15 and 25*25 menu items.
    void chooseSize(int size, bool yes)
    {
        const int old = GridSize;
        GridSize = size;
        resize(yes);
        if (SizeRefused)
            GridSize = old;
    }

    void invert(bool ok)
    {
        asked.push_back({"絵を反転させます。よろしいですか？", "確認", Buttons::OkCancel});
        if (!ok)
            return;
        beginStep();
        for (std::size_t i = 0; i < Board.v.size(); ++i)
            Board.v[i] = Answer.v[i] = Board.v[i] == 1 ? 0 : 1;
        endStep();
    }

    void clearAll(bool ok)
    {
        asked.push_back({"絵を消去します。よろしいですか？", "確認", Buttons::OkCancel});
        if (!ok)
            return;
        beginStep();
        Board.reset(GridSize);
        Answer.reset(GridSize);
        endStep();
    }

    // The file a save writes: size, comma, the cells column by column in quotes, CR LF.
    std::string saved() const
    {
        std::string cells;
        for (int x = 0; x < GridSize; ++x)
            for (int y = 0; y < GridSize; ++y)
                cells += std::to_string(Answer(x, y));
        return std::to_string(GridSize) + ",\"" + cells + "\"\r\n";
    }

    // Open with the chosen file's bytes (nothing when it cannot be read) and the answer to the size question.
    void open(const std::optional<std::string>& bytes, bool yes)
    {
        const auto p = readPuzzle(bytes);
        if (!p)
            return;
        const int old = GridSize;
        GridSize = p->size;
        resize(yes);
        if (SizeRefused) {
            GridSize = old;
            return;
        }
        ++opened;
        for (int x = 0; x < GridSize; ++x)
            for (int y = 0; y < GridSize; ++y)
                Answer(x, y) = Board(x, y) = cellOf(*p, x, y);
        Sai(CurX, CurY);
        freshHistory();
    }

    // The menu shows the size in use.
    bool small() const { return GridSize == 15; }

protected:
    void leftAction(int x, int y) override
    {
        beginStep();
        Board(x, y) = 1;
    }
    void rightAction(int x, int y) override
    {
        beginStep();
        Board(x, y) = 0;
        Sai(x, y);
    }
    void afterCell(int x, int y) override
    {
        beginStep();
        Sai(x, y);
    }
    void keyAction(Key k) override
    {
        beginStep();
        if (k == Key::C && Board(CurX, CurY) != 2)
            Board(CurX, CurY) = 1;
        else if (k == Key::X)
            Board(CurX, CurY) = 0;
        Sai(CurX, CurY);
        // One stroke is one step, press to release: a key in the middle of it belongs to it.
        if (!Dragging)
            endStep();
    }
    void onRelease() override { endStep(); }

private:
    void Sai(int x, int y) { Answer(x, y) = Board(x, y); }

    Snapshot now() const { return Snapshot{Board, Answer, CurX, CurY}; }
    void beginStep()
    {
        if (!openStep)
            openStep = now();
    }
    void endStep()
    {
        if (!openStep)
            return;
        const Snapshot before = *openStep;
        openStep.reset();
        if (before == now())
            return;
        redos.clear();
        undos.emplace_back(before, now());
        if (undos.size() > 1000)
            undos.erase(undos.begin());
    }
    void freshHistory()
    {
        undos.clear();
        redos.clear();
        openStep.reset();
    }
    void restore(const Snapshot& s)
    {
        Board = s.Board;
        Answer = s.Answer;
        CurX = s.CurX;
        CurY = s.CurY;
    }

    void resize(bool yes)
    {
        asked.push_back({"絵のデータが消えますがよろしいですか？", "確認", Buttons::YesNo});
        if (!yes) {
            SizeRefused = true;
            return;
        }
        rebuild();
        SizeRefused = false;
        freshHistory();
    }
};

class Player : public Window {
public:
    bool Locked = true;
    int CrossMode = 0;
    // The surface shows the revealed picture (the filled cells of the board that solved it, which
    // may be another solution than Answer) instead of Board.
    bool revealed = false;
    Cells shown;
    int otherSolutions = 0; // solves by a picture other than Answer's
    int solves = 0;
    int opened = 0;
    int resumed = 0; // opens that found marks kept from before
    // The game kept for each puzzle, by its filled cells: the board as it was left when another
    // puzzle opened (empty after a clear).
    std::map<std::vector<bool>, Cells> kept;

    Player() { rebuild(); }

    static std::vector<bool> filledOf(const Cells& c)
    {
        std::vector<bool> f(c.v.size());
        for (std::size_t i = 0; i < c.v.size(); ++i)
            f[i] = c.v[i] == 1;
        return f;
    }

    void open(const std::optional<std::string>& bytes)
    {
        const auto p = readPuzzle(bytes);
        if (!p)
            return;
        if (opened > 0)
            kept[filledOf(Answer)] = Board;
        GridSize = p->size;
        rebuild();
        // A new puzzle starts a fresh history.
        undone.clear();
        redone.clear();
        stepBefore.reset();
        ++opened;
        // A fresh puzzle starts with no stroke in progress, even when a solve swallowed the last release.
        Dragging = false;
        CrossMode = 0;
        for (int x = 0; x < GridSize; ++x)
            for (int y = 0; y < GridSize; ++y)
                Answer(x, y) = cellOf(*p, x, y);
        // Opening a puzzle again puts back its kept marks.
        if (const auto k = kept.find(filledOf(Answer)); k != kept.end() && k->second.n == GridSize) {
            Board = k->second;
            resumed += std::any_of(Board.v.begin(), Board.v.end(), [](std::int16_t v) { return v != 0; });
        }
        Locked = false;
        revealed = false;
    }

    // Solved when the filled cells give every line the picture's clues: any solution counts.
    bool solved() const { return sameClues(Board, Answer); }

    // Undo and redo (Edit menu, Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z): nothing while locked. A stroke in
    // progress first becomes a step of its own; a restored board gets the solve check.
    void undo() { travel(undone, redone, false); }
    void redo() { travel(redone, undone, true); }

    // Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, with or without anything to undo: the shortcuts
    // always take the key, so it never reaches the board as a Z.
    bool control(Key k, bool shift) override
    {
        if (k == Key::Z)
            shift ? redo() : undo();
        else if (k == Key::Y && !shift)
            redo();
        else if (k == Key::H && !shift)
            hint();
        else
            return false;
        return true;
    }

    // The hint (Edit menu, Ctrl+H), nothing while locked. In reading order (rows from the top, each
    // from the left): the first mark against the answer is named and nothing changes; else the
    // first unmarked cell that its row or its column alone decides gets that mark; else the first
    // unmarked cell the answer's value. The cursor goes to a cell so set, and the solve check runs.
    void hint()
    {
        if (Locked)
            return;
        const int n = GridSize;
        // Marks against the answer: whether some other solution has them all is the window's to
        // prove; adoptHint checks what it did then.
        hintAgrees = true;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if ((Board(x, y) == 1 && Answer(x, y) != 1) || (Board(x, y) == 2 && Answer(x, y) == 1))
                    hintAgrees = false;
        if (!hintAgrees) {
            hintOpen = true;
            return;
        }
        const std::size_t lines = static_cast<std::size_t>(n);
        std::vector<std::vector<bool>> rowFill(lines), rowEmpty(lines), colFill(lines), colEmpty(lines);
        for (int i = 0; i < n; ++i) {
            std::vector<int> rowMarks, colMarks;
            for (int j = 0; j < n; ++j) {
                rowMarks.push_back(Board(j, i) == 1 ? 1 : Board(j, i) == 2 ? 2 : 0);
                colMarks.push_back(Board(i, j) == 1 ? 1 : Board(i, j) == 2 ? 2 : 0);
            }
            linePossibilities(runsOf(Answer, i, false), rowMarks, rowFill[std::size_t(i)], rowEmpty[std::size_t(i)]);
            linePossibilities(runsOf(Answer, i, true), colMarks, colFill[std::size_t(i)], colEmpty[std::size_t(i)]);
        }
        for (int pass = 0; pass < 2; ++pass)
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    if (Board(x, y) != 0)
                        continue;
                    const bool fill = !rowEmpty[std::size_t(y)][std::size_t(x)] || !colEmpty[std::size_t(x)][std::size_t(y)];
                    const bool empty = !rowFill[std::size_t(y)][std::size_t(x)] || !colFill[std::size_t(x)][std::size_t(y)];
                    if (pass == 0 && !fill && !empty)
                        continue;
                    if (pass == 1) {
                        hintOpen = true; // two lines or the answer: the window picks the cell
                        return;
                    }
                    beginStep();
                    Board(x, y) = pass == 0 ? (fill ? 1 : 2) : (Answer(x, y) == 1 ? 1 : 2);
                    CurX = x;
                    CurY = y;
                    if (!Dragging)
                        endStep();
                    ++hints;
                    Owari();
                    return;
                }
    }
    int hints = 0, mistakes = 0;

    // A hint whose outcome the window decides: a mistake named (only when the marks are against the
    // answer), or one unmarked cell set (to the answer's value when the marks agree with it).
    bool hintOpen = false;
    bool hintAgrees = true;
    // What the window did: `asked` the words it named, or (x, y) the cell it set to `value`.
    // False when that is not a sound hint.
    bool adoptHint(const std::string* asked, int x, int y, int value)
    {
        hintOpen = false;
        if (asked) {
            if (hintAgrees || (*asked != "間違いがあります" && *asked != "間違いがあります。これらの印は同時には成り立ちません"))
                return false;
            this->asked.push_back({*asked, "ヒント", Buttons::Ok});
            ++mistakes;
            return true;
        }
        if (x < 0 || Board(x, y) != 0 || (value != 1 && value != 2) || (hintAgrees && (value == 1) != (Answer(x, y) == 1)))
            return false;
        beginStep();
        Board(x, y) = value;
        CurX = x;
        CurY = y;
        if (!Dragging)
            endStep();
        ++hints;
        Owari();
        return true;
    }

    std::size_t undoSteps() const { return undone.size(); }
    std::size_t redoSteps() const { return redone.size(); }
    int undos = 0; // board changes that undo or redo made

protected:
    bool gateOpen() const override { return !Locked; }

    void leftAction(int x, int y) override
    {
        beginStep();
        if (Board(x, y) != 2)
            Board(x, y) = 1;
    }

    void rightAction(int x, int y) override
    {
        beginStep();
        const int v = Board(x, y);
        if (v == 0 && (CrossMode == 0 || CrossMode == 1)) {
            Board(x, y) = 2;
            CrossMode = 1;
        } else if (v == 1 && (CrossMode == 0 || CrossMode == 2)) {
            Board(x, y) = 0;
            CrossMode = 2;
        } else if (v == 2 && (CrossMode == 0 || CrossMode == 3)) {
            Board(x, y) = 0;
            CrossMode = 3;
        }
    }

    void afterCell(int, int) override { Owari(); }

    void keyAction(Key k) override
    {
        beginStep();
        press(k);
        // A key in the middle of a stroke belongs to the stroke's step.
        if (!Dragging)
            endStep();
    }

    void onRelease() override
    {
        CrossMode = 0;
        endStep();
    }

private:
    void press(Key k)
    {
        std::int16_t& cell = Board(CurX, CurY);
        if (k == Key::C) {
            if (cell == 2)
                return; // no solve check either
            cell = 1;
        } else if (k == Key::X) {
            cell = 0;
        } else if (k == Key::Z) {
            cell = 2;
        }
        Owari();
    }

    // One step is one stroke, from its first cell action to its release, or one key; a step that
    // changed no cell is not kept, and a kept step drops what could be redone.
    struct Step {
        Cells before, after;
    };
    std::vector<Step> undone, redone; // most recent last
    std::optional<Cells> stepBefore;
    static constexpr std::size_t Depth = 1000;

    void beginStep()
    {
        if (!stepBefore)
            stepBefore = Board;
    }

    void endStep()
    {
        if (!stepBefore)
            return;
        if (!(*stepBefore == Board)) {
            redone.clear();
            undone.push_back({*stepBefore, Board});
            if (undone.size() > Depth)
                undone.erase(undone.begin());
        }
        stepBefore.reset();
    }

    void travel(std::vector<Step>& from, std::vector<Step>& to, bool forward)
    {
        if (Locked)
            return;
        endStep();
        if (from.empty())
            return;
        Step s = from.back();
        from.pop_back();
        Board = forward ? s.after : s.before;
        to.push_back(std::move(s));
        ++undos;
        Owari();
    }

    void Owari()
    {
        if (!solved())
            return;
        Locked = true;
        revealed = true;
        shown = Board;
        ++solves;
        for (std::size_t i = 0; i < Board.v.size(); ++i)
            if ((Board.v[i] == 1) != (Answer.v[i] == 1)) {
                ++otherSolutions;
                break;
            }
        asked.push_back({"クリアです", "クリア", Buttons::Ok});
        Board.reset(GridSize);
    }
};

} // namespace model
