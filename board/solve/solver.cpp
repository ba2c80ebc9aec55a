// Whole-puzzle solving: line propagation over a queue of changed lines, probing, then a complete
// back end (CaDiCaL or a depth-first search) that stops at two solutions.
#include "solve/solver.h"

#include <cadical.hpp>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <string>
#include <optional>
#include <cstdio>
#include <cstdlib>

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
    explicit Engine(const Puzzle& p) : width(p.width), height(p.height)
    {
        lineCount = width + height;
        first.resize(lineCount + 1);
        for (int l = 0; l < lineCount; ++l) {
            const Clue& clue = l < height ? p.rows[l] : p.columns[l - height];
            first[l] = static_cast<int>(runs.size());
            runs.insert(runs.end(), clue.begin(), clue.end());
        }
        first[lineCount] = static_cast<int>(runs.size());
        buffer.resize(std::max(width, height));
        before.resize(std::max(width, height));
        queue.resize(lineCount);
        queued.assign(lineCount, 0);
    }

    int width;
    int height;
    int lineCount;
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
        head_ = size_ = 0;
        std::fill(queued.begin(), queued.end(), 0);
        for (int l = 0; l < lineCount; ++l)
            push(l);
    }
    // Clears the queue, then adds the row and column through one cell.
    void seedCell(int cell)
    {
        head_ = size_ = 0;
        std::fill(queued.begin(), queued.end(), 0);
        pushCell(cell);
    }
    void pushCell(int cell)
    {
        push(cell / width);
        push(height + cell % width);
    }

    // Solves queued lines until none is left; every line whose cells change queues its crossings.
    Outcome propagate(Cell* grid, Budget& budget, Effort& effort)
    {
        while (size_ > 0) {
            const int l = queue[head_];
            head_ = head_ + 1 == lineCount ? 0 : head_ + 1;
            --size_;
            queued[l] = 0;
            if (budget.spent())
                return Outcome::Spent;
            const int n = lengthOf(l);
            ++effort.lines;
            if (n <= LineSolver::MaxBitsLength) {
                std::uint64_t filled = 0, empty = 0;
                const Cell* g = l < height ? grid + l * width : grid + (l - height);
                const int step = l < height ? 1 : width;
                for (int i = 0; i < n; ++i) {
                    const Cell c = g[i * step];
                    filled |= std::uint64_t(c == Cell::Filled) << i;
                    empty |= std::uint64_t(c == Cell::Empty) << i;
                }
                const std::uint64_t known = filled | empty;
                if (!solver.solveBits(runsOf(l), runCount(l), n, filled, empty))
                    return Outcome::Contradiction;
                for (std::uint64_t fresh = (filled | empty) & ~known; fresh; fresh &= fresh - 1) {
                    const int i = __builtin_ctzll(fresh);
                    grid[cellOf(l, i)] = (filled >> i & 1) ? Cell::Filled : Cell::Empty;
                    push(l < height ? height + i : i);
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
                const int cell = cellOf(l, i);
                grid[cell] = line[i];
                push(l < height ? height + i : i);
            }
        }
        return Outcome::Fixpoint;
    }

private:
    void push(int l)
    {
        if (queued[l])
            return;
        queued[l] = 1;
        int tail = head_ + size_;
        if (tail >= lineCount)
            tail -= lineCount;
        queue[tail] = l;
        ++size_;
    }

    LineSolver solver;
    std::vector<Cell> buffer;
    std::vector<Cell> before;
    std::vector<int> queue;
    std::vector<std::uint8_t> queued;
    int head_ = 0;
    int size_ = 0;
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
// both values agree on are fixed too. Solutions met on the way are kept.
Outcome probe(Engine& e, std::vector<Cell>& grid, Budget& budget, Effort& effort, Found& found)
{
    const int cells = e.cells();
    std::vector<Cell> tried[2] = {std::vector<Cell>(cells), std::vector<Cell>(cells)};
    bool changed = true;
    while (changed) {
        changed = false;
        for (int c = 0; c < cells; ++c) {
            if (grid[c] != Cell::Unknown)
                continue;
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
constexpr int False = -True;

class Stop : public CaDiCaL::Terminator {
public:
    explicit Stop(Budget& budget) : budget_(budget) {}
    bool terminate() override { return budget_.check(); }

private:
    Budget& budget_;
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

// For one line, how many placements of its runs keep the known cells, per run and start:
// ways[j * n + p] (the line's total is their sum over p for any j). Empty when none fits.
void countPlacements(const int* runs, int k, const Cell* line, int n, std::vector<double>& ways)
{
    const int stride = n + 1;
    std::vector<int> eb(n + 1, 0), fb(n + 1, 0);
    for (int i = 0; i < n; ++i) {
        eb[i + 1] = eb[i] + (line[i] == Cell::Empty);
        fb[i + 1] = fb[i] + (line[i] == Cell::Filled);
    }
    std::vector<double> L(static_cast<std::size_t>(k + 1) * stride, 0), R(static_cast<std::size_t>(k + 1) * stride, 0);
    for (int i = 0; i <= n; ++i)
        L[i] = fb[i] == 0;
    for (int j = 1; j <= k; ++j) {
        const int len = runs[j - 1];
        for (int i = 1; i <= n; ++i) {
            double v = line[i - 1] != Cell::Filled ? L[j * stride + i - 1] : 0;
            if (i >= len && eb[i] == eb[i - len]) {
                const int a = i - len;
                v += j == 1 ? L[a] : (a >= 1 && line[a - 1] != Cell::Filled ? L[(j - 1) * stride + a - 1] : 0);
            }
            L[j * stride + i] = v;
        }
    }
    for (int i = 0; i <= n; ++i)
        R[k * stride + i] = fb[n] - fb[i] == 0;
    for (int j = k - 1; j >= 0; --j) {
        const int len = runs[j];
        for (int i = n - 1; i >= 0; --i) {
            double v = line[i] != Cell::Filled ? R[j * stride + i + 1] : 0;
            if (i + len <= n && eb[i + len] == eb[i]) {
                const int e = i + len;
                v += j == k - 1 ? R[k * stride + e] : (e < n && line[e] != Cell::Filled ? R[(j + 1) * stride + e + 1] : 0);
            }
            R[j * stride + i] = v;
        }
    }
    ways.assign(static_cast<std::size_t>(k) * n, 0);
    for (int j = 0; j < k; ++j) {
        const int len = runs[j];
        for (int st = 0; st + len <= n; ++st) {
            if (eb[st + len] != eb[st])
                continue;
            const double left = j == 0 ? L[st] : (st >= 1 && line[st - 1] != Cell::Filled ? L[j * stride + st - 1] : 0);
            const int e = st + len;
            const double right = j == k - 1 ? R[(j + 1) * stride + e]
                                             : (e < n && line[e] != Cell::Filled ? R[(j + 1) * stride + e + 1] : 0);
            ways[static_cast<std::size_t>(j) * n + st] = left * right;
        }
    }
}

// Each cell is a variable; each run j of a line has order variables "run j starts at or before p"
// over the starts its line leaves it; a cell is filled exactly when some run covers it.
class Encoding {
public:
    Encoding(const Engine& e, const std::vector<Cell>& grid, CaDiCaL::Solver& s) : e_(e), grid_(grid), s_(s)
    {
        odds_.assign(2 * static_cast<std::size_t>(e.cells()), 0.5);
        cellVar_.resize(e.cells());
        for (int c = 0; c < e.cells(); ++c) {
            cellVar_[c] = next_++;
            if (grid[c] != Cell::Unknown)
                clause({grid[c] == Cell::Filled ? cellVar_[c] : -cellVar_[c]});
        }
        for (int l = 0; l < e.lineCount; ++l)
            line(l);
        static const bool phases = std::getenv("SOLVE_ODDS") != nullptr;
        if (phases)
            for (int c = 0; c < e.cells(); ++c) {
                const double r = odds_[2 * c], k = odds_[2 * c + 1];
                s_.phase(r * k > (1 - r) * (1 - k) ? cellVar_[c] : -cellVar_[c]);
            }
    }
    int cellVar(int c) const { return cellVar_[c]; }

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
        static const bool phases = std::getenv("SOLVE_ODDS") != nullptr;
        if (phases) {
            known_.resize(n);
            for (int i = 0; i < n; ++i)
                known_[i] = grid_[e_.cellOf(l, i)];
            countPlacements(runs, k, known_.data(), n, ways_);
            double total = 0;
            for (int p = 0; p < n; ++p)
                total += ways_[p];
            if (total > 0) {
                std::vector<double> cover(n + 1, 0);
                for (int j = 0; j < k; ++j) {
                    double below = 0;
                    for (int p = 0; p < n; ++p) {
                        const double w = ways_[static_cast<std::size_t>(j) * n + p];
                        below += w;
                        if (p >= lo_[j] && p < hi_[j])
                            s_.phase(below >= total / 2 ? base_[j] + (p - lo_[j]) : -(base_[j] + (p - lo_[j])));
                        if (w > 0) {
                            cover[p] += w;
                            cover[p + runs[j]] -= w;
                        }
                    }
                }
                double run = 0;
                for (int i = 0; i < n; ++i) {
                    run += cover[i];
                    odds_[2 * static_cast<std::size_t>(e_.cellOf(l, i)) + (l < e_.height ? 0 : 1)] = run / total;
                }
            }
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
        // covered by run j: start_j <= i and not start_j <= i − len
        std::vector<int> covers;
        for (int i = 0; i < n; ++i) {
            covers.clear();
            bool always = false;
            for (int j = 0; j < k; ++j) {
                if (i < lo_[j] || i >= hi_[j] + runs[j])
                    continue;
                const int a = le(j, i), b = le(j, i - runs[j]);
                clause({-a, b, x(i)});
                int y;
                if (a == False || b == True)
                    continue;
                if (a == True && b == False) {
                    always = true;
                    continue;
                }
                if (a == True)
                    y = -b;
                else if (b == False)
                    y = a;
                else {
                    y = next_++;
                    clause({-y, a});
                    clause({-y, -b});
                }
                covers.push_back(y);
            }
            if (always)
                continue;
            s_.add(-x(i));
            for (int y : covers)
                s_.add(y);
            s_.add(0);
        }
    }

    const Engine& e_;
    const std::vector<Cell>& grid_;
    CaDiCaL::Solver& s_;
    std::vector<int> cellVar_;
    std::vector<int> lo_, hi_, base_;
    std::vector<double> odds_, ways_;
    std::vector<Cell> known_;
    int next_ = 1;
};

// Each line as the automaton of its runs, unrolled over its cells: a variable per state reachable
// at each cell (given what is known) and per transition between them; unit propagation over this
// decides every cell the exact line solver would (arc consistency of the line).
class AutomatonEncoding {
public:
    AutomatonEncoding(const Engine& e, const std::vector<Cell>& grid, CaDiCaL::Solver& s)
        : e_(e), grid_(grid), s_(s)
    {
        cellVar_.resize(e.cells());
        for (int c = 0; c < e.cells(); ++c) {
            cellVar_[c] = next_++;
            if (grid[c] != Cell::Unknown)
                add({grid[c] == Cell::Filled ? cellVar_[c] : -cellVar_[c]});
        }
        for (int l = 0; l < e.lineCount; ++l)
            line(l);
    }
    int cellVar(int c) const { return cellVar_[c]; }

private:
    void add(std::initializer_list<int> lits)
    {
        for (int lit : lits)
            if (lit == True)
                return;
        for (int lit : lits)
            if (lit != False)
                s_.add(lit);
        s_.add(0);
    }
    void addAll(const std::vector<int>& lits)
    {
        for (int lit : lits)
            if (lit == True)
                return;
        for (int lit : lits)
            if (lit != False)
                s_.add(lit);
        s_.add(0);
    }

    // The state after reading value v (1 filled) in state q, or −1.
    int step(int q, int v) const
    {
        if (v == 1)
            return q < m_ && pattern_[q] ? q + 1 : -1;
        if (q < m_ && !pattern_[q])
            return q + 1;
        if (q == 0 || q == m_ || !pattern_[q - 1])
            return q;
        return -1;
    }

    void line(int l)
    {
        const int n = e_.lengthOf(l);
        const int k = e_.runCount(l);
        const int* runs = e_.runsOf(l);
        pattern_.clear();
        for (int j = 0; j < k; ++j) {
            pattern_.insert(pattern_.end(), runs[j], 1);
            if (j + 1 < k)
                pattern_.push_back(0);
        }
        m_ = static_cast<int>(pattern_.size());
        const int states = m_ + 1;
        auto allowed = [&](int i, int v) {
            const Cell c = grid_[e_.cellOf(l, i)];
            return c == Cell::Unknown || (c == Cell::Filled) == (v == 1);
        };
        // Reachable from the start and able to reach the end, with the known cells.
        fwd_.assign(static_cast<std::size_t>(n + 1) * states, 0);
        bwd_.assign(static_cast<std::size_t>(n + 1) * states, 0);
        auto at = [states](std::vector<std::uint8_t>& t, int i, int q) -> std::uint8_t& {
            return t[static_cast<std::size_t>(i) * states + q];
        };
        at(fwd_, 0, 0) = 1;
        for (int i = 0; i < n; ++i)
            for (int q = std::max(0, i - (n - m_)); q <= std::min(i, m_); ++q)
                if (at(fwd_, i, q))
                    for (int v = 0; v < 2; ++v) {
                        const int t = step(q, v);
                        if (t >= 0 && allowed(i, v))
                            at(fwd_, i + 1, t) = 1;
                    }
        at(bwd_, n, m_) = 1;
        for (int i = n - 1; i >= 0; --i)
            for (int q = 0; q <= m_; ++q)
                for (int v = 0; v < 2; ++v) {
                    const int t = step(q, v);
                    if (t >= 0 && allowed(i, v) && at(bwd_, i + 1, t))
                        at(bwd_, i, q) = 1;
                }
        // State literals: constants at both ends, a variable for each state alive in between.
        stateLit_.assign(static_cast<std::size_t>(n + 1) * states, False);
        for (int i = 0; i <= n; ++i)
            for (int q = 0; q <= m_; ++q)
                if (at(fwd_, i, q) && at(bwd_, i, q))
                    stateLit_[static_cast<std::size_t>(i) * states + q] = (i == 0 || i == n) ? True : next_++;
        auto state = [&](int i, int q) { return stateLit_[static_cast<std::size_t>(i) * states + q]; };
        if (state(0, 0) == False) {
            add({}); // no placement at all
            return;
        }
        in_.assign(static_cast<std::size_t>(n + 1) * states, std::vector<int>());
        std::vector<int> out, reads[2];
        for (int i = 0; i < n; ++i) {
            const int x = cellVar_[e_.cellOf(l, i)];
            reads[0].assign(1, x);   // not filled → some transition reading 0
            reads[1].assign(1, -x);  // filled → some transition reading 1
            for (int q = 0; q <= m_; ++q) {
                const int sq = state(i, q);
                if (sq == False)
                    continue;
                out.assign(1, -sq);
                for (int v = 0; v < 2; ++v) {
                    const int xv = v ? x : -x;
                    const int t = step(q, v);
                    const int st = t >= 0 ? state(i + 1, t) : False;
                    if (st == False || !allowed(i, v)) {
                        add({-sq, -xv});
                        continue;
                    }
                    const int tr = next_++;
                    add({-tr, sq});
                    add({-tr, xv});
                    add({-tr, st});
                    add({-sq, -xv, tr});
                    out.push_back(tr);
                    reads[v].push_back(tr);
                    in_[static_cast<std::size_t>(i + 1) * states + t].push_back(tr);
                }
                addAll(out);
            }
            addAll(reads[0]);
            addAll(reads[1]);
        }
        for (int i = 1; i <= n; ++i)
            for (int q = 0; q <= m_; ++q) {
                const int sq = state(i, q);
                if (sq == False)
                    continue;
                auto& list = in_[static_cast<std::size_t>(i) * states + q];
                list.push_back(-sq);
                addAll(list);
            }
    }

    const Engine& e_;
    const std::vector<Cell>& grid_;
    CaDiCaL::Solver& s_;
    std::vector<int> cellVar_;
    std::vector<std::uint8_t> pattern_;
    int m_ = 0;
    std::vector<std::uint8_t> fwd_, bwd_;
    std::vector<int> stateLit_;
    std::vector<std::vector<int>> in_;
    int next_ = 1;
};

Outcome satSearch(Engine& e, const std::vector<Cell>& grid, const Limits& limits, Budget& budget,
                  Effort& effort, Found& found)
{
    CaDiCaL::Solver s;
    s.set("quiet", std::getenv("SOLVE_STATS") ? 0 : 1);
    if (const char* c = std::getenv("SOLVE_CONFIG"))
        s.configure(c);
    if (const char* c = std::getenv("SOLVE_OPTS")) {
        std::string all = c;
        std::size_t at = 0;
        while (at < all.size()) {
            std::size_t end = all.find(',', at);
            if (end == std::string::npos) end = all.size();
            const std::string opt = all.substr(at, end - at);
            const std::size_t eq = opt.find('=');
            s.set(opt.substr(0, eq).c_str(), std::atoi(opt.substr(eq + 1).c_str()));
            at = end + 1;
        }
    }
    if (const char* c = std::getenv("SOLVE_PHASE"))
        s.set("phase", std::atoi(c));
    Stop stop(budget);
    ConflictCount conflicts;
    s.connect_terminator(&stop);
    s.connect_learner(&conflicts);
    static const bool orderEncoding = std::getenv("SOLVE_ORDER") != nullptr;
    std::optional<Encoding> orderEnc;
    std::optional<AutomatonEncoding> autoEnc;
    if (orderEncoding)
        orderEnc.emplace(e, grid, s);
    else
        autoEnc.emplace(e, grid, s);
    struct Vars {
        Encoding* a; AutomatonEncoding* b;
        int cellVar(int c) const { return a ? a->cellVar(c) : b->cellVar(c); }
    } enc{orderEnc ? &*orderEnc : nullptr, autoEnc ? &*autoEnc : nullptr};
    const int cells = e.cells();

    auto model = [&]() {
        Picture p(e.width, e.height);
        for (int c = 0; c < cells; ++c)
            p.cells[c] = s.val(enc.cellVar(c)) > 0 ? 1 : 0;
        return p;
    };
    auto finish = [&](Outcome o) {
        effort.conflicts += conflicts.count;
        s.disconnect_terminator();
        s.disconnect_learner();
        return o;
    };

    // Start from the solutions probing may have met: the first is then known without a solve.
    if (std::getenv("SOLVE_DEBUG"))
        std::fprintf(stderr, "vars %d clauses %lld\n", s.vars(), (long long)s.irredundant());
    int r = s.solve();
    if (std::getenv("SOLVE_STATS"))
        s.statistics();
    if (std::getenv("SOLVE_DEBUG"))
        std::fprintf(stderr, "first solve %d after %.1f ms, %llu conflicts\n", r, budget.milliseconds(), (unsigned long long)conflicts.count);
    if (r == 0)
        return finish(Outcome::Spent);
    if (r == 20)
        return finish(found.solutions.empty() ? Outcome::Contradiction : Outcome::Fixpoint);
    found.add(model());
    if (found.two())
        return finish(Outcome::Fixpoint);
    const Picture first = found.solutions.front();

    if (limits.second == SecondSolution::Blocking) {
        for (int c = 0; c < cells; ++c)
            if (grid[c] == Cell::Unknown)
                s.add(first.cells[c] ? -enc.cellVar(c) : enc.cellVar(c));
        s.add(0);
        r = s.solve();
        if (r == 0)
            return finish(Outcome::Spent);
        if (r == 10)
            found.add(model());
        return finish(Outcome::Fixpoint);
    }

    for (int c = 0; c < cells; ++c) {
        if (grid[c] != Cell::Unknown)
            continue;
        const int same = first.cells[c] ? enc.cellVar(c) : -enc.cellVar(c);
        if (s.fixed(same) > 0)
            continue;
        ++effort.nodes;
        s.assume(-same);
        r = s.solve();
        if (r == 0)
            return finish(Outcome::Spent);
        if (r == 10) {
            found.add(model());
            return finish(Outcome::Fixpoint);
        }
        s.add(same);
        s.add(0);
    }
    return finish(Outcome::Fixpoint);
}

} // namespace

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
    Budget budget(limits);
    Result result;
    Engine e(puzzle);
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
    e.seedAll();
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

    if (std::getenv("SOLVE_DEBUG"))
        std::fprintf(stderr, "propagated after %.1f ms\n", budget.milliseconds());
    if (limits.probing) {
        o = probe(e, grid, budget, result.effort, found);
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

    if (std::getenv("SOLVE_DEBUG"))
        std::fprintf(stderr, "probed after %.1f ms, %d unknown\n", budget.milliseconds(), (int)std::count(grid.begin(), grid.end(), Cell::Unknown));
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
