// Explained deductions in tiers: simple rules on one line, full line logic, a trial across lines.
#include "solve/steps.h"

#include "solve/budget.h"
#include "solve/propagation.h"

#include <algorithm>

namespace solve {

namespace {

constexpr int Words = LineSolver::MaxWords;

// Bits from .. to − 1 of word w.
std::uint64_t rangeWord(int from, int to, int w)
{
    const int lo = std::clamp(from - 64 * w, 0, 64), hi = std::clamp(to - 64 * w, 0, 64);
    if (lo >= hi)
        return 0;
    const std::uint64_t upTo = hi == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << hi) - 1;
    return upTo & (~std::uint64_t(0) << lo);
}

bool bitAt(const std::uint64_t* m, int i)
{
    return (m[i >> 6] >> (i & 63)) & 1;
}

// Whether any bit of m lies in [from, to).
bool anyIn(const std::uint64_t* m, int from, int to)
{
    for (int w = std::max(from, 0) >> 6; w < Words && 64 * w < to; ++w)
        if (m[w] & rangeWord(from, to, w))
            return true;
    return false;
}

// Every line's marks as filled and empty masks (bit i of word i / 64 is the line's cell i), kept with
// the grid, and the cells still open.
class Board {
public:
    Board(const Propagator& e, std::vector<Cell>& grid)
        : e(e), grid(grid), filled_(static_cast<std::size_t>(e.lineCount) * Words, 0), empty_(filled_),
          filledCount_(e.lineCount, 0), runTotal_(e.lineCount, 0), longestRun_(e.lineCount, 0)
    {
        for (int l = 0; l < e.lineCount; ++l)
            for (int j = 0; j < e.runCount(l); ++j) {
                runTotal_[l] += e.runsOf(l)[j];
                longestRun_[l] = std::max(longestRun_[l], e.runsOf(l)[j]);
            }
        for (int c = 0; c < e.cells(); ++c)
            if (grid[c] != Cell::Unknown)
                mark(c, grid[c]);
            else
                ++open;
    }
    const Propagator& e;
    std::vector<Cell>& grid;
    int open = 0;

    std::uint64_t* filled(int l) { return filled_.data() + static_cast<std::size_t>(l) * Words; }
    int filledCount(int l) const { return filledCount_[l]; }
    int runTotal(int l) const { return runTotal_[l]; }
    int longestRun(int l) const { return longestRun_[l]; }
    std::uint64_t* empty(int l) { return empty_.data() + static_cast<std::size_t>(l) * Words; }

    // Takes in the cells of steps[from …], already set in the grid; `changed` is told both lines of each.
    template <class Changed>
    void record(const std::vector<Step>& steps, std::size_t from, Changed changed)
    {
        for (std::size_t k = from; k < steps.size(); ++k)
            for (int c : steps[k].cells) {
                --open;
                mark(c, steps[k].value);
                changed(c / e.width);
                changed(e.height + c % e.width);
            }
    }
    void record(const std::vector<Step>& steps, std::size_t from)
    {
        record(steps, from, [](int) {});
    }

private:
    void mark(int c, Cell value)
    {
        const int row = c / e.width, column = c % e.width;
        set(row, column, value);
        set(e.height + column, row, value);
    }
    void set(int l, int i, Cell value)
    {
        (value == Cell::Filled ? filled_ : empty_)[static_cast<std::size_t>(l) * Words + (i >> 6)] |= std::uint64_t(1) << (i & 63);
        filledCount_[l] += value == Cell::Filled;
    }
    std::vector<std::uint64_t> filled_, empty_;
    std::vector<int> filledCount_, runTotal_, longestRun_;
};

// One line's marks while its simple rules run; the board takes them in afterwards.
struct LineMarks {
    std::uint64_t filled[Words];
    std::uint64_t empty[Words];
    int filledCount = 0;
    int runTotal = 0; // the cells its runs fill
    int longestRun = 0;
};

// Sets the Unknown cells of line l in [from, to) to `value` as one step; none when all were known.
void emit(const Propagator& e, std::vector<Cell>& grid, LineMarks& line, int l, Tier tier, Rule rule, Cell value, int from,
          int to, int run, std::vector<Step>& out)
{
    from = std::max(from, 0);
    to = std::min(to, e.lengthOf(l));
    if (from >= to)
        return;
    std::vector<int> cells;
    for (int w = from >> 6; w < Words && 64 * w < to; ++w) {
        const std::uint64_t open = ~(line.filled[w] | line.empty[w]) & rangeWord(from, to, w);
        (value == Cell::Filled ? line.filled : line.empty)[w] |= open;
        for (std::uint64_t bits = open; bits; bits &= bits - 1) {
            const int c = e.cellOf(l, 64 * w + __builtin_ctzll(bits));
            grid[c] = value;
            cells.push_back(c);
        }
    }
    if (value == Cell::Filled)
        line.filledCount += static_cast<int>(cells.size());
    if (cells.empty())
        return;
    Step s;
    s.tier = tier;
    s.rule = rule;
    s.value = value;
    s.run = run;
    s.lines = {l};
    s.cells = std::move(cells);
    out.push_back(std::move(s));
}

// One pass of the simple rules over line l; applies what it finds. A rule whose premises already
// contradict the line is left to full line logic, which reports it.
bool simpleOnce(const Propagator& e, std::vector<Cell>& grid, LineMarks& line, int l, std::vector<Step>& out)
{
    const std::size_t before = out.size();
    const int n = e.lengthOf(l);
    const int* runs = e.runsOf(l);
    const int k = e.runCount(l);
    const int sum = line.runTotal, filled = line.filledCount;
    if (filled >= sum) {
        if (filled == sum)
            emit(e, grid, line, l, Tier::Simple, Rule::Finished, Cell::Empty, 0, n, 0, out);
        return out.size() > before;
    }
    // The runs lie between the first and the last cell not crossed off.
    int a = n, b = -1;
    for (int w = 0; w < Words && a == n; ++w)
        if (const std::uint64_t left = ~line.empty[w] & rangeWord(0, n, w))
            a = 64 * w + __builtin_ctzll(left);
    for (int w = Words - 1; w >= 0 && b < 0; --w)
        if (const std::uint64_t left = ~line.empty[w] & rangeWord(0, n, w))
            b = 64 * w + 63 - __builtin_clzll(left);
    if (a > b)
        return false;
    auto clear = [&](int from, int to) { return !anyIn(line.empty, from, to); };
    if (bitAt(line.filled, a)) {
        const int r = runs[0];
        if (a + r <= b + 1 && clear(a, a + r) && (a + r >= n || !bitAt(line.filled, a + r))) {
            emit(e, grid, line, l, Tier::Simple, Rule::Edge, Cell::Filled, a, a + r, r, out);
            emit(e, grid, line, l, Tier::Simple, Rule::Edge, Cell::Empty, a + r, a + r + 1, r, out);
        }
    }
    if (bitAt(line.filled, b)) {
        const int r = runs[k - 1];
        if (b - r + 1 >= a && clear(b - r + 1, b + 1) && (b - r < 0 || !bitAt(line.filled, b - r))) {
            emit(e, grid, line, l, Tier::Simple, Rule::Edge, Cell::Filled, b - r + 1, b + 1, r, out);
            emit(e, grid, line, l, Tier::Simple, Rule::Edge, Cell::Empty, b - r, b - r + 1, r, out);
        }
    }
    const int slack = (b - a + 1) - (sum + k - 1);
    // No run overlaps itself when the slack is at least the longest run.
    if (slack >= 0 && slack < line.longestRun) {
        int start = a;
        for (int j = 0; j < k; ++j) {
            if (runs[j] > slack)
                emit(e, grid, line, l, Tier::Simple, Rule::Overlap, Cell::Filled, start + slack, start + runs[j], runs[j], out);
            start += runs[j] + 1;
        }
    }
    return out.size() > before;
}

// The simple rules on line l to a standstill; the board takes in what they set.
void simpleOnLine(Board& board, int l, std::vector<Step>& out)
{
    LineMarks line;
    std::copy(board.filled(l), board.filled(l) + Words, line.filled);
    std::copy(board.empty(l), board.empty(l) + Words, line.empty);
    line.filledCount = board.filledCount(l);
    line.runTotal = board.runTotal(l);
    line.longestRun = board.longestRun(l);
    while (simpleOnce(board.e, board.grid, line, l, out)) {
    }
}

// Full line logic on line l; applies what it finds (the board takes it in afterwards). False when no
// placement fits the line.
bool lineOnLine(Board& board, LineSolver& solver, int l, std::vector<Step>& out)
{
    const Propagator& e = board.e;
    const int n = e.lengthOf(l), words = LineSolver::wordsFor(n);
    const std::uint64_t* knownFilled = board.filled(l);
    const std::uint64_t* knownEmpty = board.empty(l);
    std::uint64_t f[Words], m[Words];
    std::copy(knownFilled, knownFilled + words, f);
    std::copy(knownEmpty, knownEmpty + words, m);
    if (!solver.solveMasks(e.runsOf(l), e.runCount(l), n, f, m))
        return false;
    Step fill, cross;
    fill.tier = cross.tier = Tier::Line;
    fill.rule = cross.rule = Rule::Line;
    fill.value = Cell::Filled;
    cross.value = Cell::Empty;
    for (int w = 0; w < words; ++w) {
        for (std::uint64_t bits = f[w] & ~knownFilled[w]; bits; bits &= bits - 1) {
            const int c = e.cellOf(l, 64 * w + __builtin_ctzll(bits));
            board.grid[c] = Cell::Filled;
            fill.cells.push_back(c);
        }
        for (std::uint64_t bits = m[w] & ~knownEmpty[w]; bits; bits &= bits - 1) {
            const int c = e.cellOf(l, 64 * w + __builtin_ctzll(bits));
            board.grid[c] = Cell::Empty;
            cross.cells.push_back(c);
        }
    }
    for (Step* s : {&fill, &cross})
        if (!s->cells.empty()) {
            s->lines = {l};
            out.push_back(std::move(*s));
        }
    return true;
}

// A set of lines, one bit each, read from the lowest.
class LineSet {
public:
    explicit LineSet(int lines) : bits_((lines + 63) / 64, ~std::uint64_t(0))
    {
        if (lines % 64)
            bits_.back() = (std::uint64_t(1) << (lines % 64)) - 1;
    }
    void add(int l) { bits_[l >> 6] |= std::uint64_t(1) << (l & 63); }
    void remove(int l) { bits_[l >> 6] &= ~(std::uint64_t(1) << (l & 63)); }
    // The lowest line in the set from `from` on, or −1.
    int first(int from) const
    {
        for (std::size_t w = static_cast<std::size_t>(from) >> 6; w < bits_.size(); ++w) {
            std::uint64_t b = bits_[w];
            if (w == static_cast<std::size_t>(from) >> 6)
                b &= ~std::uint64_t(0) << (from & 63);
            if (b)
                return static_cast<int>(64 * w) + __builtin_ctzll(b);
        }
        return -1;
    }

private:
    std::vector<std::uint64_t> bits_;
};

enum class TrialOutcome { Nothing, Found, Contradiction, Spent };

// Both values of cell c, each followed by line propagation; when exactly one contradicts, the other
// is the step (applied). Both contradicting means the marks contradict the clues.
TrialOutcome trial(Propagator& e, std::vector<Cell>& grid, int c, std::vector<Cell>& scratch, Budget& budget,
                   int& trials, std::vector<Step>& out)
{
    bool fails[2];
    for (int v = 0; v < 2; ++v) {
        ++trials;
        scratch = grid;
        scratch[c] = v == 0 ? Cell::Filled : Cell::Empty;
        e.seedCell(c);
        Effort effort;
        const Outcome o = e.propagate(scratch.data(), budget, effort);
        if (o == Outcome::Spent)
            return TrialOutcome::Spent;
        fails[v] = o == Outcome::Contradiction;
    }
    if (fails[0] && fails[1])
        return TrialOutcome::Contradiction;
    if (!fails[0] && !fails[1])
        return TrialOutcome::Nothing;
    Step s;
    s.tier = Tier::Trial;
    s.rule = Rule::Trial;
    s.value = fails[0] ? Cell::Empty : Cell::Filled;
    s.cells = {c};
    s.lines = {c / e.width, e.height + c % e.width};
    grid[c] = s.value;
    out.push_back(std::move(s));
    return TrialOutcome::Found;
}

} // namespace

std::vector<Step> nextSteps(const Puzzle& puzzle, const std::vector<Cell>& marks, Tier most)
{
    std::vector<Step> steps;
    Propagator e(puzzle);
    if (!e.fits() || static_cast<int>(marks.size()) != e.cells())
        return steps;
    std::vector<Cell> grid = marks;
    Board board(e, grid);
    for (int l = 0; l < e.lineCount; ++l) {
        const std::size_t before = steps.size();
        simpleOnLine(board, l, steps);
        board.record(steps, before);
    }
    if (!steps.empty() || most < Tier::Line)
        return steps;
    LineSolver solver;
    for (int l = 0; l < e.lineCount; ++l) {
        if (!lineOnLine(board, solver, l, steps))
            return {};
        if (!steps.empty())
            return steps;
    }
    if (most < Tier::Trial)
        return steps;
    Budget budget;
    std::vector<Cell> scratch;
    int trials = 0;
    for (int c = 0; c < e.cells(); ++c) {
        if (grid[c] != Cell::Unknown)
            continue;
        const TrialOutcome t = trial(e, grid, c, scratch, budget, trials, steps);
        if (t == TrialOutcome::Contradiction)
            return {};
        if (t == TrialOutcome::Found)
            break;
    }
    return steps;
}

SolvingPath solvingPath(const Puzzle& puzzle, Tier most, double seconds, const std::atomic<bool>* cancel)
{
    SolvingPath path;
    Propagator e(puzzle);
    path.grid.assign(static_cast<std::size_t>(e.cells()), Cell::Unknown);
    if (!e.fits()) {
        path.contradiction = true;
        return path;
    }
    Budget budget(seconds, cancel);
    const int lines = e.lineCount;
    std::vector<char> queued(lines, 1);
    LineSet stale(lines);
    std::vector<int> queue(lines);
    for (int l = 0; l < lines; ++l)
        queue[l] = l;
    Board board(e, path.grid);
    auto changed = [&](int l) {
        stale.add(l);
        if (!queued[l]) {
            queued[l] = 1;
            queue.push_back(l);
        }
    };
    auto touched = [&](std::size_t from) { board.record(path.steps, from, changed); };
    LineSolver solver;
    std::vector<Cell> scratch;
    int cursor = 0;
    for (;;) {
        // The simple rules to a standstill, line by line as their cells change.
        for (std::size_t q = 0; q < queue.size(); ++q) {
            const int l = queue[q];
            queued[l] = 0;
            const std::size_t before = path.steps.size();
            simpleOnLine(board, l, path.steps);
            touched(before);
        }
        queue.clear();
        if (board.open == 0) {
            // A full board can still break a clue that no line solve looked at again (rows alone can fill it).
            Picture picture(puzzle.width, puzzle.height);
            for (std::size_t i = 0; i < path.grid.size(); ++i)
                picture.cells[i] = path.grid[i] == Cell::Filled;
            (satisfies(puzzle, picture) ? path.solved : path.contradiction) = true;
            break;
        }
        if (budget.check()) {
            path.spent = true;
            break;
        }
        if (most < Tier::Line)
            break;
        // One line's full logic, the first line changed since it was last tried.
        bool found = false;
        for (int l = stale.first(0); l >= 0 && !found; l = stale.first(l + 1)) {
            stale.remove(l);
            ++path.lineSteps;
            const std::size_t before = path.steps.size();
            if (!lineOnLine(board, solver, l, path.steps)) {
                path.contradiction = true;
                return path;
            }
            found = path.steps.size() > before;
            touched(before);
            // Its own cells changed, but an exact solve of its result decides nothing more.
            stale.remove(l);
        }
        if (found)
            continue;
        if (most < Tier::Trial)
            break;
        // One trial, from the cell after the last one that gave a step.
        const int cells = e.cells();
        TrialOutcome t = TrialOutcome::Nothing;
        for (int k = 0; k < cells && t == TrialOutcome::Nothing; ++k) {
            const int c = (cursor + k) % cells;
            if (path.grid[c] != Cell::Unknown)
                continue;
            const std::size_t before = path.steps.size();
            t = trial(e, path.grid, c, scratch, budget, path.trials, path.steps);
            if (t == TrialOutcome::Found) {
                cursor = c;
                touched(before);
            }
        }
        if (t == TrialOutcome::Contradiction)
            path.contradiction = true;
        if (t == TrialOutcome::Spent)
            path.spent = true;
        if (t != TrialOutcome::Found)
            break;
    }
    return path;
}

namespace {

std::string lineName(const Puzzle& p, int l)
{
    return l < p.height ? "行 " + std::to_string(l + 1) : "列 " + std::to_string(l - p.height + 1);
}

std::string cellName(const Puzzle& p, int c)
{
    // Appended, not "(" + ...: GCC 12 misreads that as an overlapping copy (-Wrestrict).
    std::string name = "(";
    name += std::to_string(c % p.width + 1);
    name += ',';
    name += std::to_string(c / p.width + 1);
    name += ')';
    return name;
}

} // namespace

std::string describe(const Puzzle& p, const Step& s)
{
    std::string text;
    for (std::size_t k = 0; k < s.lines.size(); ++k)
        text += (k ? "・" : "") + lineName(p, s.lines[k]);
    text += ": ";
    // Runs of neighbouring cells along the line, each as first–last.
    const int gap = s.lines.size() == 1 && s.lines[0] >= p.height ? p.width : 1;
    for (std::size_t k = 0; k < s.cells.size();) {
        std::size_t end = k + 1;
        while (end < s.cells.size() && s.cells[end] == s.cells[end - 1] + gap)
            ++end;
        text += (k ? "、" : "") + cellName(p, s.cells[k]);
        if (end - k > 1)
            text += "–" + cellName(p, s.cells[end - 1]);
        k = end;
    }
    text += s.value == Cell::Filled ? " 塗る — " : " × を付ける — ";
    const bool row = !s.lines.empty() && s.lines[0] < p.height;
    switch (s.rule) {
    case Rule::Overlap: text += "手がかり " + std::to_string(s.run) + " の重なり"; break;
    case Rule::Edge: text += "端から手がかり " + std::to_string(s.run) + " が決まる"; break;
    case Rule::Finished: {
        const bool zero = (row ? p.rows[s.lines[0]] : p.columns[s.lines[0] - p.height]).empty();
        text += zero ? "手がかり 0" : "手がかりをすべて塗り終えた";
        break;
    }
    case Rule::Line: text += row ? "この行のどの置き方でも同じ" : "この列のどの置き方でも同じ"; break;
    case Rule::Trial:
        text += cellName(p, s.cells.empty() ? 0 : s.cells[0])
                + (s.value == Cell::Filled ? " を × にすると矛盾" : " を塗ると矛盾");
        break;
    }
    return text;
}

} // namespace solve
