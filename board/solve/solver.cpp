// Whole-puzzle solving: line propagation over a queue of changed lines, probing, then a complete
// back end (CaDiCaL or a depth-first search) that stops at two solutions.
#include "solve/solver.h"

#include <cadical.hpp>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <optional>

namespace solve {

const char* verdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::None: return "none";
    case Verdict::Unique: return "unique";
    case Verdict::Multiple: return "multiple";
    case Verdict::Undecided: break;
    }
    return "undecided";
}

namespace {

using Clock = std::chrono::steady_clock;

// The wall clock and the cancel flag, read every few dozen steps so a check costs next to nothing.
class Budget {
public:
    explicit Budget(const Limits& limits) : start_(Clock::now()), cancel_(limits.cancel)
    {
        hasDeadline_ = limits.seconds > 0;
        if (hasDeadline_)
            deadline_ = start_ + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(std::min(limits.seconds, 1e7)));
    }
    bool spent()
    {
        if (spent_)
            return true;
        if ((++tick_ & 31) != 0)
            return false;
        return check();
    }
    bool check()
    {
        if (cancel_ && cancel_->load(std::memory_order_relaxed))
            spent_ = cancelled_ = true;
        else if (hasDeadline_ && Clock::now() >= deadline_)
            spent_ = true;
        return spent_;
    }
    bool cancelled() const { return cancelled_; }
    // Read-only, so any thread may ask.
    bool overAt(Clock::time_point now) const
    {
        return (cancel_ && cancel_->load(std::memory_order_relaxed)) || (hasDeadline_ && now >= deadline_);
    }
    // The moment a share of the budget is spent; never when there is no deadline.
    Clock::time_point share(double fraction) const
    {
        if (!hasDeadline_)
            return Clock::time_point::max();
        return start_ + std::chrono::duration_cast<Clock::duration>((deadline_ - start_) * fraction);
    }
    double milliseconds() const
    {
        return std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
    }

private:
    Clock::time_point start_;
    Clock::time_point deadline_;
    bool hasDeadline_ = false;
    const std::atomic<bool>* cancel_;
    unsigned tick_ = 0;
    bool spent_ = false;
    bool cancelled_ = false;
};

enum class Outcome { Fixpoint, Contradiction, Spent };

// The puzzle's lines flattened: line l < height is row l, else column l − height.
class Engine {
public:
    Engine() = default;
    explicit Engine(const Puzzle& p) { load(p); }

    // Takes a puzzle, keeping the buffers' memory from the last one.
    void load(const Puzzle& p)
    {
        width = p.width;
        height = p.height;
        lineCount = width + height;
        runs.clear();
        first.resize(lineCount + 1);
        for (int l = 0; l < lineCount; ++l) {
            const Clue& clue = l < height ? p.rows[l] : p.columns[l - height];
            first[l] = static_cast<int>(runs.size());
            runs.insert(runs.end(), clue.begin(), clue.end());
        }
        first[lineCount] = static_cast<int>(runs.size());
        buffer.resize(std::max(width, height));
        before.resize(std::max(width, height));
        pending_.assign((lineCount + 63) / 64, 0);
        filled_.assign(lineCount, 0);
        empty_.assign(lineCount, 0);
        maskEpoch_.assign(lineCount, 0);
        blank_ = false;
    }

    int width = 0;
    int height = 0;
    int lineCount = 0;
    std::vector<int> runs;
    std::vector<int> first;

    int cells() const { return width * height; }
    const int* runsOf(int l) const { return runs.data() + first[l]; }
    int runCount(int l) const { return first[l + 1] - first[l]; }
    int lengthOf(int l) const { return l < height ? width : height; }
    int cellOf(int l, int i) const { return l < height ? l * width + i : i * width + (l - height); }

    // Clears the queue, then adds every line.
    void seedAll()
    {
        clearQueue();
        for (int l = 0; l < lineCount; ++l)
            push(l);
    }
    // The same, when the grid is known to be all unknown.
    void seedBlank()
    {
        seedAll();
        blank_ = true;
    }
    // Clears the queue, then adds the row and column through one cell.
    void seedCell(int cell)
    {
        clearQueue();
        pushCell(cell);
    }
    void pushCell(int cell)
    {
        push(cell / width);
        push(height + cell % width);
    }

    // Solves queued lines until none is left; every line whose cells change queues its crossings.
    // The queue is swept in line order (rows, then columns, then rows again), so a line that many
    // crossings changed is solved once for all of them.
    Outcome propagate(Cell* grid, Budget& budget, Effort& effort)
    {
        ++epoch_;
        if (blank_) {
            // The grid is all unknown: every line's masks are empty, without reading it.
            blank_ = false;
            std::fill(filled_.begin(), filled_.end(), 0);
            std::fill(empty_.begin(), empty_.end(), 0);
            std::fill(maskEpoch_.begin(), maskEpoch_.end(), epoch_);
        }
        int cursor = 0;
        for (;;) {
            const int l = next(cursor);
            if (l < 0)
                return Outcome::Fixpoint;
            cursor = l + 1;
            pending_[l >> 6] &= ~(std::uint64_t(1) << (l & 63));
            if (budget.spent())
                return Outcome::Spent;
            const int n = lengthOf(l);
            ++effort.lines;
            if (n <= LineSolver::MaxBitsLength) {
                if (maskEpoch_[l] != epoch_)
                    gather(grid, l);
                std::uint64_t filled = filled_[l], empty = empty_[l];
                const std::uint64_t known = filled | empty;
                if (known == (std::uint64_t(2) << (n - 1)) - 1) {
                    if (!matches(l, filled))
                        return Outcome::Contradiction;
                    continue;
                }
                if (!solver.solveFittingBits(runsOf(l), runCount(l), n, filled, empty))
                    return Outcome::Contradiction;
                filled_[l] = filled;
                empty_[l] = empty;
                const std::uint64_t fresh = (filled | empty) & ~known;
                if (!fresh)
                    continue;
                // The crossings of the fresh cells are queued at once, a row's being the columns from `height`.
                const bool row = l < height;
                const int at = row ? l : l - height;
                // Only a short crossing keeps masks, and a long one's index would shift past 63.
                const std::uint64_t bit = (row ? height : width) <= LineSolver::MaxBitsLength ? std::uint64_t(1) << at : 0;
                Cell* const g = row ? grid + l * width : grid + at;
                const int step = row ? 1 : width;
                const int crossing0 = row ? height : 0;
                pushMask(fresh, crossing0);
                for (std::uint64_t m = fresh; m; m &= m - 1) {
                    const int i = __builtin_ctzll(m);
                    const bool f = filled >> i & 1;
                    g[i * step] = f ? Cell::Filled : Cell::Empty;
                    const int crossing = crossing0 + i;
                    if (maskEpoch_[crossing] == epoch_)
                        (f ? filled_ : empty_)[crossing] |= bit;
                }
                continue;
            }
            Cell* line = buffer.data();
            if (l < height) {
                std::memcpy(line, grid + l * width, n);
            } else {
                const Cell* g = grid + (l - height);
                for (int i = 0; i < n; ++i)
                    line[i] = g[i * width];
            }
            std::memcpy(before.data(), line, n);
            if (!solver.solve(runsOf(l), runCount(l), line, n))
                return Outcome::Contradiction;
            for (int i = 0; i < n; ++i) {
                if (line[i] == before[i])
                    continue;
                grid[cellOf(l, i)] = line[i];
                const int crossing = l < height ? height + i : i;
                if (maskEpoch_[crossing] == epoch_ && lengthOf(crossing) <= LineSolver::MaxBitsLength) {
                    const int at = l < height ? l : l - height;
                    (line[i] == Cell::Filled ? filled_ : empty_)[crossing] |= std::uint64_t(1) << at;
                }
                push(crossing);
            }
        }
    }

private:
    void clearQueue() { std::fill(pending_.begin(), pending_.end(), 0); }
    void push(int l) { pending_[l >> 6] |= std::uint64_t(1) << (l & 63); }
    // Queues lines from + i for every bit i of `lines`.
    void pushMask(std::uint64_t lines, int from)
    {
        const int w = from >> 6, b = from & 63;
        pending_[w] |= lines << b;
        if (b && (lines >> (64 - b)))
            pending_[w + 1] |= lines >> (64 - b);
    }
    // The first queued line at or after `from`, wrapping round; −1 when none is queued.
    int next(int from) const
    {
        const int words = static_cast<int>(pending_.size());
        if (from >= lineCount)
            from = 0;
        int w = from >> 6;
        std::uint64_t bits = pending_[w] & (~std::uint64_t(0) << (from & 63));
        for (int step = 0; step <= words; ++step) {
            if (bits)
                return (w << 6) + __builtin_ctzll(bits);
            w = w + 1 == words ? 0 : w + 1;
            bits = pending_[w];
        }
        return -1;
    }
    void gather(const Cell* grid, int l)
    {
        const int n = lengthOf(l);
        const Cell* g = l < height ? grid + l * width : grid + (l - height);
        const int step = l < height ? 1 : width;
        std::uint64_t filled = 0, empty = 0;
        for (int i = 0; i < n; ++i) {
            const Cell c = g[i * step];
            filled |= std::uint64_t(c == Cell::Filled) << i;
            empty |= std::uint64_t(c == Cell::Empty) << i;
        }
        filled_[l] = filled;
        empty_[l] = empty;
        maskEpoch_[l] = epoch_;
    }
    // Whether a fully known line's filled cells make exactly its runs.
    bool matches(int l, std::uint64_t filled) const
    {
        const int* runs = runsOf(l);
        const int k = runCount(l);
        for (int j = 0; j < k; ++j) {
            if (!filled)
                return false;
            const int at = __builtin_ctzll(filled);
            const std::uint64_t rest = filled >> at;
            const int len = ~rest ? __builtin_ctzll(~rest) : 64;
            if (len != runs[j])
                return false;
            filled &= ~(((std::uint64_t(2) << (len - 1)) - 1) << at);
        }
        return filled == 0;
    }

    LineSolver solver;
    std::vector<Cell> buffer;
    std::vector<Cell> before;
    std::vector<std::uint64_t> pending_;   // queued lines, one bit each
    std::vector<std::uint64_t> filled_, empty_; // each short line's cells as masks, when current
    std::vector<std::uint64_t> maskEpoch_;  // the propagation the masks belong to
    std::uint64_t epoch_ = 0;
    bool blank_ = false;
};

bool decided(const std::vector<Cell>& grid)
{
    return std::find(grid.begin(), grid.end(), Cell::Unknown) == grid.end();
}

Picture pictureOfGrid(const Engine& e, const Cell* grid)
{
    Picture picture(e.width, e.height);
    for (int c = 0; c < e.cells(); ++c)
        picture.cells[c] = grid[c] == Cell::Filled ? 1 : 0;
    return picture;
}

// Up to two distinct solutions.
struct Found {
    std::vector<Picture> solutions;
    void add(Picture p)
    {
        for (const Picture& s : solutions)
            if (s == p)
                return;
        if (solutions.size() < 2)
            solutions.push_back(std::move(p));
    }
    bool two() const { return solutions.size() >= 2; }
};

// A quick test before any table: every line's runs fit, and rows and columns fill as many cells.
bool fits(const Engine& e)
{
    long long rowCells = 0, columnCells = 0;
    for (int l = 0; l < e.lineCount; ++l) {
        const int k = e.runCount(l);
        long long least = k > 0 ? k - 1 : 0;
        long long sum = 0;
        for (int j = 0; j < k; ++j)
            sum += e.runsOf(l)[j];
        least += sum;
        if (least > e.lengthOf(l))
            return false;
        (l < e.height ? rowCells : columnCells) += sum;
    }
    return rowCells == columnCells;
}

// Tries both values of every undecided cell: a value that contradicts fixes the other, and cells
// both values agree on are fixed too. Solutions met on the way are kept. Stops, at a fixpoint, when
// `until` comes, so that on a large board the back end still has its share of the budget.
Outcome probe(Engine& e, std::vector<Cell>& grid, Budget& budget, Effort& effort, Found& found,
              Clock::time_point until)
{
    const int cells = e.cells();
    std::vector<Cell> tried[2] = {std::vector<Cell>(cells), std::vector<Cell>(cells)};
    bool changed = true;
    while (changed) {
        changed = false;
        for (int c = 0; c < cells; ++c) {
            if (grid[c] != Cell::Unknown)
                continue;
            if (Clock::now() >= until)
                return Outcome::Fixpoint;
            ++effort.probes;
            bool ok[2];
            for (int v = 0; v < 2; ++v) {
                tried[v] = grid;
                tried[v][c] = v == 0 ? Cell::Filled : Cell::Empty;
                e.seedCell(c);
                const Outcome o = e.propagate(tried[v].data(), budget, effort);
                if (o == Outcome::Spent)
                    return o;
                ok[v] = o == Outcome::Fixpoint;
                if (ok[v] && decided(tried[v]))
                    found.add(pictureOfGrid(e, tried[v].data()));
            }
            if (found.two())
                return Outcome::Fixpoint;
            if (!ok[0] && !ok[1])
                return Outcome::Contradiction;
            if (ok[0] != ok[1]) {
                grid.swap(tried[ok[0] ? 0 : 1]);
                changed = true;
                continue;
            }
            bool merged = false;
            e.seedCell(c); // cleared, then refilled below with the lines of merged cells
            for (int d = 0; d < cells; ++d)
                if (grid[d] == Cell::Unknown && tried[0][d] == tried[1][d] && tried[0][d] != Cell::Unknown) {
                    grid[d] = tried[0][d];
                    e.pushCell(d);
                    merged = true;
                }
            if (merged) {
                changed = true;
                const Outcome o = e.propagate(grid.data(), budget, effort);
                if (o != Outcome::Fixpoint)
                    return o;
            }
        }
    }
    return Outcome::Fixpoint;
}

// Depth-first search on an explicit stack of grids; stops at two solutions.
Outcome search(Engine& e, std::vector<Cell>& grid, Budget& budget, Effort& effort, Found& found)
{
    const int cells = e.cells();
    std::vector<Cell> saved;     // one grid per open branch, before its cell was set
    std::vector<int> branchCell; // the cell each open branch set
    std::vector<std::uint8_t> secondTried;
    std::vector<int> unknownIn(e.lineCount);

    auto choose = [&]() {
        // The undecided cell whose row and column have the fewest undecided cells.
        std::fill(unknownIn.begin(), unknownIn.end(), 0);
        for (int c = 0; c < cells; ++c)
            if (grid[c] == Cell::Unknown) {
                ++unknownIn[c / e.width];
                ++unknownIn[e.height + c % e.width];
            }
        int best = -1, bestScore = INT_MAX;
        for (int c = 0; c < cells; ++c)
            if (grid[c] == Cell::Unknown) {
                const int score = unknownIn[c / e.width] + unknownIn[e.height + c % e.width];
                if (score < bestScore) {
                    bestScore = score;
                    best = c;
                }
            }
        return best;
    };

    bool consistent = true; // the current grid is a propagated fixpoint
    for (;;) {
        if (budget.check())
            return Outcome::Spent;
        if (consistent) {
            const int c = choose();
            if (c < 0) {
                found.add(pictureOfGrid(e, grid.data()));
                if (found.two())
                    return Outcome::Fixpoint;
                consistent = false; // go back for the other branches
                continue;
            }
            ++effort.nodes;
            saved.insert(saved.end(), grid.begin(), grid.end());
            branchCell.push_back(c);
            secondTried.push_back(0);
            grid[c] = Cell::Filled;
            e.seedCell(c);
            const Outcome o = e.propagate(grid.data(), budget, effort);
            if (o == Outcome::Spent)
                return o;
            consistent = o == Outcome::Fixpoint;
            continue;
        }
        // Backtrack to the deepest branch whose second value is untried.
        while (!secondTried.empty() && secondTried.back()) {
            secondTried.pop_back();
            branchCell.pop_back();
            saved.resize(saved.size() - cells);
        }
        if (secondTried.empty())
            return Outcome::Fixpoint; // every branch explored
        secondTried.back() = 1;
        std::copy(saved.end() - cells, saved.end(), grid.begin());
        const int c = branchCell.back();
        grid[c] = Cell::Empty;
        ++effort.nodes;
        e.seedCell(c);
        const Outcome o = e.propagate(grid.data(), budget, effort);
        if (o == Outcome::Spent)
            return o;
        consistent = o == Outcome::Fixpoint;
    }
}

// ---- The SAT back end ------------------------------------------------------------------------

constexpr int True = 1 << 30;
constexpr int LargeBoard = 64 * 64;
constexpr int False = -True;

// Stops a SAT run, from any thread: the budget's clock or cancel flag, or a rival run that finished.
class Stop : public CaDiCaL::Terminator {
public:
    Stop(const Budget& budget, const std::atomic<bool>& done) : budget_(budget), done_(done) {}
    bool terminate() override { return done_.load(std::memory_order_relaxed) || budget_.overAt(Clock::now()); }

private:
    const Budget& budget_;
    const std::atomic<bool>& done_;
};

class ConflictCount : public CaDiCaL::Learner {
public:
    std::uint64_t count = 0;
    bool learning(int) override
    {
        ++count;
        return false;
    }
    void learn(int) override {}
};

// Each cell is a variable; each run j of a line has order variables "run j starts at or before p"
// over the starts its line leaves it; a cell is filled exactly when some run covers it.
class Encoding {
public:
    // Stops early, incomplete, when `stop` says so: a 200 × 200 board takes most of a second to encode.
    Encoding(const Engine& e, const std::vector<Cell>& grid, CaDiCaL::Solver& s, CaDiCaL::Terminator& stop)
        : e_(e), s_(s)
    {
        cellVar_.resize(e.cells());
        for (int c = 0; c < e.cells(); ++c) {
            cellVar_[c] = next_++;
            if (grid[c] != Cell::Unknown)
                clause({grid[c] == Cell::Filled ? cellVar_[c] : -cellVar_[c]});
        }
        for (int l = 0; l < e.lineCount; ++l) {
            if (stop.terminate())
                return;
            line(l);
        }
        complete_ = true;
    }
    int cellVar(int c) const { return cellVar_[c]; }
    bool complete() const { return complete_; }

private:
    void clause(std::initializer_list<int> lits)
    {
        for (int lit : lits)
            if (lit == True)
                return;
        for (int lit : lits)
            if (lit != False)
                s_.add(lit);
        s_.add(0); // an empty clause makes the formula unsatisfiable, as it should
    }

    void line(int l)
    {
        const int n = e_.lengthOf(l);
        const int k = e_.runCount(l);
        const int* runs = e_.runsOf(l);
        auto x = [&](int i) { return cellVar_[e_.cellOf(l, i)]; };
        if (k == 0) {
            for (int i = 0; i < n; ++i)
                clause({-x(i)});
            return;
        }
        lo_.assign(k, 0);
        hi_.assign(k, 0);
        int pos = 0;
        for (int j = 0; j < k; ++j) {
            lo_[j] = pos;
            pos += runs[j] + 1;
        }
        pos = n;
        for (int j = k - 1; j >= 0; --j) {
            hi_[j] = pos - runs[j];
            pos = hi_[j] - 1;
        }
        base_.assign(k, 0);
        for (int j = 0; j < k; ++j) {
            base_[j] = next_;
            next_ += hi_[j] - lo_[j]; // variables for p in [lo, hi)
        }
        // start_j <= p
        auto le = [&](int j, int p) {
            if (p < lo_[j])
                return False;
            if (p >= hi_[j])
                return True;
            return base_[j] + (p - lo_[j]);
        };
        for (int j = 0; j < k; ++j) {
            for (int p = lo_[j]; p + 1 < hi_[j]; ++p)
                clause({-le(j, p), le(j, p + 1)});
            if (j + 1 < k)
                for (int p = lo_[j + 1]; p < hi_[j + 1]; ++p)
                    clause({-le(j + 1, p), le(j, p - runs[j] - 1)});
        }
        {
            // With runs 0 … j started by cell i and run j + 1 not yet, the cell is filled exactly
            // when run j started after i − len_j; with none started it is empty.
            for (int i = 0; i < n; ++i) {
                clause({le(0, i), -x(i)});
                for (int j = 0; j < k; ++j) {
                    if (i < lo_[j])
                        break;
                    const int started = le(j, i);
                    const int nextStarted = j + 1 < k ? le(j + 1, i) : False;
                    if (nextStarted == True)
                        continue;
                    const int endedBefore = le(j, i - runs[j]);
                    clause({-started, endedBefore, x(i)});
                    clause({-started, nextStarted, -endedBefore, -x(i)});
                }
            }
        }
    }

    const Engine& e_;
    CaDiCaL::Solver& s_;
    std::vector<int> cellVar_;
    std::vector<int> lo_, hi_, base_;
    int next_ = 1;
    bool complete_ = false;
};


// One CaDiCaL instance over the encoding, resumable: run() goes on from where a conflict limit
// stopped it, first to a solution, then to a second one (or the proof there is none).
class SatRun {
public:
    SatRun(const Engine& e, const std::vector<Cell>& grid, SecondSolution second, const Found& found,
           const Budget& budget, const std::atomic<bool>& done, bool satConfiguration)
        : e_(e), grid_(grid), second_(second), stop_(budget, done)
    {
        try {
            start(found, satConfiguration);
        } catch (...) {
            solver_.release(); // see broken()
            throw;
        }
    }
    ~SatRun()
    {
        if (!solver_)
            return;
        s_.disconnect_terminator();
        s_.disconnect_learner();
    }

    // Fixpoint: decided (found holds the solutions); Spent: stopped or out of conflicts (see paused).
    Outcome run(int conflictLimit)
    {
        try {
            return steps(conflictLimit);
        } catch (...) {
            solver_.release(); // see broken()
            throw;
        }
    }

    std::uint64_t conflicts() const { return conflicts_.count; }
    Found found;
    std::uint64_t nodes = 0;
    bool paused = false;

private:
    // CaDiCaL is not safe against a std::bad_alloc thrown inside it: its destructor then frees blocks it
    // never finished setting up. Such an instance is left, never deleted.
    void start(const Found& found, bool satConfiguration)
    {
        this->found = found;
        s_.set("quiet", 1);
        if (satConfiguration)
            s_.configure("sat");
        if (e_.cells() > LargeBoard) {
            // Inprocessing on a formula this size looks at the terminator too rarely: the run outlasted
            // its budget by seconds, and made a third as many conflicts in it.
            for (const char* option : {"elim", "subsume", "probe", "vivify"})
                s_.set(option, 0);
        }
        s_.connect_terminator(&stop_);
        s_.connect_learner(&conflicts_);
        enc_.emplace(e_, grid_, s_, stop_);
    }

    Outcome steps(int conflictLimit)
    {
        paused = false;
        if (!enc_->complete())
            return Outcome::Spent;
        auto solve = [&]() {
            if (conflictLimit >= 0)
                s_.limit("conflicts", conflictLimit);
            const int r = s_.solve();
            if (r == 0 && conflictLimit >= 0 && !stopped())
                paused = true;
            return r;
        };
        const int cells = e_.cells();
        if (stage_ == 0) {
            const int r = solve();
            if (r == 0)
                return Outcome::Spent;
            if (r == 20)
                return found.solutions.empty() ? Outcome::Contradiction : Outcome::Fixpoint;
            found.add(model());
            if (found.two())
                return Outcome::Fixpoint;
            stage_ = 1;
        }
        const Picture& first = found.solutions.front();
        if (second_ == SecondSolution::Blocking) {
            if (stage_ == 1) {
                for (int c = 0; c < cells; ++c)
                    if (grid_[c] == Cell::Unknown)
                        s_.add(first.cells[c] ? -enc_->cellVar(c) : enc_->cellVar(c));
                s_.add(0);
                stage_ = 2;
            }
            const int r = solve();
            if (r == 0)
                return Outcome::Spent;
            if (r == 10)
                found.add(model());
            return Outcome::Fixpoint;
        }
        // One cell at a time: a solution that differs there, or a proof that none does.
        for (; cell_ < cells; ++cell_) {
            if (grid_[cell_] != Cell::Unknown)
                continue;
            const int same = first.cells[cell_] ? enc_->cellVar(cell_) : -enc_->cellVar(cell_);
            if (s_.fixed(same) > 0)
                continue;
            ++nodes;
            s_.assume(-same);
            const int r = solve();
            if (r == 0)
                return Outcome::Spent;
            if (r == 10) {
                found.add(model());
                return Outcome::Fixpoint;
            }
            s_.add(same);
            s_.add(0);
        }
        return Outcome::Fixpoint;
    }

    bool stopped() { return stop_.terminate(); }
    Picture model()
    {
        Picture p(e_.width, e_.height);
        for (int c = 0; c < e_.cells(); ++c)
            p.cells[c] = s_.val(enc_->cellVar(c)) > 0 ? 1 : 0;
        return p;
    }

    const Engine& e_;
    const std::vector<Cell>& grid_;
    SecondSolution second_;
    std::unique_ptr<CaDiCaL::Solver> solver_ = std::make_unique<CaDiCaL::Solver>();
    CaDiCaL::Solver& s_ = *solver_;
    Stop stop_;
    ConflictCount conflicts_;
    std::optional<Encoding> enc_;
    int stage_ = 0;
    int cell_ = 0;
};

// Freeing a 200 × 200 board's SAT instance takes a third of a second: it is done on a thread of its own,
// so the verdict does not wait for it. Never destroyed, as such a thread may outlast main.
struct Freeing {
    std::mutex mutex;
    std::condition_variable idle;
    int pending = 0;
};

Freeing& freeing()
{
    static Freeing* const f = new Freeing;
    return *f;
}

void freeInBackground(std::unique_ptr<SatRun> first, std::unique_ptr<SatRun> rival)
{
    Freeing& f = freeing();
    {
        std::lock_guard<std::mutex> lock(f.mutex);
        ++f.pending;
    }
    auto release = [&f, first = std::move(first), rival = std::move(rival)]() mutable {
        first.reset();
        rival.reset();
        std::lock_guard<std::mutex> lock(f.mutex);
        if (--f.pending == 0)
            f.idle.notify_all();
    };
    try {
        std::thread(std::move(release)).detach();
    } catch (...) {
        // No thread to be had: freed here, when `release` goes out of scope.
        std::lock_guard<std::mutex> lock(f.mutex);
        if (--f.pending == 0)
            f.idle.notify_all();
    }
}

// CaDiCaL on what propagation and probing left. A run that outlasts a few thousand conflicts is
// raced, on a second core, against one in CaDiCaL's configuration for satisfiable formulas: on the
// hardest corpus puzzles each of the two was sometimes two or three times faster than the other.
Outcome satSearch(Engine& e, const std::vector<Cell>& grid, const Limits& limits, Budget& budget,
                  Effort& effort, Found& found)
{
    constexpr int QuickConflicts = 3000;
    std::atomic<bool> done{false};
    auto first = std::make_unique<SatRun>(e, grid, limits.second, found, budget, done, false);
    Outcome o = first->run(QuickConflicts);
    std::unique_ptr<SatRun> rival;
    Outcome rivalOutcome = Outcome::Spent;
    bool rivalWon = false;
    if (o == Outcome::Spent && first->paused) {
        std::thread other;
        std::atomic<int> winner{-1};
        if (std::thread::hardware_concurrency() > 1) {
            try {
                // The rival encodes on its own thread, so the first run goes on meanwhile. Out of memory,
                // it gives up and the first run goes on alone.
                other = std::thread([&]() {
                    try {
                        rival = std::make_unique<SatRun>(e, grid, limits.second, found, budget, done, true);
                        rivalOutcome = rival->run(-1);
                    } catch (const std::bad_alloc&) {
                        rival.reset();
                        rivalOutcome = Outcome::Spent;
                    }
                    int none = -1;
                    if (rivalOutcome != Outcome::Spent && winner.compare_exchange_strong(none, 1))
                        done = true;
                });
            } catch (const std::system_error&) {
                // No thread to be had: the first run goes on alone.
            }
        }
        // Joined on every way out, a thrown std::bad_alloc included.
        struct Join {
            std::thread& thread;
            std::atomic<bool>& done;
            ~Join()
            {
                done = true;
                if (thread.joinable())
                    thread.join();
            }
        } join{other, done};
        o = first->run(-1);
        int none = -1;
        if (o != Outcome::Spent && winner.compare_exchange_strong(none, 0))
            done = true;
        done = true;
        if (other.joinable())
            other.join();
        rivalWon = winner.load() == 1;
    }
    SatRun& best = rivalWon ? *rival : *first;
    if (rivalWon)
        o = rivalOutcome;
    effort.conflicts += first->conflicts() + (rival ? rival->conflicts() : 0);
    effort.nodes += first->nodes + (rival ? rival->nodes : 0);
    found = std::move(best.found);
    if (o == Outcome::Spent)
        budget.check();
    if (e.cells() > LargeBoard)
        freeInBackground(std::move(first), std::move(rival));
    return o;
}

} // namespace

void awaitFreed()
{
    Freeing& f = freeing();
    std::unique_lock<std::mutex> lock(f.mutex);
    f.idle.wait(lock, [&f] { return f.pending == 0; });
}

bool propagateLines(const Puzzle& puzzle, std::vector<Cell>& grid)
{
    Engine e(puzzle);
    if (static_cast<int>(grid.size()) != e.cells() || !fits(e))
        return false;
    Limits none;
    none.seconds = 0;
    Budget budget(none);
    Effort effort;
    e.seedAll();
    return e.propagate(grid.data(), budget, effort) == Outcome::Fixpoint;
}

Result solvePuzzle(const Puzzle& puzzle, const Limits& limits)
{
    awaitFreed(); // the last large solve's memory back first, before this one's clock starts
    Budget budget(limits);
    Result result;
    // One engine per thread, so a small puzzle's solve allocates next to nothing.
    thread_local Engine engine;
    Engine& e = engine;
    e.load(puzzle);
    std::vector<Cell> grid(e.cells(), Cell::Unknown);
    Found found;

    auto done = [&](Verdict v) {
        result.verdict = v;
        if (v == Verdict::Undecided)
            result.cancelled = budget.cancelled();
        if (v == Verdict::Unique || v == Verdict::Multiple)
            result.solutions = std::move(found.solutions);
        result.milliseconds = budget.milliseconds();
        return result;
    };

    if (!fits(e)) {
        result.lineLogic = grid;
        return done(Verdict::None);
    }
    e.seedBlank();
    Outcome o = e.propagate(grid.data(), budget, result.effort);
    result.lineLogic = grid;
    if (o == Outcome::Spent)
        return done(Verdict::Undecided);
    if (o == Outcome::Contradiction)
        return done(Verdict::None);
    if (decided(grid)) {
        result.lineSolved = true;
        found.add(pictureOfGrid(e, grid.data()));
        return done(Verdict::Unique);
    }

    if (limits.probing) {
        // A fifth of the budget: on 200 × 200 boards one sweep of probes would take all of it.
        o = probe(e, grid, budget, result.effort, found, budget.share(0.2));
        if (o == Outcome::Spent)
            return done(Verdict::Undecided);
        if (found.two())
            return done(Verdict::Multiple);
        if (o == Outcome::Contradiction)
            return done(found.solutions.empty() ? Verdict::None : Verdict::Unique);
        if (decided(grid)) {
            found.add(pictureOfGrid(e, grid.data()));
            return done(found.two() ? Verdict::Multiple : Verdict::Unique);
        }
    }

    if (limits.backend == Backend::Search)
        o = search(e, grid, budget, result.effort, found);
    else
        o = satSearch(e, grid, limits, budget, result.effort, found);
    if (o == Outcome::Spent)
        return done(Verdict::Undecided);
    if (found.two())
        return done(Verdict::Multiple);
    return done(found.solutions.empty() ? Verdict::None : Verdict::Unique);
}

} // namespace solve
