// The puzzle file: one line `size,"cells"` CR LF, cells in column-major order.
#pragma once

#include "core/grid.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace board {

inline constexpr Int16 MinPuzzleSize = 1;
// The larger layout shows 13 clues per line in full: enough for lines of up to 26 cells.
inline constexpr Int16 MaxPuzzleSize = 26;
// A puzzle line is well under this; anything longer is not a puzzle.
inline constexpr std::size_t MaxPuzzleBytes = 1024;

struct PuzzleData {
    Int16 size = 0;
    std::string cells; // the characters between the double quotes, as they stand
};

// Parses a whole file's bytes. Accepts blanks around the size and a line ending of
// CR LF, LF or none; rejects anything else that is not the one puzzle line.
std::optional<PuzzleData> parsePuzzle(std::string_view bytes);

// The value of cell (x, y): its digit, or 0 for any other character or a missing one.
Int16 cellValue(const PuzzleData& data, Int16 x, Int16 y);

// The cell string of a picture: each cell's decimal value, columns outer, rows inner.
std::string cellString(const Grid& answer);

// The whole file for a picture, line ending included.
std::string formatPuzzle(const Grid& answer);

} // namespace board
