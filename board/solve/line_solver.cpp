// The exact line solver on bit masks: which runs can end before each position (from the left) and
// start after it (from the right), each run's positions at once in the bits of one to four words; a
// cell is decided when every placement that both sides allow agrees on it.
#include "solve/line_solver.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace solve {

struct LineScratch {
    // The one-word form: runs fitting before each position from the left, and windows per run length.
    std::uint64_t fromLeft[LineSolver::MaxBitsLength + 2];
    std::uint64_t windows[LineSolver::MaxBitsLength + 2];
    // From the right: where each run may start, the rest fitting after it, and where the runs from it on fit.
    std::uint64_t starts[LineSolver::MaxBitsLength + 2];
    std::uint64_t fromRight[LineSolver::MaxBitsLength + 2];
};

namespace {

using Bits = std::uint64_t;

// Bits of `seeds`, and every bit above one reachable through consecutive bits of `pass`: within each
// block of consecutive bits of pass | seeds, all from its lowest seed up. One addition clears, in
// each block that does not start on a seed, the bits below its first seed.
inline Bits spread(Bits seeds, Bits pass)
{
    // The same steps as the word forms' below, each shortened where one mask holds another (open lies
    // in the block): one step less on the chain from run to run.
    const Bits open = pass & ~seeds;
    const Bits bottoms = open & ~((pass | seeds) << 1);
    return seeds | (open & (open + bottoms));
}

// Each set bit extended over the len − 1 bits above it.
inline Bits extend(Bits starts, int len)
{
    int have = 1;
    while (have < len) {
        const int step = std::min(have, len - have);
        starts |= starts << step;
        have += step;
    }
    return starts;
}


// ---- The word forms: the same steps on masks of W words, bit i of word i / 64 being bit i ----

template <int W>
struct Wide {
    std::uint64_t w[W];
};

template <int W>
inline Wide<W> zero()
{
    Wide<W> r;
    for (int i = 0; i < W; ++i)
        r.w[i] = 0;
    return r;
}

template <int W>
inline Wide<W> load(const std::uint64_t* p)
{
    Wide<W> r;
    for (int i = 0; i < W; ++i)
        r.w[i] = p[i];
    return r;
}

template <int W>
inline void store(const Wide<W>& a, std::uint64_t* p)
{
    for (int i = 0; i < W; ++i)
        p[i] = a.w[i];
}

// Bits from .. from + count − 1 set.
template <int W>
inline Wide<W> range(int from, int count)
{
    Wide<W> r;
    for (int i = 0; i < W; ++i) {
        const int lo = std::max(from - 64 * i, 0), hi = std::min(from + count - 64 * i, 64);
        r.w[i] = lo >= hi ? 0 : (hi - lo == 64 ? ~Bits(0) : ((Bits(1) << (hi - lo)) - 1) << lo);
    }
    return r;
}

template <int W>
inline Wide<W> operator&(Wide<W> a, const Wide<W>& b)
{
    for (int i = 0; i < W; ++i)
        a.w[i] &= b.w[i];
    return a;
}
template <int W>
inline Wide<W> operator|(Wide<W> a, const Wide<W>& b)
{
    for (int i = 0; i < W; ++i)
        a.w[i] |= b.w[i];
    return a;
}
template <int W>
inline Wide<W> operator~(Wide<W> a)
{
    for (int i = 0; i < W; ++i)
        a.w[i] = ~a.w[i];
    return a;
}
template <int W>
inline Wide<W> operator+(const Wide<W>& a, const Wide<W>& b)
{
    Wide<W> r;
    unsigned long long carry = 0;
    for (int i = 0; i < W; ++i) {
        unsigned long long s;
        const bool c1 = __builtin_uaddll_overflow(a.w[i], b.w[i], &s);
        const bool c2 = __builtin_uaddll_overflow(s, carry, &s);
        r.w[i] = s;
        carry = c1 | c2;
    }
    return r;
}
template <int W>
inline Wide<W> operator<<(const Wide<W>& a, int s)
{
    Wide<W> r;
    const int q = s >> 6, b = s & 63;
    for (int i = W - 1; i >= 0; --i) {
        Bits v = 0;
        if (i - q >= 0) {
            v = a.w[i - q] << b;
            if (b && i - q - 1 >= 0)
                v |= a.w[i - q - 1] >> (64 - b);
        }
        r.w[i] = v;
    }
    return r;
}
template <int W>
inline Wide<W> operator>>(const Wide<W>& a, int s)
{
    Wide<W> r;
    const int q = s >> 6, b = s & 63;
    for (int i = 0; i < W; ++i) {
        Bits v = 0;
        if (i + q < W) {
            v = a.w[i + q] >> b;
            if (b && i + q + 1 < W)
                v |= a.w[i + q + 1] << (64 - b);
        }
        r.w[i] = v;
    }
    return r;
}
template <int W>
inline bool any(const Wide<W>& a)
{
    Bits v = 0;
    for (int i = 0; i < W; ++i)
        v |= a.w[i];
    return v != 0;
}
template <int W>
inline bool operator==(const Wide<W>& a, const Wide<W>& b)
{
    Bits v = 0;
    for (int i = 0; i < W; ++i)
        v |= a.w[i] ^ b.w[i];
    return v == 0;
}
template <int W>
inline bool bitAt(const Wide<W>& a, int i)
{
    return a.w[i >> 6] >> (i & 63) & 1;
}
// The lowest set bit; −1 when none.
template <int W>
inline int lowest(const Wide<W>& a)
{
    for (int i = 0; i < W; ++i)
        if (a.w[i])
            return 64 * i + __builtin_ctzll(a.w[i]);
    return -1;
}
template <int W>
inline int highest(const Wide<W>& a)
{
    for (int i = W - 1; i >= 0; --i)
        if (a.w[i])
            return 64 * i + 63 - __builtin_clzll(a.w[i]);
    return -1;
}

template <int W>
inline Wide<W> spread(const Wide<W>& seeds, const Wide<W>& pass)
{
    const Wide<W> block = pass | seeds;
    const Wide<W> open = block & ~seeds;
    const Wide<W> bottoms = block & ~(block << 1) & open;
    const Wide<W> unreached = open & ~(open + bottoms);
    return block & ~unreached;
}

template <int W>
inline Wide<W> extend(Wide<W> starts, int len)
{
    int have = 1;
    while (have < len) {
        const int step = std::min(have, len - have);
        starts = starts | (starts << step);
        have += step;
    }
    return starts;
}

} // namespace

bool LineSolver::solveBits(const int* runs, int k, int n, std::uint64_t& filled, std::uint64_t& empty)
{
    long long least = k > 0 ? k - 1 : 0;
    for (int j = 0; j < k; ++j)
        least += runs[j];
    if (least > n)
        return false;
    return solveFittingBits(runs, k, n, filled, empty);
}

bool LineSolver::solveFittingBits(const int* runs, int k, int n, std::uint64_t& filled, std::uint64_t& empty)
{
    LineScratch& s = *scratch_;
    Bits* const L = s.fromLeft;      // L[j], positions 0 … n: runs 0 … j − 1 fit in [0, i)
    Bits* const W = s.windows;       // W[len]: a run of len cells fits over the cells [i − len, i), at bit i
    const Bits positions = (Bits(2) << n) - 1;
    const Bits cells = (Bits(1) << n) - 1;
    const Bits notFilled = ~filled & cells;
    const Bits notEmpty = ~empty & cells;

    if (!(filled | empty)) {
        // Nothing known: run j lies between its leftmost and rightmost starts, so the cells both cover are
        // filled and the cells no run reaches are empty.
        int slack = n - (k - 1);
        for (int j = 0; j < k; ++j)
            slack -= runs[j];
        Bits reach = 0;
        int start = 0;
        for (int j = 0; j < k; ++j) {
            const int len = runs[j];
            reach |= ((Bits(1) << (len + slack)) - 1) << start;
            if (len > slack)
                filled |= ((Bits(1) << (len - slack)) - 1) << (start + slack);
            start += len + 1;
        }
        empty = cells & ~reach;
        return true;
    }

    // Each run length's windows once, each from the one a cell shorter, as the runs first need them.
    W[0] = ~Bits(0);
    int longest = 0;
    auto windowsUpTo = [&](int len) {
        for (; longest < len; ++longest)
            W[longest + 1] = W[longest] & (notEmpty << (longest + 1));
    };

    // Reaching down through not-filled cells is the same for every run: its doubling masks once per line.
    const Bits down1 = notFilled, down2 = down1 & (down1 >> 1), down4 = down2 & (down2 >> 2),
               down8 = down4 & (down4 >> 4), down16 = down8 & (down8 >> 8), down32 = down16 & (down16 >> 16);

    // Both passes at once, one run from each end a step: neither chain waits for the other, so the
    // processor runs them side by side. From the left, position i follows i − 1 when cell i − 1 is not
    // filled; from the right, R holds "runs j … k − 1 fit in [i, n)" at bit i.
    Bits* const St = s.starts;
    Bits* const Rj = s.fromRight;
    const Bits pass = (notFilled << 1) & positions;
    L[0] = filled ? (Bits(2) << __builtin_ctzll(filled)) - 1 : positions;
    const Bits last = filled ? positions & ~((Bits(2) << (63 - __builtin_clzll(filled))) - 1) : positions;
    Bits R = last;
    for (int i = 0; i < k; ++i) {
        const int len = runs[i];
        const int j = k - 1 - i, back = runs[j];
        windowsUpTo(std::max(len, back));
        const Bits prior = i == 0 ? L[0] << len : (L[i] & notFilled) << (len + 1);
        const Bits seeds = prior & W[len] & positions;
        if (!seeds)
            return false;
        L[i + 1] = spread(seeds, pass);

        const Bits after = i == 0 ? R >> back : (R >> (back + 1)) & (notFilled >> back);
        const Bits starts = (W[back] >> back) & after; // run j may start here, the rest fitting after it
        St[j] = starts;
        R = starts;
        R |= down1 & (R >> 1);
        R |= down2 & (R >> 2);
        R |= down4 & (R >> 4);
        R |= down8 & (R >> 8);
        if (down16) {
            R |= down16 & (R >> 16);
            R |= down32 & (R >> 32);
        }
        Rj[j] = R;
    }
    if (!(L[k] >> n & 1))
        return false;

    Bits canEmpty = L[k] & (last >> 1);
    Bits canFill = 0;
    for (int j = 0; j < k; ++j) {
        const Bits leftOk = j == 0 ? L[0] : (L[j] & notFilled) << 1;
        canFill |= extend(St[j] & leftOk, runs[j]);
        canEmpty |= L[j] & (Rj[j] >> 1);
    }
    canEmpty &= notFilled;
    canFill &= cells;
    if ((canEmpty | canFill) != cells)
        return false;
    filled |= canFill & ~canEmpty;
    empty |= canEmpty & ~canFill;
    return true;
}

// The one-word steps above on W words; positions 0 … n need n + 1 ≤ 64 W bits.
template <int W>
bool LineSolver::solveWide(const int* runs, int k, int n, std::uint64_t* filledOut, std::uint64_t* emptyOut)
{
    using M = Wide<W>;
    // On the stack, uninitialised: at most 12 KiB, and written before they are read.
    constexpr int MaxRuns = (64 * W) / 2;
    M L[MaxRuns + 1];
    M Win[64 * W + 1];
    const M filled = load<W>(filledOut), empty = load<W>(emptyOut);
    const M positions = range<W>(0, n + 1);
    const M cells = range<W>(0, n);
    const M notFilled = ~filled & cells;
    const M notEmpty = ~empty & cells;

    if (!any(filled | empty)) {
        int slack = n - (k - 1);
        for (int j = 0; j < k; ++j)
            slack -= runs[j];
        M reach = zero<W>(), fill = zero<W>();
        int start = 0;
        for (int j = 0; j < k; ++j) {
            const int len = runs[j];
            reach = reach | range<W>(start, len + slack);
            if (len > slack)
                fill = fill | range<W>(start + slack, len - slack);
            start += len + 1;
        }
        store(fill, filledOut);
        store(cells & ~reach, emptyOut);
        return true;
    }

    Win[0] = ~zero<W>();
    int longest = 0;
    const M pass = (notFilled << 1) & positions;
    const int firstFilled = lowest(filled);
    L[0] = firstFilled >= 0 ? range<W>(0, firstFilled + 1) : positions;
    for (int j = 1; j <= k; ++j) {
        const int len = runs[j - 1];
        for (; longest < len; ++longest)
            Win[longest + 1] = Win[longest] & (notEmpty << (longest + 1));
        const M prior = j == 1 ? L[0] << len : (L[j - 1] & notFilled) << (len + 1);
        const M seeds = prior & Win[len] & positions;
        if (!any(seeds))
            return false;
        L[j] = spread(seeds, pass);
    }
    if (!bitAt(L[k], n))
        return false;

    // Reaching down through not-filled cells, by doubling: as many levels as the line needs.
    M down[9];
    int levels = 1;
    down[0] = notFilled;
    // A level with no stretch of its length left adds nothing, and neither do the ones above it.
    while ((1 << levels) <= n) {
        down[levels] = down[levels - 1] & (down[levels - 1] >> (1 << (levels - 1)));
        if (!any(down[levels]))
            break;
        ++levels;
    }

    const int lastFilled = highest(filled);
    M R = lastFilled >= 0 ? positions & ~range<W>(0, lastFilled + 1) : positions;
    M canEmpty = L[k] & (R >> 1);
    M canFill = zero<W>();
    for (int j = k - 1; j >= 0; --j) {
        const int len = runs[j];
        const M after = j == k - 1 ? R >> len : (R >> (len + 1)) & (notFilled >> len);
        const M starts = (Win[len] >> len) & after;
        const M leftOk = j == 0 ? L[0] : (L[j] & notFilled) << 1;
        canFill = canFill | extend(starts & leftOk, len);
        R = starts;
        for (int v = 0; v < levels; ++v)
            R = R | (down[v] & (R >> (1 << v)));
        canEmpty = canEmpty | (L[j] & (R >> 1));
    }
    canEmpty = canEmpty & notFilled;
    canFill = canFill & cells;
    if (!((canEmpty | canFill) == cells))
        return false;
    store(filled | (canFill & ~canEmpty), filledOut);
    store(empty | (canEmpty & ~canFill), emptyOut);
    return true;
}

bool runsFit(const int* runs, int k, int n)
{
    long long least = k > 0 ? k - 1 : 0;
    for (int j = 0; j < k; ++j)
        least += runs[j];
    return least <= n;
}

namespace {

// The first bit at or after `from` that is set in `m` (clear, with `set` false); `to` when none before it.
inline int nextBit(const std::uint64_t* m, int from, int to, bool set)
{
    while (from < to) {
        const int w = from >> 6;
        const Bits word = (set ? m[w] : ~m[w]) >> (from & 63);
        if (word)
            return std::min(from + __builtin_ctzll(word), to);
        from = (w + 1) * 64;
    }
    return to;
}

// The last set bit of `m` before `to`, at or after `from`; from − 1 when none.
inline int lastBit(const std::uint64_t* m, int from, int to)
{
    while (to > from) {
        const int w = (to - 1) >> 6, b = (to - 1) & 63;
        const Bits word = m[w] & (b == 63 ? ~Bits(0) : (Bits(2) << b) - 1);
        if (word) {
            const int at = 64 * w + 63 - __builtin_clzll(word);
            return at >= from ? at : from - 1;
        }
        to = 64 * w;
    }
    return from - 1;
}

// Bits from .. from + count − 1 of `m` (`words` words), moved down to bit 0 of `out` (MaxWords words,
// the rest cleared).
void cut(const std::uint64_t* m, int words, int from, int count, std::uint64_t* out)
{
    for (int w = 0; w < LineSolver::MaxWords; ++w)
        out[w] = 0;
    for (int w = 0; w * 64 < count; ++w) {
        const int bit = from + 64 * w, q = bit >> 6, b = bit & 63;
        Bits v = m[q] >> b;
        if (b && q + 1 < words)
            v |= m[q + 1] << (64 - b);
        const int left = count - 64 * w;
        out[w] = left >= 64 ? v : v & ((Bits(1) << left) - 1);
    }
}

// `part` (bits 0 … count − 1, nothing above) set into `m` (`words` words, from + count cells at least)
// from bit `from` on.
void paste(const std::uint64_t* part, int from, int count, std::uint64_t* m, int words)
{
    const int q = from >> 6, b = from & 63;
    for (int w = 0; w * 64 < count; ++w) {
        m[q + w] |= part[w] << b;
        if (b && q + w + 1 < words)
            m[q + w + 1] |= part[w] >> (64 - b);
    }
}

// The lengths of the filled blocks of cells [from, to), in order.
int blocksOf(const std::uint64_t* filled, int from, int to, int* lengths, int most)
{
    int count = 0;
    for (int i = nextBit(filled, from, to, true); i < to; i = nextBit(filled, i, to, true)) {
        const int end = nextBit(filled, i, to, false);
        if (count == most)
            return most + 1;
        lengths[count++] = end - i;
        i = end;
    }
    return count;
}

} // namespace

bool LineSolver::solveFittingMasks(const int* runs, int k, int n, std::uint64_t* filled, std::uint64_t* empty)
{
    const int words = wordsFor(n);
    if (words > 1) {
        // A decided stretch at either end that stops at a crossed-off cell holds exactly the first (or
        // last) runs; the line in between is solved alone, often in fewer words.
        int u = -1, v = -1;
        for (int w = 0; w < words; ++w) {
            // The last word may hold no cell at all: it is there for position n.
            const int here = std::min(std::max(n - 64 * w, 0), 64);
            const Bits unknown = ~(filled[w] | empty[w]) & (here == 64 ? ~Bits(0) : (Bits(1) << here) - 1);
            if (unknown) {
                if (u < 0)
                    u = 64 * w + __builtin_ctzll(unknown);
                v = 64 * w + 63 - __builtin_clzll(unknown);
            }
        }
        int lengths[MaxLineLength / 2 + 2];
        if (u < 0) {
            const int count = blocksOf(filled, 0, n, lengths, k);
            return count == k && std::equal(lengths, lengths + k, runs);
        }
        const int a = lastBit(empty, 0, u) + 1;
        const int b = nextBit(empty, v + 1, n, true);
        const int m = b - a;
        if (wordsFor(m) < words) {
            const int before = blocksOf(filled, 0, a, lengths, k);
            if (before > k || !std::equal(lengths, lengths + before, runs))
                return false;
            const int after = blocksOf(filled, b, n, lengths, k - before);
            if (after > k - before || !std::equal(lengths, lengths + after, runs + k - after))
                return false;
            const int* inner = runs + before;
            const int innerCount = k - before - after;
            if (!runsFit(inner, innerCount, m))
                return false;
            std::uint64_t f[MaxWords], e[MaxWords];
            cut(filled, words, a, m, f);
            cut(empty, words, a, m, e);
            bool ok;
            switch (wordsFor(m)) {
            case 1: ok = solveFittingBits(inner, innerCount, m, f[0], e[0]); break;
            case 2: ok = solveWide<2>(inner, innerCount, m, f, e); break;
            default: ok = solveWide<3>(inner, innerCount, m, f, e); break;
            }
            if (!ok)
                return false;
            paste(f, a, m, filled, words);
            paste(e, a, m, empty, words);
            return true;
        }
    }
    switch (words) {
    case 1: return solveFittingBits(runs, k, n, filled[0], empty[0]);
    case 2: return solveWide<2>(runs, k, n, filled, empty);
    case 3: return solveWide<3>(runs, k, n, filled, empty);
    default: return solveWide<4>(runs, k, n, filled, empty);
    }
}

bool LineSolver::solveMasks(const int* runs, int k, int n, std::uint64_t* filled, std::uint64_t* empty)
{
    return runsFit(runs, k, n) && solveFittingMasks(runs, k, n, filled, empty);
}

bool LineSolver::solve(const int* runs, int k, Cell* line, int n)
{
    if (!runsFit(runs, k, n))
        return false;
    std::uint64_t filled[MaxWords] = {}, empty[MaxWords] = {};
    for (int i = 0; i < n; ++i) {
        filled[i >> 6] |= Bits(line[i] == Cell::Filled) << (i & 63);
        empty[i >> 6] |= Bits(line[i] == Cell::Empty) << (i & 63);
    }
    if (!solveFittingMasks(runs, k, n, filled, empty))
        return false;
    for (int i = 0; i < n; ++i)
        if (line[i] == Cell::Unknown) {
            if (filled[i >> 6] >> (i & 63) & 1)
                line[i] = Cell::Filled;
            else if (empty[i >> 6] >> (i & 63) & 1)
                line[i] = Cell::Empty;
        }
    return true;
}

LineSolver::LineSolver() : scratch_(new LineScratch) {}
LineSolver::~LineSolver() { delete scratch_; }

} // namespace solve
