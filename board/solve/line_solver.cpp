// The exact line solver: which runs can end before each cell (from the left) and start after it
// (from the right); a cell is decided when every placement that both sides allow agrees on it.
#include "solve/line_solver.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace solve {

struct LineScratch {
    std::vector<int> emptyBefore;   // empty cells in [0, i)
    std::vector<int> filledBefore;  // filled cells in [0, i)
    std::vector<std::uint8_t> left;  // left[j * (n + 1) + i]: runs 0 … j − 1 fit in [0, i)
    std::vector<std::uint8_t> right; // right[j * (n + 1) + i]: runs j … k − 1 fit in [i, n)
    std::vector<int> cover;          // difference array of the cells some placement fills
    std::vector<std::uint8_t> canBeEmpty;
    // The bit-mask path: runs fitting before each position, from the left and (mirrored) the right.
    std::uint64_t fromLeft[LineSolver::MaxBitsLength + 2];
    std::uint64_t windows[LineSolver::MaxBitsLength + 2];

    void reserve(int n, int k)
    {
        const std::size_t cells = static_cast<std::size_t>(n) + 1;
        const std::size_t table = cells * (static_cast<std::size_t>(k) + 1);
        // Each vector asked on its own: one that failed to grow (std::bad_alloc) grows on the next call.
        if (emptyBefore.size() < cells || filledBefore.size() < cells || cover.size() < cells || canBeEmpty.size() < cells) {
            emptyBefore.resize(cells);
            filledBefore.resize(cells);
            cover.resize(cells);
            canBeEmpty.resize(cells);
        }
        if (left.size() < table || right.size() < table) {
            left.resize(table);
            right.resize(table);
        }
    }
};

namespace {

using Bits = std::uint64_t;

// Bits of `seeds`, and every bit above one reachable through consecutive bits of `pass`: within each
// block of consecutive bits of pass | seeds, all from its lowest seed up. One addition clears, in
// each block that does not start on a seed, the bits below its first seed.
inline Bits spread(Bits seeds, Bits pass)
{
    const Bits block = pass | seeds;
    const Bits open = block & ~seeds;
    const Bits bottoms = block & ~(block << 1) & open;
    const Bits unreached = open & ~(open + bottoms);
    return block & ~unreached;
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

    // From the left; position i follows i − 1 when cell i − 1 is not filled.
    const Bits pass = (notFilled << 1) & positions;
    L[0] = filled ? (Bits(2) << __builtin_ctzll(filled)) - 1 : positions;
    for (int j = 1; j <= k; ++j) {
        const int len = runs[j - 1];
        for (; longest < len; ++longest)
            W[longest + 1] = W[longest] & (notEmpty << (longest + 1));
        const Bits prior = j == 1 ? L[0] << len : (L[j - 1] & notFilled) << (len + 1);
        const Bits seeds = prior & W[len] & positions;
        if (!seeds)
            return false;
        L[j] = spread(seeds, pass);
    }
    if (!(L[k] >> n & 1))
        return false;

    // Reaching down through not-filled cells is the same for every run: its doubling masks once per line.
    const Bits down1 = notFilled, down2 = down1 & (down1 >> 1), down4 = down2 & (down2 >> 2),
               down8 = down4 & (down4 >> 4), down16 = down8 & (down8 >> 8), down32 = down16 & (down16 >> 16);

    // From the right, run by run: R holds "runs j … k − 1 fit in [i, n)" at bit i, for j = k down to 0.
    Bits R = filled ? positions & ~((Bits(2) << (63 - __builtin_clzll(filled))) - 1) : positions;
    Bits canEmpty = L[k] & (R >> 1);
    Bits canFill = 0;
    for (int j = k - 1; j >= 0; --j) {
        const int len = runs[j];
        const Bits after = j == k - 1 ? R >> len : (R >> (len + 1)) & (notFilled >> len);
        const Bits starts = (W[len] >> len) & after; // run j may start here, the rest fitting after it
        const Bits leftOk = j == 0 ? L[0] : (L[j] & notFilled) << 1;
        canFill |= extend(starts & leftOk, len);
        R = starts;
        R |= down1 & (R >> 1);
        R |= down2 & (R >> 2);
        R |= down4 & (R >> 4);
        R |= down8 & (R >> 8);
        if (n > 16) {
            R |= down16 & (R >> 16);
            R |= down32 & (R >> 32);
        }
        canEmpty |= L[j] & (R >> 1);
    }
    canEmpty &= notFilled;
    canFill &= cells;
    if ((canEmpty | canFill) != cells)
        return false;
    filled |= canFill & ~canEmpty;
    empty |= canEmpty & ~canFill;
    return true;
}

LineSolver::LineSolver() : scratch_(new LineScratch) {}
LineSolver::~LineSolver() { delete scratch_; }

bool LineSolver::solve(const int* runs, int k, Cell* line, int n)
{
    // Runs that cannot fit at all: no tables (a huge clue must not allocate).
    long long least = k > 0 ? k - 1 : 0;
    for (int j = 0; j < k; ++j)
        least += runs[j];
    if (least > n)
        return false;

    LineScratch& s = *scratch_;
    s.reserve(n, k);
    int* const eb = s.emptyBefore.data();
    int* const fb = s.filledBefore.data();
    eb[0] = fb[0] = 0;
    for (int i = 0; i < n; ++i) {
        eb[i + 1] = eb[i] + (line[i] == Cell::Empty);
        fb[i + 1] = fb[i] + (line[i] == Cell::Filled);
    }
    const int stride = n + 1;
    std::uint8_t* const L = s.left.data();
    std::uint8_t* const R = s.right.data();

    // From the left: runs 0 … j − 1 placed in [0, i), every other cell there not filled.
    for (int i = 0; i <= n; ++i)
        L[i] = fb[i] == 0;
    for (int j = 1; j <= k; ++j) {
        const int len = runs[j - 1];
        std::uint8_t* row = L + j * stride;
        const std::uint8_t* prev = row - stride;
        row[0] = 0;
        for (int i = 1; i <= n; ++i) {
            bool v = row[i - 1] && line[i - 1] != Cell::Filled;
            if (!v && i >= len && eb[i] == eb[i - len]) {
                const int a = i - len; // the run covers [a, i)
                v = j == 1 ? prev[a] != 0 : (a >= 1 && line[a - 1] != Cell::Filled && prev[a - 1]);
            }
            row[i] = v;
        }
    }
    if (!L[k * stride + n])
        return false;

    // From the right: runs j … k − 1 placed in [i, n), every other cell there not filled.
    for (int i = 0; i <= n; ++i)
        R[k * stride + i] = fb[n] - fb[i] == 0;
    for (int j = k - 1; j >= 0; --j) {
        const int len = runs[j];
        std::uint8_t* row = R + j * stride;
        const std::uint8_t* next = row + stride;
        row[n] = 0;
        for (int i = n - 1; i >= 0; --i) {
            bool v = row[i + 1] && line[i] != Cell::Filled;
            if (!v && i + len <= n && eb[i + len] == eb[i]) {
                const int e = i + len; // the run covers [i, e)
                v = j == k - 1 ? next[e] != 0 : (e < n && line[e] != Cell::Filled && next[e + 1]);
            }
            row[i] = v;
        }
    }

    // A cell may be empty when it lies in a gap: runs before it fit on its left, the rest on its right.
    std::uint8_t* const canEmpty = s.canBeEmpty.data();
    for (int i = 0; i < n; ++i) {
        bool v = false;
        if (line[i] != Cell::Filled)
            for (int j = 0; j <= k && !v; ++j)
                v = L[j * stride + i] && R[j * stride + i + 1];
        canEmpty[i] = v;
    }

    // A cell may be filled when some run j has a consistent start covering it.
    int* const cover = s.cover.data();
    for (int i = 0; i <= n; ++i)
        cover[i] = 0;
    for (int j = 0; j < k; ++j) {
        const int len = runs[j];
        const std::uint8_t* before = L + j * stride;
        const std::uint8_t* after = R + (j + 1) * stride;
        for (int st = 0; st + len <= n; ++st) {
            if (eb[st + len] != eb[st])
                continue;
            const bool leftOk = j == 0 ? before[st] != 0
                                       : (st >= 1 && line[st - 1] != Cell::Filled && before[st - 1]);
            if (!leftOk)
                continue;
            const int e = st + len;
            const bool rightOk = j == k - 1 ? after[e] != 0 : (e < n && line[e] != Cell::Filled && after[e + 1]);
            if (!rightOk)
                continue;
            ++cover[st];
            --cover[e];
        }
    }

    int covered = 0;
    for (int i = 0; i < n; ++i) {
        covered += cover[i];
        const bool canFill = covered > 0;
        if (!canFill && !canEmpty[i])
            return false;
        if (line[i] == Cell::Unknown) {
            if (!canFill)
                line[i] = Cell::Empty;
            else if (!canEmpty[i])
                line[i] = Cell::Filled;
        }
    }
    return true;
}

} // namespace solve
