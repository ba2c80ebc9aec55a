// Line propagation over a queue of changed lines. Each line's cells are kept as masks (one to four
// words) between its solves in one propagation, so a line is read from the grid at most once.
#include "solve/propagation.h"

#include <algorithm>
#include <cstring>

namespace solve {

namespace {

// The cells of a line of `length` that word `w` holds; a line of 63 cells has a second word that holds none.
std::uint64_t cellsOfWord(int length, int w)
{
    const int bits = length - 64 * w;
    return bits >= 64 ? ~std::uint64_t(0) : bits <= 0 ? 0 : (std::uint64_t(1) << bits) - 1;
}

} // namespace

void Propagator::load(const Puzzle& p)
{
    width = p.width;
    height = p.height;
    lineCount = width + height;
    std::size_t most = 1;
    for (const Clue& c : p.rows)
        most = std::max(most, c.size());
    for (const Clue& c : p.columns)
        most = std::max(most, c.size());
    capacity_ = static_cast<int>(most);
    runs_.resize(static_cast<std::size_t>(lineCount) * capacity_);
    count_.resize(lineCount);
    for (int l = 0; l < lineCount; ++l) {
        const Clue& clue = l < height ? p.rows[l] : p.columns[l - height];
        std::copy(clue.begin(), clue.end(), runs_.begin() + static_cast<std::ptrdiff_t>(l) * capacity_);
        count_[l] = static_cast<int>(clue.size());
    }
    resizeBuffers();
}

void Propagator::load(int w, int h, int maxRuns)
{
    width = w;
    height = h;
    lineCount = w + h;
    capacity_ = std::max(maxRuns, 1);
    runs_.resize(static_cast<std::size_t>(lineCount) * capacity_);
    count_.assign(lineCount, 0);
    resizeBuffers();
}

void Propagator::setClue(int l, const int* runs, int k)
{
    std::copy(runs, runs + k, runs_.begin() + static_cast<std::ptrdiff_t>(l) * capacity_);
    count_[l] = k;
    forgetEnds(l);
}

void Propagator::resizeBuffers()
{
    stride_ = std::max(LineSolver::wordsFor(width), LineSolver::wordsFor(height));
    pending_.assign((lineCount + 63) / 64, 0);
    filled_.assign(static_cast<std::size_t>(lineCount) * stride_, 0);
    empty_.assign(static_cast<std::size_t>(lineCount) * stride_, 0);
    maskEpoch_.assign(lineCount, 0);
    ends_.resize(lineCount);
    forgetAllEnds();
    blank_ = false;
}

void Propagator::forgetAllEnds()
{
    for (int l = 0; l < lineCount; ++l)
        forgetEnds(l);
}

bool Propagator::fits() const
{
    long long rowCells = 0, columnCells = 0;
    for (int l = 0; l < lineCount; ++l) {
        const int k = runCount(l);
        long long least = k > 0 ? k - 1 : 0;
        long long sum = 0;
        for (int j = 0; j < k; ++j)
            sum += runsOf(l)[j];
        least += sum;
        if (least > lengthOf(l))
            return false;
        (l < height ? rowCells : columnCells) += sum;
    }
    return rowCells == columnCells;
}

void Propagator::seedAll()
{
    clearQueue();
    for (int l = 0; l < lineCount; ++l)
        push(l);
}

void Propagator::seedBlank()
{
    seedAll();
    blank_ = true;
}

void Propagator::seedCell(int cell)
{
    clearQueue();
    pushCell(cell);
}

void Propagator::clearQueue() { std::fill(pending_.begin(), pending_.end(), 0); }

// Queues lines from + i for every bit i of `lines`.
void Propagator::pushMask(std::uint64_t lines, int from)
{
    const int w = from >> 6, b = from & 63;
    pending_[w] |= lines << b;
    if (b && (lines >> (64 - b)))
        pending_[w + 1] |= lines >> (64 - b);
}

// The first queued line at or after `from`, wrapping round; −1 when none is queued.
int Propagator::next(int from) const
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

// Line l's known cells as filled and empty masks, one word per 64 cells. Eight cells at a time: a
// cell's value has its filled bit in bit 0 and its empty bit in bit 1, and one multiplication gathers
// bit 0 of eight bytes into one byte.
void Propagator::readLine(const Cell* grid, int l, std::uint64_t* f, std::uint64_t* e) const
{
    static_assert(static_cast<int>(Cell::Filled) == 1 && static_cast<int>(Cell::Empty) == 2);
    constexpr std::uint64_t lows = 0x0101010101010101ULL, gather = 0x0102040810204080ULL;
    const int n = lengthOf(l);
    const bool row = l < height;
    const unsigned char* g = reinterpret_cast<const unsigned char*>(row ? grid + l * width : grid + (l - height));
    const std::size_t step = row ? 1 : width;
    for (int w = 0, words = LineSolver::wordsFor(n); w < words; ++w) {
        std::uint64_t filled = 0, empty = 0;
        const int end = std::min(n, 64 * w + 64);
        int i = 64 * w;
        for (; i + 8 <= end; i += 8) {
            std::uint64_t x;
            if (row) {
                std::memcpy(&x, g + i, 8);
            } else {
                const unsigned char* c = g + i * step;
                x = std::uint64_t(c[0]) | std::uint64_t(c[step]) << 8 | std::uint64_t(c[2 * step]) << 16
                    | std::uint64_t(c[3 * step]) << 24 | std::uint64_t(c[4 * step]) << 32
                    | std::uint64_t(c[5 * step]) << 40 | std::uint64_t(c[6 * step]) << 48
                    | std::uint64_t(c[7 * step]) << 56;
            }
            filled |= ((x & lows) * gather >> 56) << (i & 63);
            empty |= ((x >> 1 & lows) * gather >> 56) << (i & 63);
        }
        for (; i < end; ++i) {
            const unsigned c = g[i * step];
            filled |= std::uint64_t(c & 1) << (i & 63);
            empty |= std::uint64_t(c >> 1) << (i & 63);
        }
        f[w] = filled;
        e[w] = empty;
    }
}

void Propagator::gather(const Cell* grid, int l)
{
    readLine(grid, l, filledOf(l), emptyOf(l));
    maskEpoch_[l] = epoch_;
    forgetEnds(l);
}

// Whether a fully known line's filled cells make exactly its runs.
bool Propagator::matches(int l) const
{
    const int* runs = runsOf(l);
    const int k = runCount(l);
    const int n = lengthOf(l);
    const std::uint64_t* f = filledOf(l);
    if (n <= LineSolver::MaxBitsLength) {
        std::uint64_t filled = f[0];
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
    int j = 0, run = 0;
    for (int i = 0; i <= n; ++i) {
        if (i < n && (f[i >> 6] >> (i & 63) & 1)) {
            ++run;
        } else if (run) {
            if (j == k || runs[j] != run)
                return false;
            ++j;
            run = 0;
        }
    }
    return j == k;
}

namespace {

// The middle's new decided ends (the crossings decided them since the last solve): up to the last empty
// cell before its first open one, and from the first empty cell after its last open one. Their runs are
// checked against the clue's next ones; false when they differ, as no placement then fits.
inline bool growEnds(auto& ends, std::uint64_t filled, std::uint64_t empty, int m, const int* runs)
{
    const std::uint64_t open = ~(filled | empty) & ((std::uint64_t(1) << m) - 1);
    const std::uint64_t before = empty & ((open & -open) - 1);
    const int from = before ? 64 - __builtin_clzll(before) : 0;
    const std::uint64_t after = empty & ~((std::uint64_t(2) << (63 - __builtin_clzll(open))) - 1);
    const int to = after ? __builtin_ctzll(after) : m;
    int first = ends.first, end = ends.end;
    for (std::uint64_t c = filled & ((std::uint64_t(1) << from) - 1); c;) {
        const int at = __builtin_ctzll(c);
        const int len = __builtin_ctzll(~(c >> at));
        if (first == end || runs[first] != len)
            return false;
        ++first;
        c &= c + (std::uint64_t(1) << at);
    }
    for (std::uint64_t c = filled >> to; c;) {
        const int top = 63 - __builtin_clzll(c);
        const int len = __builtin_clzll(~(c << (63 - top)));
        if (first == end || runs[end - 1] != len)
            return false;
        --end;
        c &= ~(((std::uint64_t(2) << (len - 1)) - 1) << (top + 1 - len));
    }
    ends.to = static_cast<std::uint8_t>(ends.from + to);
    ends.from = static_cast<std::uint8_t>(ends.from + from);
    ends.first = static_cast<std::uint8_t>(first);
    ends.end = static_cast<std::uint8_t>(end);
    return true;
}

} // namespace

template <int W>
Outcome Propagator::solveLine(Cell* grid, int l)
{
    const int n = lengthOf(l);
    if (maskEpoch_[l] != epoch_)
        gather(grid, l);
    std::uint64_t* const F = filledOf(l);
    std::uint64_t* const E = emptyOf(l);
    std::uint64_t f[W], e[W], known[W];
    bool full = true;
    for (int w = 0; w < W; ++w) {
        f[w] = F[w];
        e[w] = E[w];
        known[w] = f[w] | e[w];
        full = full && known[w] == cellsOfWord(n, w);
    }
    if (full)
        return matches(l) ? Outcome::Fixpoint : Outcome::Contradiction;
    if (W == 1 && runCount(l) <= 2) {
        // Cutting off one or two runs saves less than keeping the ends costs: the whole line is solved.
        if (!solver_.solveFittingBits(runsOf(l), runCount(l), n, f[0], e[0]))
            return Outcome::Contradiction;
    } else if constexpr (W == 1) {
        // Only the open middle is solved; its ends grow as they are decided.
        Ends& ends = ends_[l];
        int from = ends.from, m = ends.to - from;
        std::uint64_t fm = f[0] >> from & ((std::uint64_t(1) << m) - 1), em = e[0] >> from & ((std::uint64_t(1) << m) - 1);
        // The ends grow only when a whole run is decided there (a filled cell with an empty one between it
        // and the open cells): the solve's work is by runs, so cutting off empty cells alone gains nothing.
        const std::uint64_t open = ~(fm | em) & ((std::uint64_t(1) << m) - 1);
        const std::uint64_t low = (open & -open) - 1, high = ~((std::uint64_t(2) << (63 - __builtin_clzll(open))) - 1);
        const std::uint64_t lowFilled = fm & low, lowEmpty = em & low, highFilled = fm & high, highEmpty = em & high;
        if ((lowFilled && (lowFilled & -lowFilled) < lowEmpty) || (highEmpty && highFilled > (highEmpty & -highEmpty))) {
            if (!growEnds(ends, fm, em, m, runsOf(l)))
                return Outcome::Contradiction;
            fm >>= ends.from - from;
            em >>= ends.from - from;
            from = ends.from;
            m = ends.to - from;
            fm &= (std::uint64_t(1) << m) - 1;
            em &= (std::uint64_t(1) << m) - 1;
            // The runs checked at the ends may leave too few cells for the rest: a solve finds that out,
            // but the blank middle's shortcut needs them to fit.
            if (!(fm | em) && !runsFit(runsOf(l) + ends.first, ends.end - ends.first, m))
                return Outcome::Contradiction;
        }
        if (!solver_.solveFittingBits(runsOf(l) + ends.first, ends.end - ends.first, m, fm, em))
            return Outcome::Contradiction;
        f[0] |= fm << from;
        e[0] |= em << from;
    } else if (!solver_.solveFittingMasks(runsOf(l), runCount(l), n, f, e)) {
        return Outcome::Contradiction;
    }
    // The crossings of the fresh cells are queued at once, a row's being the columns from `height`.
    const bool row = l < height;
    const int at = row ? l : l - height;
    const int atWord = at >> 6;
    const std::uint64_t bit = std::uint64_t(1) << (at & 63);
    Cell* const g = row ? grid + l * width : grid + at;
    const int step = row ? 1 : width;
    const int crossing0 = row ? height : 0;
    for (int w = 0; w < W; ++w) {
        F[w] = f[w];
        E[w] = e[w];
        const std::uint64_t fresh = (f[w] | e[w]) & ~known[w];
        if (!fresh)
            continue;
        pushMask(fresh, crossing0 + 64 * w);
        // Filled cells, then empty ones: one loop each, with no branch on the value to mispredict.
        for (std::uint64_t m = fresh & f[w]; m; m &= m - 1) {
            const int i = 64 * w + __builtin_ctzll(m);
            g[i * step] = Cell::Filled;
            const int crossing = crossing0 + i;
            if (maskEpoch_[crossing] == epoch_)
                filledOf(crossing)[atWord] |= bit;
        }
        for (std::uint64_t m = fresh & e[w]; m; m &= m - 1) {
            const int i = 64 * w + __builtin_ctzll(m);
            g[i * step] = Cell::Empty;
            const int crossing = crossing0 + i;
            if (maskEpoch_[crossing] == epoch_)
                emptyOf(crossing)[atWord] |= bit;
        }
    }
    return Outcome::Fixpoint;
}

Outcome Propagator::propagate(Cell* grid, Budget& budget, Effort& effort)
{
    if (!keepMasks_ || blank_)
        ++epoch_;
    if (blank_) {
        // The grid is all unknown: every line's masks are empty, without reading it.
        blank_ = false;
        std::fill(filled_.begin(), filled_.end(), 0);
        std::fill(empty_.begin(), empty_.end(), 0);
        std::fill(maskEpoch_.begin(), maskEpoch_.end(), epoch_);
        forgetAllEnds();
    }
    const int rowWords = LineSolver::wordsFor(width), columnWords = LineSolver::wordsFor(height);
    int cursor = 0;
    for (;;) {
        const int l = next(cursor);
        if (l < 0)
            return Outcome::Fixpoint;
        cursor = l + 1;
        pending_[l >> 6] &= ~(std::uint64_t(1) << (l & 63));
        if (budget.spent())
            return Outcome::Spent;
        ++effort.lines;
        Outcome o;
        switch (l < height ? rowWords : columnWords) {
        case 1: o = solveLine<1>(grid, l); break;
        case 2: o = solveLine<2>(grid, l); break;
        case 3: o = solveLine<3>(grid, l); break;
        default: o = solveLine<4>(grid, l); break;
        }
        if (o != Outcome::Fixpoint)
            return o;
    }
}

int Propagator::decidedIn(int l) const
{
    int count = 0;
    for (int w = 0, words = LineSolver::wordsFor(lengthOf(l)); w < words; ++w)
        count += __builtin_popcountll(filledOf(l)[w] | emptyOf(l)[w]);
    return count;
}

int Propagator::nthUndecidedIn(int l, int n) const
{
    const int length = lengthOf(l);
    for (int w = 0, words = LineSolver::wordsFor(length); w < words; ++w) {
        std::uint64_t open = ~(filledOf(l)[w] | emptyOf(l)[w]) & cellsOfWord(length, w);
        const int here = __builtin_popcountll(open);
        if (n < here) {
            while (n--)
                open &= open - 1;
            return 64 * w + __builtin_ctzll(open);
        }
        n -= here;
    }
    return -1;
}

bool Propagator::solveAlone(const Cell* grid, int l, std::uint64_t* f, std::uint64_t* e)
{
    readLine(grid, l, f, e);
    return solver_.solveMasks(runsOf(l), runCount(l), lengthOf(l), f, e);
}

} // namespace solve
