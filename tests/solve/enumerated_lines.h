// The content tests' oracle, sharing no code with the solver layer: every line enumerated.
#pragma once

#include "solve/puzzle.h"

#include <cstdint>
#include <map>
#include <vector>

namespace solve::test {

using Runs = std::vector<int>;

// The runs of a line of up to 64 cells, cell i in bit i.
inline Runs runsOf(std::uint64_t line, int length)
{
    Runs runs;
    int run = 0;
    for (int i = 0; i <= length; ++i) {
        if (i < length && ((line >> i) & 1)) {
            ++run;
        } else if (run) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

// Every line of up to 20 cells, grouped by its runs, made once per length.
inline const std::vector<std::uint32_t>& linesWith(const Runs& runs, int length)
{
    static std::map<int, std::map<Runs, std::vector<std::uint32_t>>> byLength;
    auto& groups = byLength[length];
    if (groups.empty())
        for (std::uint32_t line = 0; line < (1u << length); ++line)
            groups[runsOf(line, length)].push_back(line);
    static const std::vector<std::uint32_t> none;
    const auto it = groups.find(runs);
    return it == groups.end() ? none : it->second;
}

// A picture's rows and columns as runs, counted here rather than by the solver.
struct Clues {
    std::vector<Runs> rows, columns;
};

inline Clues cluesOf(const Picture& p)
{
    Clues c;
    for (int y = 0; y < p.height; ++y) {
        std::uint32_t line = 0;
        for (int x = 0; x < p.width; ++x)
            line |= std::uint32_t(p.at(x, y)) << x;
        c.rows.push_back(runsOf(line, p.width));
    }
    for (int x = 0; x < p.width; ++x) {
        std::uint32_t line = 0;
        for (int y = 0; y < p.height; ++y)
            line |= std::uint32_t(p.at(x, y)) << y;
        c.columns.push_back(runsOf(line, p.height));
    }
    return c;
}

// What one line decides on its own: for each cell 0 unknown, 1 filled, 2 empty, from `known`
// (same coding). False when no line with these runs fits what is known.
inline bool decideLine(const Runs& runs, std::vector<int>& known)
{
    const int length = int(known.size());
    std::uint32_t all = (1u << length) - 1, filled = all, empty = all;
    bool fits = false;
    for (std::uint32_t line : linesWith(runs, length)) {
        bool ok = true;
        for (int i = 0; i < length && ok; ++i)
            ok = known[i] == 0 || (known[i] == 1) == (((line >> i) & 1) != 0);
        if (!ok)
            continue;
        fits = true;
        filled &= line;
        empty &= ~line;
    }
    if (!fits)
        return false;
    for (int i = 0; i < length; ++i)
        if ((filled >> i) & 1)
            known[i] = 1;
        else if ((empty >> i) & 1)
            known[i] = 2;
    return true;
}

// Line logic to its fixed point, row-major cells coded as in decideLine.
inline bool propagate(const Clues& clues, int width, int height, std::vector<int>& grid)
{
    for (bool changed = true; changed;) {
        changed = false;
        for (int y = 0; y < height; ++y) {
            std::vector<int> line(grid.begin() + y * width, grid.begin() + (y + 1) * width);
            if (!decideLine(clues.rows[y], line))
                return false;
            for (int x = 0; x < width; ++x)
                if (grid[y * width + x] != line[x]) {
                    grid[y * width + x] = line[x];
                    changed = true;
                }
        }
        for (int x = 0; x < width; ++x) {
            std::vector<int> line(height);
            for (int y = 0; y < height; ++y)
                line[y] = grid[y * width + x];
            if (!decideLine(clues.columns[x], line))
                return false;
            for (int y = 0; y < height; ++y)
                if (grid[y * width + x] != line[y]) {
                    grid[y * width + x] = line[y];
                    changed = true;
                }
        }
    }
    return true;
}

// How many pictures have these clues, counting no further than `limit`: rows from their
// enumerated lines, columns checked as they grow.
inline int countSolutions(const Clues& clues, int width, int height, int limit)
{
    std::vector<std::uint32_t> rows(height);
    int found = 0;
    auto columnsFit = [&](int filledRows) {
        for (int x = 0; x < width; ++x) {
            const Runs& want = clues.columns[x];
            Runs got;
            int run = 0;
            for (int y = 0; y < filledRows; ++y) {
                if ((rows[y] >> x) & 1) {
                    ++run;
                } else if (run) {
                    got.push_back(run);
                    run = 0;
                }
            }
            const bool complete = filledRows == height;
            if (complete && run) {
                got.push_back(run);
                run = 0;
            }
            if (got.size() > want.size())
                return false;
            for (std::size_t i = 0; i < got.size(); ++i)
                if (got[i] != want[i])
                    return false;
            if (run && (got.size() == want.size() || run > want[got.size()]))
                return false;
            if (complete && got.size() != want.size())
                return false;
        }
        return true;
    };
    auto place = [&](auto& self, int y) -> void {
        if (found >= limit)
            return;
        if (y == height) {
            ++found;
            return;
        }
        for (std::uint32_t line : linesWith(clues.rows[y], width)) {
            rows[y] = line;
            if (columnsFit(y + 1))
                self(self, y + 1);
        }
    };
    place(place, 0);
    return found;
}

} // namespace solve::test
