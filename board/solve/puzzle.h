// A nonogram as clues, and pictures that may solve it: any width and height from 1 to MaxSide.
#pragma once

#include <cstdint>
#include <vector>

namespace solve {

inline constexpr int MaxSide = 200;

// The runs of one line in reading order (left to right, top to bottom); an empty line has none.
using Clue = std::vector<int>;

struct Puzzle {
    int width = 0;
    int height = 0;
    std::vector<Clue> rows;    // height entries
    std::vector<Clue> columns; // width entries
    bool operator==(const Puzzle&) const = default;
};

// A black-and-white picture, row-major: cells[y * width + x] is 1 where filled.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> cells;

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), cells(static_cast<std::size_t>(w) * h, 0) {}
    bool at(int x, int y) const { return cells[static_cast<std::size_t>(y) * width + x] != 0; }
    void set(int x, int y, bool v) { cells[static_cast<std::size_t>(y) * width + x] = v ? 1 : 0; }
    bool operator==(const Picture&) const = default;
};

// The clues a picture gives.
Puzzle cluesOf(const Picture& picture);

// Whether the picture has exactly these clues (and the puzzle's size).
bool satisfies(const Puzzle& puzzle, const Picture& picture);

// Width and height in 1 … MaxSide, one clue per line, positive runs (a run longer than its line is
// well formed: such a puzzle has no solution).
bool wellFormed(const Puzzle& puzzle);

} // namespace solve
