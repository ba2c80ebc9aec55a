#include "solve/mask_line.h"

namespace solve {

namespace {

// The line sits at bits 1 … length, with virtual empty cells at 0 and length + 1, so every run
// has an empty cell on each side. Cell c's bit is 1 << c.

// Every position reachable from a seed by steps c -> c + 1 allowed where `step` has bit c.
// The carry of an addition runs through each stretch of allowed steps from its lowest seed.
inline LineMask extendUp(LineMask seeds, LineMask step)
{
    return seeds | ((step + (seeds & step)) ^ step);
}

// Bit s set where cells s … s + r − 1 all have their bit in `m`.
inline LineMask erode(LineMask m, int r)
{
    int len = 1;
    while (len * 2 <= r) {
        m &= m >> len;
        len *= 2;
    }
    if (len < r)
        m &= m >> (r - len);
    return m;
}

// Bit c set where some bit s of `m` has s <= c < s + r.
inline LineMask spread(LineMask m, int r)
{
    int len = 1;
    while (len * 2 <= r) {
        m |= m << len;
        len *= 2;
    }
    if (len < r)
        m |= m << (r - len);
    return m;
}

inline LineMask reverse(LineMask m, int cells)
{
    m = ((m >> 1) & 0x5555555555555555ull) | ((m & 0x5555555555555555ull) << 1);
    m = ((m >> 2) & 0x3333333333333333ull) | ((m & 0x3333333333333333ull) << 2);
    m = ((m >> 4) & 0x0f0f0f0f0f0f0f0full) | ((m & 0x0f0f0f0f0f0f0f0full) << 4);
    m = ((m >> 8) & 0x00ff00ff00ff00ffull) | ((m & 0x00ff00ff00ff00ffull) << 8);
    m = ((m >> 16) & 0x0000ffff0000ffffull) | ((m & 0x0000ffff0000ffffull) << 16);
    m = (m >> 32) | (m << 32);
    return m >> (64 - cells);
}

// after[j]: cells c that can be empty with runs 0 … j − 1 placed in cells 0 … c. Returns
// whether the whole line fits (the last virtual cell reachable after every run).
// fits[j]: starts s where run j's cells may all be filled.
inline bool forward(const int* runs, int k, int cells, LineMask canFill, LineMask canEmpty,
                    LineMask* after, LineMask* fits)
{
    const LineMask step = canEmpty >> 1;
    after[0] = extendUp(1, step);
    for (int j = 0; j < k; ++j) {
        const int r = runs[j];
        fits[j] = erode(canFill, r);
        const LineMask starts = (after[j] << 1) & fits[j];
        after[j + 1] = extendUp((starts << r) & canEmpty, step);
        if (after[j + 1] == 0)
            return false;
    }
    return (after[k] >> (cells - 1)) & 1;
}

} // namespace

bool solveMaskLine(const int* runs, int k, int length, LineMask& filled, LineMask& empty)
{
    constexpr int MaxRuns = (MaskLineMax + 1) / 2;
    if (k > MaxRuns)
        return false;
    const int cells = length + 2;
    const LineMask line = ((LineMask{1} << length) - 1) << 1;
    const LineMask canFill = ~(empty << 1) & line;
    const LineMask canEmpty = (~(filled << 1) & line) | 1 | (LineMask{1} << (cells - 1));

    LineMask after[MaxRuns + 1], fits[MaxRuns];
    if (!forward(runs, k, cells, canFill, canEmpty, after, fits))
        return false;

    // The same from the right end, on the mirrored line with the runs in reverse order.
    int mirrored[MaxRuns];
    for (int j = 0; j < k; ++j)
        mirrored[j] = runs[k - 1 - j];
    LineMask before[MaxRuns + 1], unusedFits[MaxRuns];
    forward(mirrored, k, cells, reverse(canFill, cells), reverse(canEmpty, cells), before, unusedFits);
    // rest[j]: cells c that can be empty with runs j … k − 1 placed in cells c … end.
    LineMask rest[MaxRuns + 1];
    for (int j = 0; j <= k; ++j)
        rest[j] = reverse(before[k - j], cells);

    LineMask mayEmpty = 0, mayFill = 0;
    for (int j = 0; j <= k; ++j)
        mayEmpty |= after[j] & rest[j];
    for (int j = 0; j < k; ++j) {
        const int r = runs[j];
        const LineMask starts = (after[j] << 1) & fits[j] & (rest[j + 1] >> r);
        mayFill |= spread(starts, r);
    }
    mayEmpty &= line;
    mayFill &= line;
    if ((mayEmpty | mayFill) != line)
        return false;
    filled |= (line & ~mayEmpty) >> 1;
    empty |= (line & ~mayFill) >> 1;
    return true;
}

} // namespace solve
