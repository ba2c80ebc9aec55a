// Test fixtures drawn as pictures: one string per row, '#' filled, '.' empty, a digit its own value.
#pragma once

#include "core/grid.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace board::test {

// Rows top to bottom; every row as long as there are rows, since the board is square.
inline Grid picture(const std::vector<std::string>& rows)
{
    Grid g(static_cast<Int16>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        if (rows[y].size() != rows.size())
            throw std::invalid_argument("picture rows must make a square");
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            g(int(x), int(y)) = c == '#' ? Int16{1} : c >= '0' && c <= '9' ? Int16(c - '0') : Int16{0};
        }
    }
    return g;
}

// The inverse, for messages: '#' for 1, '.' for 0, other values as their digit.
inline std::vector<std::string> drawing(const Grid& g)
{
    std::vector<std::string> rows(std::size_t(g.size()), std::string(std::size_t(g.size()), '.'));
    for (int y = 0; y < g.size(); ++y)
        for (int x = 0; x < g.size(); ++x) {
            const Int16 v = g(x, y);
            rows[std::size_t(y)][std::size_t(x)] = v == 1 ? '#' : v == 0 ? '.' : v >= 0 && v <= 9 ? char('0' + v) : '?';
        }
    return rows;
}

} // namespace board::test
