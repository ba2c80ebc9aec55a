// Pictures for the sheet tests: the most clues a board can carry, none, and an irregular one.
#pragma once

#include "core/grid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sheets {

// A triangle has the widest numbers (runs up to the board's side), a checkerboard the most.
enum class Kind { Checkerboard, Empty, Irregular, Triangle };

inline const char* nameOf(Kind k)
{
    return k == Kind::Checkerboard ? "checkerboard"
           : k == Kind::Empty      ? "empty"
           : k == Kind::Triangle   ? "triangle"
                                   : "irregular";
}

inline board::Grid pictureOf(Kind kind, int size)
{
    board::Grid g(static_cast<board::Int16>(size));
    std::uint32_t seed = 12345u + static_cast<std::uint32_t>(size);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            seed = seed * 1664525u + 1013904223u;
            const bool on = kind == Kind::Checkerboard ? (x + y) % 2 == 0
                            : kind == Kind::Empty      ? false
                            : kind == Kind::Triangle   ? x <= y
                                                       : (seed >> 16) % 3 != 0;
            g(x, y) = on ? 1 : 0;
        }
    return g;
}

// The runs of one line, counted here afresh: cells given top to bottom or left to right.
inline std::vector<int> runsOf(const std::vector<int>& cells)
{
    std::vector<int> runs;
    int run = 0;
    for (int c : cells) {
        if (c == 1)
            ++run;
        else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0)
        runs.push_back(run);
    if (runs.empty())
        runs.push_back(0);
    return runs;
}

inline std::vector<int> columnRuns(const board::Grid& g, int x)
{
    std::vector<int> cells;
    for (int y = 0; y < g.size(); ++y)
        cells.push_back(g(x, y));
    return runsOf(cells);
}

inline std::vector<int> rowRuns(const board::Grid& g, int y)
{
    std::vector<int> cells;
    for (int x = 0; x < g.size(); ++x)
        cells.push_back(g(x, y));
    return runsOf(cells);
}

} // namespace sheets
