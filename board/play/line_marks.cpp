#include "play/line_marks.h"


namespace board {

namespace {

constexpr int MaxCells = 256;
constexpr int MaxRuns = MaxCells / 2 + 1;

// fits.before[j][i]: runs 0..j-1 can stand in cells [0, i) consistently with the marks there;
// fits.after[j][i]: runs j.. can stand in cells [i, n). Each is one pass over the line per run.
struct Fits {
    int width = 0;
    std::vector<char> b, a;
    char before(int j, int i) const { return b[std::size_t(j * width + i)]; }
    char after(int j, int i) const { return a[std::size_t(j * width + i)]; }
};

Fits fitsOf(const Int16* clues, int count, const Int16* cells, int n, bool both = true)
{
    // crossedUpTo[i]: crossed cells among [0, i), to test a run's cells in one subtraction.
    std::vector<int> crossedUpTo(std::size_t(n) + 1, 0);
    for (int i = 0; i < n; ++i)
        crossedUpTo[std::size_t(i) + 1] = crossedUpTo[std::size_t(i)] + (cells[i] == Crossed);
    auto open = [&](int from, int to) { return crossedUpTo[std::size_t(to)] == crossedUpTo[std::size_t(from)]; };

    Fits f;
    f.width = n + 2;
    f.b.assign(std::size_t(count + 1) * std::size_t(f.width), 0);
    f.a.assign(std::size_t(count + 1) * std::size_t(f.width), 0);
    auto before = [&](int j, int i) -> char& { return f.b[std::size_t(j * f.width + i)]; };
    auto after = [&](int j, int i) -> char& { return f.a[std::size_t(j * f.width + i)]; };
    before(0, 0) = 1;
    for (int i = 1; i <= n && cells[i - 1] != Filled; ++i)
        before(0, i) = 1;
    for (int j = 1; j <= count; ++j) {
        const int len = clues[j - 1];
        for (int i = 1; i <= n; ++i) {
            char ok = cells[i - 1] != Filled && before(j, i - 1);
            const int s = i - len;
            if (!ok && s >= 0 && open(s, i)) {
                if (s == 0)
                    ok = j == 1;
                else
                    ok = cells[s - 1] != Filled && before(j - 1, s - 1);
            }
            before(j, i) = ok;
        }
    }
    if (!both || !before(count, n))
        return f;
    after(count, n) = 1;
    for (int i = n - 1; i >= 0 && cells[i] != Filled; --i)
        after(count, i) = 1;
    for (int j = count - 1; j >= 0; --j) {
        const int len = clues[j];
        for (int i = n - 1; i >= 0; --i) {
            char ok = cells[i] != Filled && after(j, i + 1);
            const int e = i + len;
            if (!ok && e <= n && open(i, e)) {
                if (e == n)
                    ok = j == count - 1;
                else
                    ok = cells[e] != Filled && after(j + 1, e + 1);
            }
            after(j, i) = ok;
        }
    }
    return f;
}

bool usable(int count, int n) { return n >= 0 && n <= MaxCells && count >= 0 && count <= MaxRuns; }

} // namespace

bool lineContradicts(const Int16* clues, int count, const Int16* cells, int n)
{
    if (!usable(count, n))
        return false;
    return readLine(clues, count, cells, n, false).contradicts;
}

std::vector<char> settledRuns(const Int16* clues, int count, const Int16* cells, int n)
{
    return readLine(clues, count, cells, n, true).settled;
}

LineReading readLine(const Int16* clues, int count, const Int16* cells, int n, bool wantSettled)
{
    LineReading r;
    if (wantSettled)
        r.settled.assign(std::size_t(count > 0 ? count : 0), 0);
    if (!usable(count, n))
        return r;
    const Fits f = fitsOf(clues, count, cells, n, wantSettled);
    r.contradicts = !f.before(count, n);
    if (r.contradicts || !wantSettled)
        return r;
    std::vector<char>& settled = r.settled;
    for (int k = 0; k < count; ++k) {
        const int len = clues[k];
        int starts = 0, at = -1;
        for (int s = 0; s + len <= n && starts < 2; ++s) {
            const int e = s + len;
            bool ok = s == 0 ? k == 0 : cells[s - 1] != Filled && f.before(k, s - 1);
            for (int i = s; ok && i < e; ++i)
                ok = cells[i] != Crossed;
            if (ok)
                ok = e == n ? k == count - 1 : cells[e] != Filled && f.after(k + 1, e + 1);
            if (ok) {
                ++starts;
                at = s;
            }
        }
        if (starts != 1)
            continue;
        bool filled = true;
        for (int i = at; filled && i < at + len; ++i)
            filled = cells[i] == Filled;
        settled[std::size_t(k)] = filled;
    }
    return r;
}

} // namespace board
